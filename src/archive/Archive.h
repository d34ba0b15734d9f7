#pragma once

// L'archive : l'historique de chaque appareil, qui grandit à chaque téléchargement.
// L'appareil ne garde que cinq jours ; les lieux de musique amplifiée doivent garder six mois.
// Une base Qt SQL : un fichier SQLite par défaut, PostgreSQL pour un parc, même schéma et
// même code.

#include "report/Rapport.h"
#include "store/Fichier_Lqm.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Un horodatage d'enregistrement en un seul entier AAAAMMJJhhmm (200803071240) : l'ordre des
// entiers est celui du classement, et une date que le calendrier refuse (31/02) se garde.
using Horodatage = qint64;
Horodatage Horodatage_Ligne(const std::int16_t* ligne);
Horodatage Horodatage_Jour(const QDate& jour, int heure = 0, int minute = 0);
// « 07/03/2008 12:40 ».
QString Texte_Horodatage(Horodatage h);
QDate Date_Horodatage(Horodatage h);

// La version du schéma que ce programme écrit ; une archive plus ancienne est mise à jour à
// l'ouverture, une plus récente est refusée.
inline constexpr int Version_Schema = 3;

struct Bilan_Fusion {
    std::int64_t ajoutes = 0, presents = 0, conflits = 0;
    QString numero_serie;
    QString erreur;             // vide si la fusion est faite
    bool lecture_seule = false; // refusée sans rien tenter : le compte ne peut pas écrire
    bool reussie() const { return erreur.isEmpty(); }
};

struct Options_Fusion {
    // Appelé entre deux paquets d'écritures : faux arrête tout, et l'archive reste ce
    // qu'elle était (les tests y simulent une panne au milieu).
    std::function<bool()> continuer;
};

struct Appareil_Archive {
    QString numero_serie, nom;
    QDate premier_jour, dernier_jour;
    std::int64_t nb_leq = 0, nb_evenements = 0, nb_parametres = 0, nb_telechargements = 0;
};

struct Jour_Archive {
    QDate jour;
    int minutes_leq1 = 0; // 1440 pour un jour complet
    bool complet() const { return minutes_leq1 >= 1440; }
};

// Une ligne de la vue du parc : un appareil, ses nuits de la période et son dernier
// téléchargement.
struct Ligne_Parc {
    QString numero_serie, nom;
    QDateTime dernier_telechargement; // invalide : jamais téléchargé
    // Les nuits finies avant le dernier relevé ; les autres, pas encore relevées, ne sont ni
    // complètes ni manquantes (un dépassement y reste un dépassement).
    int nuits_completes = 0, nuits_incompletes = 0, nuits_manquantes = 0;
    int nuits_non_relevees = 0;
    int nuits_depassement = 0; // un Leq 15 min au-dessus de la limite
    std::optional<double> max_leq15;
    Horodatage quand_max = 0;
    // Ce qui demande attention d'abord : aucun téléchargement depuis 14 jours ou plus, puis
    // les dépassements, puis les nuits incomplètes ou manquantes.
    enum class Etat { Silencieux, Depassement, Trous, Normal } etat = Etat::Normal;
};
inline constexpr int Jours_Silence = 14;

// « 0 conflit », « 1 conflit », « 2 conflits ».
QString Texte_Compte(qint64 n, const QString& un, const QString& plusieurs);

// Ce qu'un chargement met dans le magasin.
struct Couverture {
    int nb_leq = 0, nb_evenements = 0, nb_parametres = 0;
    Horodatage premier = 0, dernier = 0; // des valeurs Leq chargées
    bool tronque = false;                // la capacité du magasin a coupé la période
};
// « 8192 valeurs Leq du 01/03/2008 00:01 au 06/03/2008 16:32 (5,7 jours), ... ».
QString Texte_Couverture(const Couverture& c);

class Archive {
public:
    // « connexion » : vide pour le fichier SQLite de l'utilisateur, le chemin d'un fichier
    // SQLite, une adresse « postgresql://utilisateur:motdepasse@hote:port/base » (les parties
    // omises viennent de l'environnement de libpq : PGHOST, PGUSER..., ~/.pgpass), ou la forme
    // « host=... dbname=... » de libpq.
    explicit Archive(const QString& connexion = {});
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Ouvre, crée le schéma la première fois, le met à jour au besoin. Faux : voir erreur().
    bool ouvrir();
    QString erreur() const { return erreur_; }
    // « SQLite : /chemin » ou « PostgreSQL : base sur hote ».
    QString description() const;

    // Ajoute les enregistrements que l'archive n'a pas encore, en une transaction. Une heure
    // enregistrée deux fois (horloge reculée) donne plusieurs valeurs au même instant : on
    // compare, par instant et par sorte, les valeurs apportées à celles de l'archive (comme des
    // ensembles avec répétition, sans tenir à leur ordre) : toutes connues, rien de neuf ;
    // l'archive n'en a aucune ou seulement une partie, le reste est ajouté ; sinon, conflit :
    // l'archive garde les siennes et le compte.
    Bilan_Fusion fusionner(const Contenu_Lqm& contenu, const QString& origine,
                           const Options_Fusion& options = {});

    std::vector<Appareil_Archive> appareils();
    std::vector<Jour_Archive> jours(const QString& numero_serie);

    // Remplit les quatre tables de « M » avec les enregistrements de l'appareil à partir du
    // jour « debut » (jusqu'au jour « fin » s'il est donné), dans la limite de la capacité
    // du magasin ; le bloc de configuration est celui du premier téléchargement fait après
    // la dernière valeur chargée. Rien si l'appareil est inconnu.
    std::optional<Couverture> charger(const QString& numero_serie, const QDate& debut,
                                      const std::optional<QDate>& fin, Contenu_Lqm& contenu);
    // Le premier jour d'où la capacité du magasin mène jusqu'à la dernière valeur archivée.
    QDate debut_recent(const QString& numero_serie);
    // Le même compte, sans rien remplir.
    std::optional<Couverture> couverture(const QString& numero_serie, const QDate& debut);

    // Les données du rapport réglementaire d'une période de jours entiers, sans limite de
    // durée, et le bloc de configuration qui les accompagne.
    std::optional<Contenu_Rapport> rapport(const QString& numero_serie, const QDate& du,
                                           const QDate& au, double limite);

    // Vrai quand le compte de la base peut lire l'archive mais pas y ajouter (un rôle
    // PostgreSQL de consultation) : la fusion est alors refusée sans rien tenter.
    bool lecture_seule() const { return lecture_seule_; }
    // Le nom du lieu d'un appareil, texte libre.
    bool nommer(const QString& numero_serie, const QString& nom);
    // Un appareil par ligne, les nuits des soirs « du » à « au » ; « aujourdhui » compte
    // les jours sans téléchargement. Rangé par ordre d'attention.
    std::optional<std::vector<Ligne_Parc>> parc(const QDate& du, const QDate& au, double limite,
                                                const QDate& aujourdhui);
    // Refait les comptes et le bilan de chaque nuit d'un appareil (après un remplissage fait
    // hors du programme).
    bool recalculer_bilans(const QString& numero_serie);

private:
    struct Prive;
    bool echec(const QString& quoi);
    std::optional<qint64> appareil(const QString& numero_serie);
    std::optional<QByteArray> configuration(qint64 appareil, Horodatage fin,
                                            QDateTime* recupere = nullptr);

    bool bilans_nuits(qint64 appareil, Horodatage premier, Horodatage dernier);

    QString connexion_, nom_;
    QString erreur_, refus_;
    bool postgres_ = false;
    bool lecture_seule_ = false;
};

// Ce que désigne une connexion : un fichier SQLite, une adresse postgresql://, la forme
// « host=... dbname=... » de libpq, ou rien de connu (une faute de frappe : refusée).
enum class Forme_Connexion { SQLite, Url, Cles, Inconnue };
Forme_Connexion Forme_De(const QString& connexion);
// Le fichier SQLite de l'utilisateur, l'archive d'une connexion vide.
QString Chemin_Archive_Defaut();

// Le numéro de série d'un bloc de configuration (éléments 2361 à 2368).
QString Numero_Serie_Config(const Tableau<Nb_Elements_Config>& config);

// Sound themes: the "Sons" settings, the event table of the current theme and the one
// media player of the main screen.
#include "sons.h"
#include "chemins.h"
#include "dossiers.h"
#include "ini.h"
#include "texte.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QPointer>
#include <QUrl>

namespace kvn {
namespace {

// The program-wide sound state: charge_theme and applique_sons fill it, and the getters and
// joue_son read it.
struct EtatSons {
    QString theme;
    bool actif = false;
    TableSons table;
};

// A function-local static is built on first use, whatever the order in which the program's static
// objects start.
EtatSons& etat()
{
    static EtatSons e;
    return e;
}

// QPointer turns null when the main screen deletes its player, so lecteur_sons() then returns
// nullptr and every play call stays silent.
QPointer<QMediaPlayer>& lecteur()
{
    static QPointer<QMediaPlayer> l;
    return l;
}

const QString k_section_sons = QStringLiteral("Sons");
const QString k_section_musiques = QStringLiteral("Musiques");

} // namespace

void fixe_lecteur_sons(QMediaPlayer* l) { lecteur() = l; }
QMediaPlayer* lecteur_sons() { return lecteur().data(); }

namespace {
// Statically linked plugins with the media IID are checked first, and one match is enough; with
// QT_MEDIA_BACKEND set, the plugin's "Keys" must also name it. Otherwise every matching plugin
// file in each library path's "multimedia" folder is loaded, a single failure gives false, and
// true needs at least one match.
bool cherche_multimedia()
{
    const QString iid = QStringLiteral("org.qt-project.Qt.QPlatformMediaPlugin");
    const QString voulu = qEnvironmentVariable("QT_MEDIA_BACKEND");
    auto cles = [](const QJsonObject& meta) {
        QStringList l;
        for (const QJsonValue& v : meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
            l << v.toString();
        return l;
    };
    for (const QStaticPlugin& p : QPluginLoader::staticPlugins())
        if (p.metaData().value(QStringLiteral("IID")).toString() == iid
            && (voulu.isEmpty() || cles(p.metaData()).contains(voulu)))
            return true;
    // Every candidate must load: Qt picks one of them and has no way back if it fails.
    bool trouve = false;
    for (const QString& racine : QCoreApplication::libraryPaths()) {
        const QDir dossier(racine + QStringLiteral("/multimedia"));
        for (const QString& f : dossier.entryList(QDir::Files)) {
            QPluginLoader greffon(dossier.filePath(f));
            const QJsonObject meta = greffon.metaData();
            if (meta.value(QStringLiteral("IID")).toString() != iid)
                continue;
            if (!voulu.isEmpty() && !cles(meta).contains(voulu))
                continue;
            if (!greffon.load())
                return false;
            trouve = true;
        }
    }
    return trouve;
}
} // namespace

bool multimedia_disponible()
{
    // The scan and the plugin loading happen on the first call only.
    static const bool disponible = cherche_multimedia();
    return disponible;
}

const QString& theme_courant() { return etat().theme; }
bool son_actif() { return etat().actif; }
const TableSons& table_sons() { return etat().table; }

QString dossier_theme(const QString& theme) { return dossier_musiques() + QStringLiteral("/") + theme; }

// A name that is blank gives "". When the exact name is missing, a plain name is searched in the
// folder without regard to case: "gong.wav" finds "Gong.WAV". A name holding "/" is found only
// with its exact case.
QString chemin_son(const QString& theme, const QString& fichier)
{
    const QString nom = chemin_natif(fichier);
    if (nom.trimmed().isEmpty())
        return {};
    const QString dossier = dossier_theme(theme);
    const QString chemin = dossier + QStringLiteral("/") + nom;
    if (QFileInfo(chemin).isFile())
        return chemin;
    // Themes made on Windows may name their files in another letter case.
    if (nom.contains(u'/'))
        return {};
    const QStringList fichiers = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : fichiers)
        if (f.compare(nom, Qt::CaseInsensitive) == 0)
            return dossier + QStringLiteral("/") + f;
    return {};
}

// When no file matches, the expected path is still returned, so callers can test it or name it.
QString fichier_theme(const QString& theme)
{
    const QString nom = theme + QStringLiteral(".thm");
    const QString trouve = chemin_son(theme, nom);
    return trouve.isEmpty() ? dossier_theme(theme) + QStringLiteral("/") + nom : trouve;
}

// k counts kept lines, so valid lines pack to the front: with "_0" empty, "_1" valid, "_2" naming
// a missing file and "_3" valid, table[0] holds "_1" and table[1] holds "_3". As k never passes i,
// the index stays within the table.
TableSons lit_table_sons(const QString& theme)
{
    TableSons table;
    const FichierIni ini = FichierIni::charge(fichier_theme(theme));
    size_t k = 0;
    for (int i = 0; i < k_nombre_sons; ++i) {
        const QString ligne = ini.valeur(k_section_musiques, QStringLiteral("_") + QString::number(i), {});
        if (ligne.isEmpty() || chemin_son(theme, get_champ(ligne, QStringLiteral(";"), 2)).isEmpty())
            continue;
        table[k++] = ligne;
    }
    return table;
}

void charge_theme()
{
    EtatSons& e = etat();
    e.theme = lit_param(k_section_sons, QStringLiteral("Theme"), QString::fromLatin1(k_theme_defaut));
    // With no "Actif" setting, sounds are on.
    e.actif = val_nombre(lit_param(k_section_sons, QStringLiteral("Actif"), QStringLiteral("1"))) != 0;
    if (!QFileInfo(fichier_theme(e.theme)).isFile()) {
        e.theme.clear();
        e.actif = false;
    }
    // When the theme was cleared, the table is read for an empty theme name.
    e.table = lit_table_sons(e.theme);
}

void sauve_theme(const QString& theme, bool actif)
{
    ecrit_param(k_section_sons, QStringLiteral("Theme"), theme);
    ecrit_param(k_section_sons, QStringLiteral("Actif"), actif ? QStringLiteral("1") : QStringLiteral("0"));
}

// Unlike charge_theme, the theme's file is not checked here.
void applique_sons(const QString& theme, bool actif)
{
    EtatSons& e = etat();
    e.theme = theme;
    e.actif = actif;
    if (!actif)
        arrete_son();
    sauve_theme(theme, actif);
    // The event table follows the theme just chosen, so its own file names are played.
    e.table = lit_table_sons(theme);
}

QString fichier_evenement(const QString& evenement)
{
    QString fichier;
    // The whole table is scanned without stopping, which is why the last match wins.
    for (const QString& ligne : etat().table)
        if (!ligne.isEmpty()
            && get_champ(ligne, QStringLiteral(";"), 1).compare(evenement, Qt::CaseInsensitive) == 0)
            fichier = get_champ(ligne, QStringLiteral(";"), 2);
    return fichier;
}

void joue_son(const QString& evenement)
{
    const EtatSons& e = etat();
    if (!e.actif)
        return;
    const QString fichier = fichier_evenement(evenement);
    if (fichier.isEmpty())
        return;
    const QString chemin = chemin_son(e.theme, fichier);
    if (!chemin.isEmpty())
        joue_fichier(chemin);
}

void joue_fichier(const QString& chemin)
{
    QMediaPlayer* l = lecteur_sons();
    if (!l || chemin.isEmpty())
        return;
    // Stopping first cuts the sound already playing before the source changes.
    l->stop();
    // The path is made absolute so the URL does not depend on the working directory.
    l->setSource(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
    // With no output, or no sound device on the machine, there is nothing to hear (and
    // some back ends fail hard when asked to play into no device).
    QAudioOutput* sortie = l->audioOutput();
    if (!sortie)
        return;
    // An output with no device chosen gets the system default, which then stays set for later
    // calls.
    if (sortie->device().isNull()) {
        const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
        if (appareil.isNull())
            return;
        sortie->setDevice(appareil);
    }
    l->play();
}

void arrete_son()
{
    if (QMediaPlayer* l = lecteur_sons())
        l->stop();
}

}

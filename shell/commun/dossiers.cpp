/*
 * Holds the application folder in one file-level string, set by fixe_dossier_appli and read by
 * dossier_appli and the two folders built on it; until it is set, the program's own folder stands
 * in. choisit_dossier_appli and dossier_inscriptible pick, at start-up, the folder to set.
 */
#include "dossiers.h"
#include "chemins.h"
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QDir>
#include <QUuid>

namespace kvn {
namespace {
QString g_appli;
}

// Both branches end in "/", so "datas" and "musiques" are appended directly.
QString dossier_appli() { return g_appli.isEmpty() ? termine_chemin(dossier_programme()) : g_appli; }
QString dossier_datas() { return dossier_appli() + QStringLiteral("datas"); }
QString dossier_musiques() { return dossier_appli() + QStringLiteral("musiques"); }
void fixe_dossier_appli(const QString& dossier) { g_appli = termine_chemin(chemin_natif(dossier)); }

QString dossier_programme()
{
    // Without an application object Qt cannot give the executable's folder, so the current folder
    // "." is used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QStringLiteral(".");
}

bool dossier_inscriptible(const QString& dossier)
{
    // A random name keeps the test file apart from anything the folder already holds.
    const QString essai = termine_chemin(dossier) + QStringLiteral(".kvn-essai-") + QUuid::createUuid().toString(QUuid::Id128);
    QFile f(essai);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.close();
    f.remove();
    return true;
}

QString choisit_dossier_appli(const QString& dossier_prog, bool inscriptible)
{
    if (inscriptible)
        return termine_chemin(dossier_prog);
    QString utilisateur = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Used when Qt gives no per-user data folder.
    if (utilisateur.isEmpty())
        utilisateur = QDir::homePath() + QStringLiteral("/.local/share");
    return termine_chemin(termine_chemin(utilisateur) + QStringLiteral("korvane"));
}
}

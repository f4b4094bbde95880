/*
 * Runs the razuz program as a separate process for command-line tests, with display variables
 * removed, and collects its exit code and output. fixture_app locates test input files, and
 * LigneCommande copies two of them into a temporary folder before each test.
 */
#include "lance_razuz.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace kvn::test {

ResultatRazuz razuz(const QStringList& arguments, const QString& dossier)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dossier);
    // The program is taken from the bin folder under the KVN_BUILD environment variable.
    p.start(QString::fromLocal8Bit(qgetenv("KVN_BUILD")) + QStringLiteral("/bin/razuz"), arguments);
    ResultatRazuz r;
    // After 60 s the process is killed and the result keeps its default code of -1.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash reports -2 rather than a meaningless exit code.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.sortie = QString::fromUtf8(p.readAllStandardOutput());
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString fixture_app(const QString& nom) { return dossier_sources() + QStringLiteral("/tests/app/fichiers/") + nom; }

void LigneCommande::SetUp()
{
    // ASSERT_TRUE stops SetUp at the first failed copy, so a test never runs without both files.
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(fixture_app(QStringLiteral("guitare.tch")), chemin(QStringLiteral("guitare.tch"))));
    ASSERT_TRUE(QFile::copy(fixture_app(QStringLiteral("tete.tte")), chemin(QStringLiteral("tete.tte"))));
}

} // namespace kvn::test

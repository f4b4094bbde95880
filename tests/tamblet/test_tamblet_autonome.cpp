// libTamblet.so stands alone: it needs nothing of the program at run time. This test
// program links Qt and nothing of the program; it reads the library's dynamic section and
// symbol tables, then loads it at run time and creates a button through its entry points.
#include "tamblet/composant.h"
#include <QApplication>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The library path comes from the TAMBLET_FICHIER macro given at build time, and all three tests
// read or load that one file.
const QString k_bibliotheque = QStringLiteral(TAMBLET_FICHIER);

QString sortie(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    // Waits without a time limit. A failed start or a non-zero exit gives an empty string, which
    // the tests' ASSERT_FALSE checks turn into a failure.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(TambletAutonome, DependancesDuSeulSysteme)
{
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        GTEST_SKIP() << "readelf absent";
    const QString dyn = sortie(QStringLiteral("readelf"), {QStringLiteral("-d"), k_bibliotheque});
    ASSERT_FALSE(dyn.isEmpty());
    // Each NEEDED line of readelf -d ends with the library name in square brackets, and that name
    // is captured: [libc.so.6] gives libc.so.6.
    const QRegularExpression besoin(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    // The pattern is anchored at both ends, so only these exact names pass: three Qt 6 modules and
    // the C and C++ runtime libraries.
    const QRegularExpression permis(QStringLiteral(R"(^(libQt6(Core|Gui|Widgets)\.so\.6|libstdc\+\+\.so\.6|libm\.so\.6|libgcc_s\.so\.1|libc\.so\.6)$)"));
    int n = 0;
    for (auto it = besoin.globalMatch(dyn); it.hasNext(); ++n) {
        const QString lib = it.next().captured(1);
        EXPECT_TRUE(permis.match(lib).hasMatch()) << lib.toStdString();
    }
    // n is incremented in the loop header, once per NEEDED entry. Without this check, readelf
    // output that the pattern never matches would pass every check above.
    EXPECT_GT(n, 0);
    EXPECT_FALSE(dyn.contains(QStringLiteral("RPATH"))) << "no search path into the build tree";
}

TEST(TambletAutonome, SymbolesExportesEtAttendus)
{
    if (QStandardPaths::findExecutable(QStringLiteral("nm")).isEmpty())
        GTEST_SKIP() << "nm absent";
    // -D lists the dynamic symbol table and -C demangles C++ names, so namespaced symbols show
    // with their kvn:: prefix and the plain substring search finds them.
    const QString indefinis = sortie(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("-C"),
                                                             QStringLiteral("--undefined-only"), k_bibliotheque});
    const QString definis = sortie(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("-C"),
                                                           QStringLiteral("--defined-only"), k_bibliotheque});
    ASSERT_FALSE(indefinis.isEmpty());
    ASSERT_FALSE(definis.isEmpty());
    // Nothing of the program is expected from outside, and the built-in routines are not
    // offered to the outside either.
    EXPECT_FALSE(indefinis.contains(QStringLiteral("kvn"))) << indefinis.toStdString();
    EXPECT_FALSE(definis.contains(QStringLiteral("kvn"))) << "foundation symbols exported";
    for (const char* point : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
        EXPECT_TRUE(definis.contains(QRegularExpression(QStringLiteral(" T %1$").arg(QLatin1String(point)),
                                                        QRegularExpression::MultilineOption)))
            << point;
}

TEST(TambletAutonome, ChargementEtCreationParLesPointsDEntree)
{
    QLibrary lib(k_bibliotheque);
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    using Simple = int (*)();
    using Classe = int (*)(const char*, const TambletFabrique**);
    auto enregistre = reinterpret_cast<Simple>(lib.resolve("DllRegisterServer"));
    auto desenregistre = reinterpret_cast<Simple>(lib.resolve("DllUnregisterServer"));
    auto objet_classe = reinterpret_cast<Classe>(lib.resolve("DllGetClassObject"));
    auto dechargeable = reinterpret_cast<Simple>(lib.resolve("DllCanUnloadNow"));
    ASSERT_TRUE(enregistre && desenregistre && objet_classe && dechargeable);

    const TambletFabrique* f = nullptr;
    EXPECT_EQ(objet_classe(TAMBLET_IDENTIFIANT, &f), TAMBLET_E_CLASSE_INCONNUE) << "not registered yet";
    EXPECT_EQ(enregistre(), TAMBLET_S_OK);
    ASSERT_EQ(objet_classe("Tamblet.Tamblet", &f), TAMBLET_S_OK);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->version, 1);
    {
        QWidget fenetre;
        QWidget* bouton = f->cree_instance(&fenetre);
        ASSERT_NE(bouton, nullptr);
        EXPECT_STREQ(bouton->metaObject()->className(), "tamblet::Tamblet");
        EXPECT_EQ(bouton->property("Caption").toString(), QStringLiteral("Bouton"));
        EXPECT_TRUE(bouton->setProperty("Caption", QStringLiteral("Valider")));
        EXPECT_EQ(bouton->property("Caption").toString(), QStringLiteral("Valider"));
        // While the button exists, the library reports that it cannot be unloaded.
        EXPECT_EQ(dechargeable(), TAMBLET_S_FALSE);
    }
    EXPECT_EQ(dechargeable(), TAMBLET_S_OK);
    EXPECT_EQ(desenregistre(), TAMBLET_S_OK);
    // After unregistering, lookups fail again and the out-parameter is reset to nullptr, which the
    // next check verifies.
    EXPECT_EQ(objet_classe(TAMBLET_IDENTIFIANT, &f), TAMBLET_E_CLASSE_INCONNUE);
    EXPECT_EQ(f, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is offscreen unless QT_QPA_PLATFORM is already set, so the tests run without a
    // display. The QApplication must exist before the third test creates widgets.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

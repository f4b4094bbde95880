// Running razuz as the real program in a clean environment with no display.
#pragma once
#include "outils_test.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Waits (QTRY_) for a condition, then makes its failure a failure of the test.
#define ATTEND_QUE(condition)                                                                  \
    [&] { QTRY_VERIFY(condition); }();                                                         \
    ASSERT_TRUE(condition)

namespace kvn::test {

struct ResultatRazuz {
    int code = -1;           // -1: did not end in time; -2: crashed
    QString sortie, erreurs;
};

// The program with no display at all: no DISPLAY, no Wayland, no platform chosen.
ResultatRazuz razuz(const QStringList& arguments, const QString& dossier);
// A file of tests/app/fichiers.
QString fixture_app(const QString& nom);

// A working folder holding guitare.tch and tete.tte, and a throw-away application folder.
class LigneCommande : public ::testing::Test {
protected:
    void SetUp() override;
    QString chemin(const QString& nom) const { return dir.filePath(nom); }
    QTemporaryDir dir;
    DossierAppliTemporaire appli;
};

} // namespace kvn::test

#include "outils_test.h"
#include "dossiers.h"
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kvn::test {

DossierAppliTemporaire::DossierAppliTemporaire() : dir_(std::make_unique<QTemporaryDir>())
{
    kvn::fixe_dossier_appli(dir_->path());
}

DossierAppliTemporaire::~DossierAppliTemporaire() = default;

QString DossierAppliTemporaire::chemin() const { return kvn::dossier_appli(); }

QByteArray lit_octets(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void ecrit_octets(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

QString dossier_sources() { return QString::fromLocal8Bit(qgetenv("KVN_SOURCES")); }

void clique(QWidget* controle)
{
    if (!controle)
        return;
    QWidget* fenetre = controle->window();
    if (!fenetre->isVisible()) {
        fenetre->show();
        (void)QTest::qWaitForWindowExposed(fenetre);
    }
    const QPoint centre = controle->mapTo(fenetre, controle->rect().center());
    if (QWindow* w = fenetre->windowHandle())
        QTest::mouseClick(w, Qt::LeftButton, {}, centre);
    else
        QTest::mouseClick(controle, Qt::LeftButton);
}

bool outil_present(const QString& programme) { return !QStandardPaths::findExecutable(programme).isEmpty(); }

} // namespace kvn::test

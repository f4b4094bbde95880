/*
 * Test helpers built on Qt. They provide a temporary application folder set through
 * fixe_dossier_appli, and whole-file reads and writes. They also send real mouse clicks through a
 * widget's window, and install a one-shot event filter that answers the first matching widget that
 * shows. A guard rejects the active modal dialog.
 */
#include "outils_test.h"
#include "dossiers.h"
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kvn::test {

DossierAppliTemporaire::DossierAppliTemporaire() : dir_(std::make_unique<QTemporaryDir>())
{
    // dir_ owns the QTemporaryDir, so the folder and its content are removed when this object is
    // destroyed.
    kvn::fixe_dossier_appli(dir_->path());
}

DossierAppliTemporaire::~DossierAppliTemporaire() = default;

QString DossierAppliTemporaire::chemin() const { return kvn::dossier_appli(); }

QByteArray lit_octets(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened gives an empty array, the same as an empty file.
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
    // A hidden window has no exposed surface to deliver the click to, so it is shown and waited
    // for first.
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

namespace {
class QuandVisible : public QObject {
public:
    QuandVisible(std::function<bool(QWidget*)> cherche, std::function<void(QWidget*)> reponse)
        : QObject(qApp), cherche_(std::move(cherche)), reponse_(std::move(reponse))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (cherche_(w)) {
                // The filter is removed before the reply is queued, so only the first matching
                // widget gets an answer.
                qApp->removeEventFilter(this);
                // Once the show is done and the modal loop, if any, runs.
                QTimer::singleShot(0, w, [w, r = reponse_] { r(w); });
                // deleteLater is used rather than delete, because this filter is still running
                // inside the event dispatch.
                deleteLater();
            }
        }
        return false;
    }
private:
    std::function<bool(QWidget*)> cherche_;
    std::function<void(QWidget*)> reponse_;
};
} // namespace

void quand_visible(std::function<bool(QWidget*)> cherche, std::function<void(QWidget*)> reponse)
{
    new QuandVisible(std::move(cherche), std::move(reponse));
}

FermeModale::~FermeModale()
{
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        d->reject();
}

bool outil_present(const QString& programme) { return !QStandardPaths::findExecutable(programme).isEmpty(); }

} // namespace kvn::test

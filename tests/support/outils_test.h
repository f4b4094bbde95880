// Helpers shared by the tests: a throw-away application folder, file helpers, French texts
// and modal dialogs left open by a failed check.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

class QWidget;

// Waits, processing events, until the condition holds (at most 5 s), then checks it with
// GoogleTest: the QTRY_ waits of QtTest for GoogleTest programs. Never wait a fixed time.
#define QTRY_EXPECT(condition) \
    EXPECT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(condition); }, 5000)) << "attendu : " #condition
#define QTRY_ASSERT(condition) \
    ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(condition); }, 5000)) << "attendu : " #condition

namespace kvn::test {

// Points the application folders at a fresh temporary folder for the life of the object
// (datas/ and musiques/ are not created: start-up does that).
class DossierAppliTemporaire {
public:
    DossierAppliTemporaire();
    ~DossierAppliTemporaire();
    QString chemin() const;               // ends with "/"
    QString fichier(const QString& nom) const { return chemin() + nom; }
private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QByteArray lit_octets(const QString& chemin);
void ecrit_octets(const QString& chemin, const QByteArray& octets);
QString dossier_sources();               // the source tree
bool outil_present(const QString& programme); // a command on PATH (pdfinfo, pdftoppm...)
// A left click in the middle of a control, sent through its window as a real click is
// (the raised buttons take the mouse in their inner picture area).
void clique(QWidget* controle);

// A UTF-8 text of the test as a QString: Q("Règlage défonceuse").
inline QString Q(const char* texte) { return QString::fromUtf8(texte); }

// Rejects the application's active modal dialog, if any, when it goes out of scope: put at
// the top of a handler that answers a modal dialog, so that a failed check inside it cannot
// leave the test waiting on the dialog.
struct FermeModale {
    FermeModale() = default;
    FermeModale(const FermeModale&) = delete;
    FermeModale& operator=(const FermeModale&) = delete;
    ~FermeModale();
};

// Runs `reponse` on the first widget that shows and that `cherche` accepts, once it is on
// screen (a menu or a dialog that the test is about to block on). The wait is on the show
// event itself, never on a fixed time.
void quand_visible(std::function<bool(QWidget*)> cherche, std::function<void(QWidget*)> reponse);
template <class T> void quand_visible(std::function<void(T*)> reponse)
{
    quand_visible([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                  [reponse = std::move(reponse)](QWidget* w) { reponse(static_cast<T*>(w)); });
}

} // namespace kvn::test

// The duplication screen shown for a test: its frame at a chosen size, the input box and
// message boxes answered by the test, mouse gestures in view twips.
#pragma once
#include "Form1.h"
#include "VueDuplication.h"
#include "dialogues_test.h"
#include "outils_test.h"
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace aide {

struct Ecran {
    explicit Ecran(QSize cadre = QSize(600, 400));
    ~Ecran();
    kvn::Form1& f() { return *form; }
    kvn::duplication::VueDuplication* vue() { return form->Picture1(); }
    // A view position (twips) as a pixel of Picture1.
    QPoint px(double x, double y);
    void presse(double x, double y, Qt::MouseButton b = Qt::LeftButton);
    void deplace(double x, double y, Qt::MouseButtons boutons = Qt::NoButton);
    void relache(double x, double y, Qt::MouseButton b = Qt::LeftButton);
    void glisse(double x1, double y1, double x2, double y2);
    // A picture written in the test folder (BMP, GIF, JPEG by the extension).
    QString image(const QString& nom, int largeur, int hauteur);
    // Runs the action of a context-menu item by the keyboard, as a user would.
    void choisit_menu(const char* action);
    // Runs `reponse` on the next modal dialog, while `declenche` opens it.
    void repond_dialogue(const std::function<void(QWidget*)>& reponse, const std::function<void()>& declenche);

    kvn::test::DossierAppliTemporaire appli;
    // The screen's questions about unsaved work (and every dialog not answered below).
    kvn::test::DialoguesTest dialogues;
    QTemporaryDir dossier;
    QPointer<kvn::Form1> form;
    QStringList messages;
    QStringList questions;
    std::optional<QString> reponse;
};

} // namespace aide

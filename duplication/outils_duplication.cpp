/*
 * Registers the photo duplication tool, which opens a single Form1 window and brings it forward
 * again while it still exists.
 */
#include "outils_duplication.h"
#include "Form1.h"
#include "outils.h"
#include <QPointer>

namespace kvn {

void enregistre_outils_duplication()
{
    enregistre_outil(QStringLiteral("men_duplication_photo"), [](QWidget* ecran) {
        // The QPointer becomes null once the window is destroyed, so the next call creates a new
        // one; it is parented to `ecran` but flagged as a separate window.
        static QPointer<Form1> ouvert;
        if (!ouvert) {
            ouvert = new Form1(ecran);
            ouvert->setWindowFlag(Qt::Window);
        }
        ouvert->show();
        ouvert->raise();
        ouvert->activateWindow();
    });
}

} // namespace kvn

/*
 * Builds a fixed-size About dialog drawn over a painted background widget. The dialog shows the
 * title, the version, a description, a notice, an OK button and a button that launches a
 * system-information program. Every resize repaints the background. The system-information button
 * tries a fixed list of executable names in order and falls back to a message through the dialog
 * service taken from dialogues_par_defaut.
 */
#include "frmAbout.h"
#include "aspect.h"
#include "dialogues.h"
#include "images_ecranpal.h"
#include "version.h"
#include "zone_dessin.h"
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace kvn {

QStringList programmes_infos_systeme()
{
    // The order sets the priority: the first name found on the executable search path is the one
    // launched.
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("cpu-x"), QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor")};
}

QString programme_infos_systeme()
{
    // findExecutable returns an empty string for a name it cannot find, so an empty result means
    // that none of the programs was found.
    for (const QString& p : programmes_infos_systeme())
        if (const QString chemin = QStandardPaths::findExecutable(p); !chemin.isEmpty())
            return chemin;
    return {};
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), dialogues_(dialogues_par_defaut())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("À propos de ") + QString::fromLatin1(k_titre_programme));
    fond_ = new ZoneDessin(this);
    fond_->setObjectName(QStringLiteral("fond"));
    // The size is fixed first, so that rect() gives the final area for the background.
    setFixedSize(520, 340);
    fond_->setGeometry(rect());

    const QString blanc = QStringLiteral("color: white; background: transparent;");
    // Each text is a transparent, white, word-wrapped label at a fixed place on fond_, so the
    // painted background shows through.
    auto etiquette = [&](const char* nom, const QRect& g) {
        auto* l = new QLabel(fond_);
        l->setObjectName(QString::fromLatin1(nom));
        l->setGeometry(g);
        l->setStyleSheet(blanc);
        l->setWordWrap(true);
        return l;
    };
    Image1_ = etiquette("Image1", QRect(20, 20, 72, 112));
    // The picture is fitted into the 72 by 112 box and keeps its proportions.
    Image1_->setPixmap(images::flottante(0).scaled(72, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* titre = etiquette("lblTitle", QRect(112, 16, 390, 34));
    titre->setText(QString::fromLatin1(k_titre_programme));
    QFont f = titre->font();
    f.setPointSize(18);
    f.setBold(true);
    titre->setFont(f);

    lblVersion_ = etiquette("lblVersion", QRect(112, 52, 390, 20));
    lblVersion_->setText(QStringLiteral("Version %1.%2.%3").arg(k_version_majeure).arg(k_version_mineure).arg(k_version_revision));

    lblDescription_ = etiquette("lblDescription", QRect(112, 80, 390, 84));
    lblDescription_->setText(
        QStringLiteral("Korvane a été développé pour et grâce au forum de discussion sur la lutherie") + u'\n'
        + QStringLiteral("Merci à Armand Velmaro, créateur du forum, et à Léa Castagné pour ses essais."));

    for (int i = 0; i < 2; ++i) {
        auto* ligne = new QFrame(fond_);
        ligne->setObjectName(QStringLiteral("Line1"));
        ligne->setProperty("Index", i);
        ligne->setFrameShape(QFrame::HLine);
        ligne->setStyleSheet(QStringLiteral("color: rgb(200, 210, 255);"));
        ligne->setGeometry(20, 176 + i * 3, 480, 2);
    }

    lblDisclaimer_ = etiquette("lblDisclaimer", QRect(20, 190, 480, 60));
    lblDisclaimer_->setText(QStringLiteral("Avertissement: Ce programme a été développé par un amateur de lutherie, pour toute "
                                           "proposition d'amélioration contacter : ")
                            + QString::fromLatin1(k_adresse_contact));

    cmdOK_ = new QPushButton(QStringLiteral("OK"), fond_);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(380, 264, 120, 28);
    cmdOK_->setDefault(true);
    cmdSysInfo_ = new QPushButton(QStringLiteral("&Infos système..."), fond_);
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo_->setGeometry(380, 298, 120, 28);
    // OK accepts the dialog; the system-information button calls StartSysInfo.
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Nothing can be repainted while fond_ is null.
    if (!fond_)
        return;
    // The background follows the dialog's area; its image is resized, painted blue with horizontal
    // and vertical bands, then shown.
    fond_->setGeometry(rect());
    fond_->ajuste_image();
    OptionsFond o;
    o.bleu = true;
    o.bandes_horizontales = true;
    o.bandes_verticales = true;
    peint_fond(fond_->surface(), o);
    fond_->rafraichit();
}

void frmAbout::StartSysInfo()
{
    const QString programme = programme_infos_systeme();
    // startDetached leaves the program running apart from this dialog; if no program is found or
    // it fails to start, the user gets a message instead.
    if (!programme.isEmpty() && QProcess::startDetached(programme, {}))
        return;
    dialogues_.message(this, QString::fromLatin1(k_titre_programme), k_infos_indisponibles);
}

}

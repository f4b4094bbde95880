/*
 * Builds and runs the full-size print dialog: a title panel, instructions, a grid checkbox, the
 * shared paper options, a sheet count, three assembly-aid checkboxes, and print and cancel
 * buttons. The settings are applied when the dialog is first shown. Sheets are recounted through
 * the EcranImpression on first show, on reactivation and on each paper-size click, and the
 * orientation needing fewer sheets is ticked until the user picks one. Printing stores the grid
 * choice in the print settings, asks the screen for the tiled printout, then closes the dialog.
 */
#include "impechelleun.h"
#include "creation_controle.h"
#include "facteurs_correction.h"
#include "imprimante.h"
#include "reglages_impression.h"
#include <QEvent>
#include <QLocale>
#include <QAbstractButton>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvn {

impechelleun::impechelleun(EcranImpression* ecran, QWidget* proprietaire)
    : DialogueRelief(proprietaire), ecran_(ecran)
{
    setObjectName(QStringLiteral("impechelleun"));
    setWindowTitle(QStringLiteral("Imprimer à l'echelle 1"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(8, 8, 8, 8);
    disposition->addWidget(new PanneauTitre(QStringLiteral("Impression à l'échelle 1"), this));

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setText(QStringLiteral("1) sélectionner la zone à imprimer \r\n"
                                    "2) modifier éventuellement les formats du papier \r\n"
                                    "3) puis cliquer sur Imprimer."));
    disposition->addWidget(label1_);

    frame1_ = new QGroupBox(QStringLiteral("Règlages imprimante"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* dans_frame = new QVBoxLayout(frame1_);
    check1_ = new QCheckBox(QStringLiteral("Imprimer le quadrillage"), frame1_);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(false);
    dans_frame->addWidget(check1_);
    // OptionsPapier is held by unique_ptr, while its group boxes become children of frame1_.
    options_ = std::make_unique<OptionsPapier>(frame1_);
    auto* groupes = new QHBoxLayout;
    groupes->addWidget(options_->frame2());
    groupes->addWidget(options_->frame3());
    dans_frame->addLayout(groupes);
    lblfeuilles_ = new QLabel(frame1_);
    lblfeuilles_->setObjectName(QStringLiteral("lblfeuilles"));
    dans_frame->addWidget(lblfeuilles_);
    disposition->addWidget(frame1_);

    // The assembly aids, kept in kvn.ini.
    auto* aides = new QGroupBox(QStringLiteral("Aides à l'assemblage"), this);
    aides->setObjectName(QStringLiteral("Frame4"));
    auto* dans_aides = new QVBoxLayout(aides);
    // The stored choices are read once, at construction.
    const AidesAssemblage choix = lit_aides_assemblage();
    auto case_aide = [&](const QString& nom, const QString& texte, bool coche) {
        auto* c = new QCheckBox(texte, aides);
        c->setObjectName(nom);
        c->setChecked(coche);
        dans_aides->addWidget(c);
        // setChecked runs before this connect, so filling in the stored choice does not write the
        // file back. By the time any toggle fires, all three members are set, and each toggle
        // saves all three together.
        connect(c, &QCheckBox::toggled, this, [this] {
            sauve_aides_assemblage({chkplanassemblage_->isChecked(), chkbarrecontrole_->isChecked(),
                                    chkcroixalignement_->isChecked()});
        });
        return c;
    };
    chkplanassemblage_ = case_aide(QStringLiteral("chkplanassemblage"),
                                   QStringLiteral("Plan d'assemblage en première page"), choix.plan);
    chkbarrecontrole_ = case_aide(QStringLiteral("chkbarrecontrole"),
                                  QStringLiteral("Barre de contrôle de 10 cm sur chaque feuille"), choix.barre);
    chkcroixalignement_ = case_aide(QStringLiteral("chkcroixalignement"),
                                    QStringLiteral("Croix d'alignement dans les recouvrements"), choix.croix);
    disposition->addWidget(aides);

    for (int i = 0; i < 2; ++i)
        connect(options_->optorientation(i), &QRadioButton::clicked, this, [] { orientation_choisie() = true; });
    for (int i = 0; i < 2; ++i)
        connect(options_->opttaillepapier(i), &QRadioButton::clicked, this, [this] { compte_feuilles(); });

    auto* boutons = new QHBoxLayout;
    okbutton_ = cree_bouton_relief(this, QStringLiteral("okbutton"), QStringLiteral("Imprimer"));
    cancelbutton_ = cree_bouton_relief(this, QStringLiteral("cancelbutton"), QStringLiteral("Abandonner"));
    boutons->addStretch();
    boutons->addWidget(okbutton_);
    boutons->addWidget(cancelbutton_);
    disposition->addLayout(boutons);

    relie_clic(okbutton_, this, [this] { imprime(); });
    // The output chosen through this menu reaches imprime as its SortieImpression.
    ajoute_choix_impression(okbutton_, [this](SortieImpression s) { imprime(s); });
    relie_clic(cancelbutton_, this, [this] { close(); });
}

impechelleun::~impechelleun() = default;

impechelleun* impechelleun::ouvre(EcranImpression* ecran, QWidget* proprietaire)
{
    auto* d = new impechelleun(ecran, proprietaire);
    // The dialog deletes itself when closed, so the returned pointer must not be used after that.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->move(position_au_pointeur(QCursor::pos()));
    d->show();
    return d;
}

bool& impechelleun::orientation_choisie()
{
    static bool choisie = false;
    return choisie;
}

void impechelleun::showEvent(QShowEvent* e)
{
    // active_ limits this to the first show after opening or after a close, since closeEvent
    // clears it.
    if (!active_) {
        active_ = true;
        options_->applique_reglages();
        compte_feuilles();
    }
    DialogueRelief::showEvent(e);
}

// Back from choosing the zone on the view: the counts follow it.
void impechelleun::changeEvent(QEvent* e)
{
    // ActivationChange fires both when activation is gained and when it is lost; only gaining it
    // recounts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        compte_feuilles();
    DialogueRelief::changeEvent(e);
}

void impechelleun::compte_feuilles()
{
    if (!ecran_)
        return;
    const int taille = reglages_impression().taille_papier;
    const double portrait = ecran_->feuilles_necessaires(taille, orientation_portrait);
    const double paysage = ecran_->feuilles_necessaires(taille, orientation_paysage);
    // The negated test also catches NaN, and both counts must be positive for anything to be
    // shown.
    if (!(portrait > 0) || !(paysage > 0)) {
        lblfeuilles_->setText(QStringLiteral("Feuilles : choisissez la zone sur l'image."));
        return;
    }
    const QLocale l;
    lblfeuilles_->setText(QStringLiteral("Feuilles : %1 en portrait, %2 en paysage")
                              .arg(l.toString(portrait, 'f', 0), l.toString(paysage, 'f', 0)));
    // Nothing is ticked once the user has chosen an orientation, or when both orientations need
    // the same count.
    if (orientation_choisie() || portrait == paysage)
        return;
    // Example: portrait 6 and paysage 4 gives index 1, so Paysage is ticked.
    const int index = paysage < portrait ? 1 : 0;
    options_->optorientation(index)->setChecked(true);
    // The click action is called directly because setChecked does not emit clicked.
    OptionsPapier::clic_orientation(index);
}

void impechelleun::closeEvent(QCloseEvent* e)
{
    active_ = false;
    DialogueRelief::closeEvent(e);
}

void impechelleun::imprime(SortieImpression sortie)
{
    // The grid choice is stored before get_feuille, so the printout reads the current value; the
    // dialog closes even without a screen.
    reglages_impression().imprime_quadrillage = check1_->isChecked();
    if (ecran_)
        ecran_->get_feuille(sortie);
    close();
}

} // namespace kvn

/*
 * Builds the single-page print dialog: a title panel, the paper size and orientation groups, a
 * check-bar box and the Imprimer and Abandonner buttons. The check box writes its state to the
 * stored aids as soon as it is toggled. Printing hands the chosen output to the screen's
 * imprimesurunepage, then closes the dialog. ouvre shows the dialog non-modal and lets it delete
 * itself on close.
 */
#include "imprimeunepage.h"
#include "creation_controle.h"
#include "facteurs_correction.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvn {

imprimeunepage::imprimeunepage(EcranImpression* ecran, QWidget* proprietaire)
    : DialogueRelief(proprietaire), ecran_(ecran)
{
    setObjectName(QStringLiteral("imprimeunepage"));
    setWindowTitle(QStringLiteral("Boîte de dialogue"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(8, 8, 8, 8);
    disposition->addWidget(new PanneauTitre(QStringLiteral("Impression sur 1 page"), this));

    frame1_ = new QGroupBox(QStringLiteral("Règlages imprimante"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    // The options object is held by unique_ptr, while its group widgets are parented into frame1_
    // and placed side by side.
    options_ = std::make_unique<OptionsPapier>(frame1_);
    auto* groupes = new QHBoxLayout(frame1_);
    groupes->addWidget(options_->frame3());
    groupes->addWidget(options_->frame2());
    disposition->addWidget(frame1_);
    // The 10 cm check bar, the same choice as on the full-size sheets (kvn.ini).
    auto* barre = new QCheckBox(QStringLiteral("Barre de contrôle de 10 cm"), this);
    barre->setObjectName(QStringLiteral("chkbarrecontrole"));
    // Each toggle reads all stored aids again and changes only `barre`, so the cross and plan
    // choices are kept.
    barre->setChecked(lit_aides_assemblage().barre);
    connect(barre, &QCheckBox::toggled, this, [](bool oui) {
        AidesAssemblage a = lit_aides_assemblage();
        a.barre = oui;
        sauve_aides_assemblage(a);
    });
    disposition->addWidget(barre);

    auto* boutons = new QHBoxLayout;
    okbutton_ = cree_bouton_relief(this, QStringLiteral("okbutton"), QStringLiteral("Imprimer"));
    cancelbutton_ = cree_bouton_relief(this, QStringLiteral("cancelbutton"), QStringLiteral("Abandonner"));
    boutons->addStretch();
    boutons->addWidget(okbutton_);
    boutons->addWidget(cancelbutton_);
    disposition->addLayout(boutons);

    relie_clic(okbutton_, this, [this] { imprime(); });
    // Gives the button its other outputs, each passed to imprime in place of direct printing.
    ajoute_choix_impression(okbutton_, [this](SortieImpression s) { imprime(s); });
    relie_clic(cancelbutton_, this, [this] { close(); });

    // On loading: the options of the current settings, with their click actions.
    options_->applique_reglages();
}

imprimeunepage::~imprimeunepage() = default;

imprimeunepage* imprimeunepage::ouvre(EcranImpression* ecran, QWidget* proprietaire)
{
    auto* d = new imprimeunepage(ecran, proprietaire);
    // Because of this attribute, the returned pointer must not be used after the dialog closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->move(position_au_pointeur(QCursor::pos()));
    d->show();
    return d;
}

void imprimeunepage::imprime(SortieImpression sortie)
{
    // With no screen, the dialog only closes.
    if (ecran_)
        ecran_->imprimesurunepage(sortie);
    close();
}

} // namespace kvn

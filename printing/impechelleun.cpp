#include "impechelleun.h"
#include "creation_controle.h"
#include "reglages_impression.h"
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
    options_ = std::make_unique<OptionsPapier>(frame1_);
    auto* groupes = new QHBoxLayout;
    groupes->addWidget(options_->frame2());
    groupes->addWidget(options_->frame3());
    dans_frame->addLayout(groupes);
    disposition->addWidget(frame1_);

    auto* boutons = new QHBoxLayout;
    okbutton_ = cree_bouton_relief(this, QStringLiteral("okbutton"), QStringLiteral("Imprimer"));
    cancelbutton_ = cree_bouton_relief(this, QStringLiteral("cancelbutton"), QStringLiteral("Abandonner"));
    boutons->addStretch();
    boutons->addWidget(okbutton_);
    boutons->addWidget(cancelbutton_);
    disposition->addLayout(boutons);

    relie_clic(okbutton_, this, [this] { imprime(); });
    ajoute_choix_impression(okbutton_, [this](SortieImpression s) { imprime(s); });
    relie_clic(cancelbutton_, this, [this] { close(); });
}

impechelleun::~impechelleun() = default;

impechelleun* impechelleun::ouvre(EcranImpression* ecran, QWidget* proprietaire)
{
    auto* d = new impechelleun(ecran, proprietaire);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->move(position_au_pointeur(QCursor::pos()));
    d->show();
    return d;
}

void impechelleun::showEvent(QShowEvent* e)
{
    if (!active_) {
        active_ = true;
        options_->applique_reglages();
    }
    DialogueRelief::showEvent(e);
}

void impechelleun::closeEvent(QCloseEvent* e)
{
    active_ = false;
    DialogueRelief::closeEvent(e);
}

void impechelleun::imprime(SortieImpression sortie)
{
    reglages_impression().imprime_quadrillage = check1_->isChecked();
    if (ecran_)
        ecran_->get_feuille(sortie);
    close();
}

} // namespace kvn

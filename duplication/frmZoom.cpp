/*
 * Builds the zoom dialog: a "Zoom" label beside a line edit filled with the current zoom in
 * percent, then "OK" and "Abandonner" buttons below. "OK" and Enter in the field accept the
 * dialog, "Abandonner" rejects it, and the caller reads the typed text through texte() afterwards.
 */
#include "frmZoom.h"
#include "fichier_spec.h"
#include "invites_duplication.h"
#include "creation_controle.h"
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvn::duplication {

frmZoom::frmZoom(QWidget* parent, double zoom) : DialogueHabille(parent)
{
    setObjectName(QStringLiteral("frmZoom"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 16, 16, 16);
    auto* ligne = new QHBoxLayout;
    Label1_ = new QLabel(QStringLiteral("Zoom"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    txtzoom_ = new QLineEdit(this);
    txtzoom_->setObjectName(QStringLiteral("txtzoom"));
    // The factor is shown as a percentage: a zoom of 1.5 hands 150 to texte_simple.
    txtzoom_->setText(texte_simple(float(zoom * 100)));
    ligne->addWidget(Label1_);
    ligne->addWidget(txtzoom_);
    colonne->addLayout(ligne);
    auto* boutons = new QHBoxLayout;
    okbutton_ = cree_bouton_relief(this, QStringLiteral("okbutton"), QStringLiteral("OK"));
    cancelbutton_ = cree_bouton_relief(this, QStringLiteral("cancelbutton"), QStringLiteral("Abandonner"));
    fixe_propriete(okbutton_, QStringLiteral("Default"), true);
    fixe_propriete(cancelbutton_, QStringLiteral("Cancel"), true);
    boutons->addWidget(okbutton_);
    boutons->addWidget(cancelbutton_);
    colonne->addLayout(boutons);
    relie_clic(okbutton_, this, [this] { accept(); });
    relie_clic(cancelbutton_, this, [this] { reject(); });
    // Enter in the field accepts directly, so the user can type a value and confirm without
    // reaching for the buttons.
    connect(txtzoom_, &QLineEdit::returnPressed, this, &QDialog::accept);
}

// The raw text, unchecked: the caller parses it and turns the percentage back into a factor.
QString frmZoom::texte() const { return txtzoom_->text(); }

void frmZoom::showEvent(QShowEvent* e)
{
    DialogueHabille::showEvent(e);
    // Only the first show focuses and selects the field, so showing the dialog again does not
    // re-select text the user has already edited.
    if (!active_) {
        active_ = true;
        txtzoom_->setFocus(Qt::OtherFocusReason);
        txtzoom_->selectAll();
    }
}

} // namespace kvn::duplication

#include "frmZoom.h"
#include "fichier_spec.h"
#include "invites_duplication.h"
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
    txtzoom_->setText(texte_simple(float(zoom * 100)));
    ligne->addWidget(Label1_);
    ligne->addWidget(txtzoom_);
    colonne->addLayout(ligne);
    auto* boutons = new QHBoxLayout;
    okbutton_ = cree_bouton_dialogue(this, QStringLiteral("okbutton"), QStringLiteral("OK"));
    cancelbutton_ = cree_bouton_dialogue(this, QStringLiteral("cancelbutton"), QStringLiteral("Abandonner"));
    if (auto* b = qobject_cast<QPushButton*>(okbutton_))
        b->setDefault(true);
    boutons->addWidget(okbutton_);
    boutons->addWidget(cancelbutton_);
    colonne->addLayout(boutons);
    connect(okbutton_, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(cancelbutton_, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(txtzoom_, &QLineEdit::returnPressed, this, &QDialog::accept);
}

QString frmZoom::texte() const { return txtzoom_->text(); }

void frmZoom::showEvent(QShowEvent* e)
{
    DialogueHabille::showEvent(e);
    if (!active_) {
        active_ = true;
        txtzoom_->setFocus(Qt::OtherFocusReason);
        txtzoom_->selectAll();
    }
}

} // namespace kvn::duplication

/*
 * Builds a small modal dialog that asks a question and takes a multi-line answer, prefilled with
 * `texte`, with "OK" and "Annuler". "OK" copies the edited text into texte_saisi_ before
 * accepting. The static demande creates the dialog on the stack at the pointer, runs it, and
 * returns that text or nothing.
 */
#include "nommerobjet.h"
#include "invites_duplication.h"
#include <QAbstractButton>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kvn::duplication {

nommerobjet::nommerobjet(QWidget* parent, const QString& question, const QString& texte) : DialogueHabille(parent)
{
    setObjectName(QStringLiteral("nommerobjet"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 16, 16, 16);
    lblobjet_ = new QLabel(question, this);
    lblobjet_->setObjectName(QStringLiteral("lblobjet"));
    txtobjet_ = new QPlainTextEdit(this);
    txtobjet_->setObjectName(QStringLiteral("txtobjet"));
    txtobjet_->setPlainText(texte);
    // Tab moves the focus instead of inserting a tab character, so the buttons can be reached from
    // the keyboard.
    txtobjet_->setTabChangesFocus(true);
    // The height is fixed at four text lines plus 12 pixels: with a line spacing of 16 it is 76.
    txtobjet_->setFixedHeight(txtobjet_->fontMetrics().lineSpacing() * 4 + 12);
    colonne->addWidget(lblobjet_);
    colonne->addWidget(txtobjet_);
    auto* boutons = new QHBoxLayout;
    OKButton_ = cree_bouton_dialogue(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    CancelButton_ = cree_bouton_dialogue(this, QStringLiteral("CancelButton"), QStringLiteral("Annuler"));
    boutons->addWidget(OKButton_);
    boutons->addWidget(CancelButton_);
    colonne->addLayout(boutons);
    // The text is copied only here, so a rejected dialog (Annuler or Escape) leaves texte_saisi_
    // as it was, empty.
    connect(OKButton_, &QAbstractButton::clicked, this, [this] {
        texte_saisi_ = txtobjet_->toPlainText();
        accept();
    });
    connect(CancelButton_, &QAbstractButton::clicked, this, &QDialog::reject);
    // The width is fixed at 320 pixels and the height comes from the layout once every widget has
    // been added.
    resize(320, sizeHint().height());
}

void nommerobjet::showEvent(QShowEvent* e)
{
    DialogueHabille::showEvent(e);
    // Only the first show focuses and selects the answer, so typing replaces the prefilled text at
    // once.
    if (!active_) {
        active_ = true;
        txtobjet_->setFocus(Qt::OtherFocusReason);
        txtobjet_->selectAll();
    }
}

std::optional<QString> nommerobjet::demande(QWidget* parent, const QString& question, const QString& texte)
{
    nommerobjet d(parent, question, texte);
    // The dialog's top-left corner goes to the pointer, in global screen coordinates.
    d.move(QCursor::pos());
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is read after exec returns, before the stack dialog is destroyed.
    return d.texte_saisi();
}

} // namespace kvn::duplication

// The small text dialog of the duplication screen: a question and an answer (a vector's
// name, on one or several lines, or its line width).
#pragma once
#include "dialogue_habille.h"
#include <optional>

class QLabel;
class QPlainTextEdit;
class QAbstractButton;

namespace kvn::duplication {

class nommerobjet : public DialogueHabille {
    Q_OBJECT
public:
    nommerobjet(QWidget* parent, const QString& question, const QString& texte);
    QLabel* lblobjet() const { return lblobjet_; }
    QPlainTextEdit* txtobjet() const { return txtobjet_; }
    // texte_saisi: the text accepted with "OK".
    QString texte_saisi() const { return texte_saisi_; }

    // Shows the dialog modal at the pointer; the accepted text, or nothing for "Annuler".
    static std::optional<QString> demande(QWidget* parent, const QString& question, const QString& texte);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* lblobjet_ = nullptr;
    QPlainTextEdit* txtobjet_ = nullptr;
    QAbstractButton* OKButton_ = nullptr;
    QAbstractButton* CancelButton_ = nullptr;
    QString texte_saisi_;
    bool active_ = false;
};

} // namespace kvn::duplication

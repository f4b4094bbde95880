// The single-page print dialog of the duplication screen: paper settings, then the screen's
// imprimesurunepage.
#pragma once
#include "dialogue_relief.h"
#include "ecran_impression.h"
#include <memory>

class QAbstractButton;
class QGroupBox;

namespace kvn {

class imprimeunepage : public DialogueRelief {
    Q_OBJECT
public:
    imprimeunepage(EcranImpression* ecran, QWidget* proprietaire);
    ~imprimeunepage() override;
    // Shows the dialog non-modal, owned by the screen, at the mouse pointer; it is deleted
    // when it closes.
    static imprimeunepage* ouvre(EcranImpression* ecran, QWidget* proprietaire);

    QRadioButton* opttaillepapier(int index) const { return options_->opttaillepapier(index); }
    QRadioButton* optorientation(int index) const { return options_->optorientation(index); }

private:
    void imprime(SortieImpression sortie = SortieImpression::directe);

    EcranImpression* ecran_;
    QGroupBox* frame1_ = nullptr;
    std::unique_ptr<OptionsPapier> options_;
    QWidget* okbutton_ = nullptr;
    QWidget* cancelbutton_ = nullptr;
};

} // namespace kvn

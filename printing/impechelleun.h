// The full-size print dialog of the duplication screen: paper settings and grid choice,
// then the screen's get_feuille. Non-modal: the user keeps dragging the zone on the view.
#pragma once
#include "dialogue_relief.h"
#include "ecran_impression.h"
#include <memory>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;

namespace kvn {

class impechelleun : public DialogueRelief {
    Q_OBJECT
public:
    impechelleun(EcranImpression* ecran, QWidget* proprietaire);
    ~impechelleun() override;
    // Shows the dialog non-modal, owned by the screen, at the mouse pointer; it is deleted
    // when it closes.
    static impechelleun* ouvre(EcranImpression* ecran, QWidget* proprietaire);

    QRadioButton* opttaillepapier(int index) const { return options_->opttaillepapier(index); }
    QRadioButton* optorientation(int index) const { return options_->optorientation(index); }
    // Counts the sheets of both orientations again and, unless the user chose one in this
    // run, ticks the one that needs fewer.
    void compte_feuilles();
    // The orientation the user clicked in this run wins over the preselection.
    static bool& orientation_choisie();

protected:
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    void imprime(SortieImpression sortie = SortieImpression::directe);

    EcranImpression* ecran_;
    QLabel* label1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* chkplanassemblage_ = nullptr;
    QCheckBox* chkbarrecontrole_ = nullptr;
    QCheckBox* chkcroixalignement_ = nullptr;
    QLabel* lblfeuilles_ = nullptr;
    std::unique_ptr<OptionsPapier> options_;
    QWidget* okbutton_ = nullptr;
    QWidget* cancelbutton_ = nullptr;
    bool active_ = false;
};

} // namespace kvn

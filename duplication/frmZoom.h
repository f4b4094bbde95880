// The zoom dialog of the duplication screen: the zoom in percent, typed.
#pragma once
#include "dialogue_habille.h"

class QLabel;
class QLineEdit;
class QAbstractButton;

namespace kvn::duplication {

class frmZoom : public DialogueHabille {
    Q_OBJECT
public:
    // zoom: the current zoom factor (1 is 100 %).
    frmZoom(QWidget* parent, double zoom);
    QLineEdit* txtzoom() const { return txtzoom_; }
    QString texte() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* Label1_ = nullptr;
    QLineEdit* txtzoom_ = nullptr;
    QWidget* okbutton_ = nullptr;
    QWidget* cancelbutton_ = nullptr;
    bool active_ = false;
};

} // namespace kvn::duplication

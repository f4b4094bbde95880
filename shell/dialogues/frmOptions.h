// The options dialog: the sound theme and the sound switch, on the first of four tabs.
#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;

namespace kvn {

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Reactions of the controls, also reachable directly.
    void cmdApply_Click();
    void tbsOptions_Click(int index);          // index from 0
    void lstsons_DblClick();
    void charge_lstsons(const QString& theme);

private:
    void cree_page_sons();
    void charge_cmbthemes();
    void onglet_suivant();

    QTabBar* tbsOptions_ = nullptr;
    std::array<QWidget*, 4> picOptions_{};
    QLabel *Label1_ = nullptr, *Label2_ = nullptr;
    QComboBox* cmbthemes_ = nullptr;
    QListWidget* lstsons_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QPushButton *cmdOK_ = nullptr, *cmdCancel_ = nullptr, *cmdApply_ = nullptr;
};

}

// The "Corrections" dialog: the four printer correction factors, saved to kvn.ini when
// validated. Opened modal from the duplication screen.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kvn {

class Corrections : public QDialog {
    Q_OBJECT
public:
    explicit Corrections(QWidget* parent = nullptr);
    // Opens the dialog modal; true when the factors were validated.
    static bool ouvre(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void valide();

    QLineEdit* txthorA4_ = nullptr;
    QLineEdit* txtvertA4_ = nullptr;
    QLineEdit* TXThorA3_ = nullptr;
    QLineEdit* txtvertA3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace kvn

// The dress of the printing dialogs: a borderless window painted as a raised panel, its
// title area, and the confirm / cancel buttons (made in one place so that the raised
// button control can replace them).
#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QRadioButton;

namespace kvn {

// Where a print dialog opens: 400 twips right of the mouse pointer, at its height.
QPoint position_au_pointeur(const QPoint& pointeur);

// A borderless dialog painted as a raised panel (bevel 20 %); pressing its background
// moves it with the mouse.
class DialogueRelief : public QDialog {
    Q_OBJECT
public:
    explicit DialogueRelief(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

// The title area `Picture1`: a raised panel showing the title; pressing it moves the dialog.
class PanneauTitre : public QWidget {
    Q_OBJECT
public:
    PanneauTitre(const QString& titre, QWidget* parent);
    const QString& titre() const { return titre_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QString titre_;
};

// The paper size and orientation options shared by the two print dialogs: `Frame2` with
// `opttaillepapier` (0 "A4", 1 "A3") and `Frame3` with `optorientation` (0 "Portrait",
// 1 "Paysage"). Clicking them changes the print settings.
class OptionsPapier {
public:
    explicit OptionsPapier(QWidget* parent);
    QGroupBox* frame2() const { return frame2_; }
    QGroupBox* frame3() const { return frame3_; }
    QRadioButton* opttaillepapier(int index) const { return taille_[index == 1 ? 1 : 0]; }
    QRadioButton* optorientation(int index) const { return orientation_[index == 1 ? 1 : 0]; }
    // Ticks the options of the current settings and runs their click actions.
    void applique_reglages();
    // orientation_papier = index + 1.
    static void clic_orientation(int index);
    // taille_papier = 9 − index, and the factor pair follows the paper and orientation.
    static void clic_taille_papier(int index);

private:
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QRadioButton* taille_[2] = {};
    QRadioButton* orientation_[2] = {};
};

} // namespace kvn

// The borderless dialogs of the duplication screen: the raised skin painted on the whole
// window, moved by dragging their background, with the title "Boîte de dialogue".
#pragma once
#include <QDialog>
#include <QImage>

namespace kvn::duplication {

class DialogueHabille : public QDialog {
    Q_OBJECT
public:
    explicit DialogueHabille(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void peint_habillage();
    QImage fond_;
};

// The button-face colour of the skins.
int couleur_face();

} // namespace kvn::duplication

// The calculator's diagram window: a drawing of the neck naming the dimensions S, A, B
// and d of the calculator's letter labels.
#pragma once
#include <QWidget>

class QPushButton;

namespace kvn {

class ZoneDessin;

class schema : public QWidget {
    Q_OBJECT
public:
    explicit schema(QWidget* proprietaire);
    ZoneDessin* dessin() const { return Image1_; }

private:
    void dessine();
    ZoneDessin* Image1_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
};

} // namespace kvn

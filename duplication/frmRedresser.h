// "Redresser la photo": the user clicks the four corners of a rectangle of known size lying
// in the instrument's plane (a sheet of A4 or A3, or any rectangle typed in cm), drags
// them to adjust (a magnifier follows the pointer), looks at a preview and confirms.
#pragma once
#include "redressement.h"
#include <QDialog>
#include <QImage>
#include <QPolygonF>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvn::duplication {

// The photo with its corners: clicks place them in turn, a press near one drags it.
class VueCoins : public QWidget {
    Q_OBJECT
public:
    VueCoins(QWidget* parent, const QImage& photo);
    const QPolygonF& coins() const { return coins_; }
    void efface();
    // Photo pixels <-> widget pixels.
    QPointF vers_widget(QPointF p) const;
    QPointF vers_photo(QPointF w) const;
    // The magnifier shown while a corner is placed or dragged: its place in the widget and
    // the photo part it shows; empty when hidden.
    QRectF loupe() const { return loupe_; }
    QRectF partie_loupe() const { return partie_loupe_; }
    // The corner the arrow keys move (one photo pixel, ten with Shift): the last one placed
    // or dragged; -1 for none.
    int coin_courant() const { return courant_; }

Q_SIGNALS:
    void coins_changes();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void place_loupe(QPointF widget);
    double echelle() const;
    QPointF decalage() const;

    const QImage& photo_;
    QImage reduite_;            // the photo at most 2400 pixels across
    QImage affichage_;          // the photo at the widget's scale
    QPolygonF coins_;
    int saisi_ = -1;            // corner being dragged
    int courant_ = -1;
    QRectF loupe_, partie_loupe_;
};

class frmRedresser : public QDialog {
    Q_OBJECT
public:
    // `photo`: the picture as the camera shows it (EXIF orientation applied).
    frmRedresser(QWidget* parent, QImage photo, const QString& nom);

    VueCoins* vue() const { return vuecoins_; }
    // The rectangle's size in cm as chosen or typed; nothing when the typed texts are not
    // positive numbers.
    std::optional<QSizeF> rectangle_cm() const;
    // After "Redresser": the rectified picture.
    const PhotoRedressee& resultat() const { return resultat_; }
    // The preview computed last (on a reduced copy of the photo).
    const QImage& apercu() const { return apercu_; }

    void apercu_Click();
    void okbutton_Click();

private:
    void maj_consigne();
    void choix_rectangle(int index);
    // The rectangle's size and corners, or a message in red and nothing.
    bool donnees(QSizeF& taille);
    void montre_erreur(const QString& texte);

    QImage photo_;
    VueCoins* vuecoins_ = nullptr;
    QLabel* lblconsigne_ = nullptr;
    QComboBox* cmbrectangle_ = nullptr;
    QLineEdit* txtlargeur_ = nullptr;
    QLineEdit* txthauteur_ = nullptr;
    QLabel* lblapercu_ = nullptr;
    QLabel* lblmessage_ = nullptr;
    PhotoRedressee resultat_;
    QImage apercu_;
};

} // namespace kvn::duplication

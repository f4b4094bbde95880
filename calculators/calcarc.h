// The arc calculator "Calcul d'un rayon": three points of an arc clicked on the tracing
// screen's picture (or typed), and the radius of the circle through them in centimetres.
//
// A borderless dialog dressed with the raised panel skin, moved by dragging its background.
// It is deleted when it closes; every way of closing it ends the screen's arc-point mode.
#pragma once
#include <QDialog>
#include <QImage>
#include <QString>
#include <array>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvn {

class SourceArc;
class ZoneDessin;

class calcarc : public QDialog {
    Q_OBJECT
public:
    // source: the screen that feeds the points (may be null: the radius is then refused).
    explicit calcarc(SourceArc* source, QWidget* parent = nullptr);
    ~calcarc() override;

    // A click on the picture, in view twips: written into the point whose field has the
    // focus, then the focus goes to the next point (first end, middle, second end, first
    // end again). Nothing happens when no point field has the focus.
    void point_clique(double x, double y);

    // The instruction line (Label1): where the user clicks next.
    QString instruction() const;

    // Reads the three points, computes the radius and writes it (or the reason why there is
    // none) into txtresult.
    void calcrayon();
    // Yellow background for the fields of the focused control, white for the others.
    void colore_ctrl();

    // The six point fields: point 0 first end, 1 middle, 2 second end; index 0 X, 1 Y.
    QLineEdit* champ_point(int point, int index) const { return points_[size_t(point)][size_t(index)]; }
    QLineEdit* txtresult() const { return txtresult_; }

Q_SIGNALS:
    // Label1 changed: the screen shows the text as its picture's tool tip.
    void instruction_changee(const QString& texte);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void cree_controles();
    void premiere_activation();
    void peint_skin();
    void point_prend_focus(int point);
    void fixe_instruction(const QString& texte);
    int point_du_champ(const QWidget* w) const;

    SourceArc* source_ = nullptr;
    ZoneDessin* Picture1_ = nullptr;
    std::array<std::array<QLineEdit*, 2>, 3> points_{};
    QLineEdit* txtresult_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QWidget* cancelbutton_ = nullptr;
    QImage fond_;
    bool activation_faite_ = false;
    bool mode_arc_termine_ = false;
};

} // namespace kvn

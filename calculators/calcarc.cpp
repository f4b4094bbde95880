/*
 * Builds the arc calculator dialog: a title strip, a 3×2 grid of point fields, a result field, a
 * compute button, an instruction line and a close button. An event filter on the fields turns
 * focus on a point into that point's instruction and the yellow highlight. point_clique fills the
 * focused point and moves the focus on to the next point, cycling. The skin is painted into an
 * image on the first show or activation and painted again on each resize. Closing by any path ends
 * the source's arc mode once.
 */
#include "calcarc.h"
#include "aspect.h"
#include "creation_controle.h"
#include "cercle_trois_points.h"
#include "fenetres.h"
#include "source_arc.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvn {

namespace {
const QString k_titre = QStringLiteral("Calcul d'un rayon");
// The X and Y fields of one point share an objectName, so colore_ctrl highlights both at once. The
// "txt" prefix is what it filters on.
const std::array<QString, 3> k_noms_points = {QStringLiteral("txtextreme1"), QStringLiteral("txtmilieu"),
                                              QStringLiteral("txtextreme2")};
// Indexed by point number: 0 is the first end, 1 the middle, 2 the second end.
const std::array<QString, 3> k_instructions = {
    QStringLiteral("Cliquer sur le premier point de l'arc à mesurer"),
    QStringLiteral("Cliquer sur le deuxieme point(centre de l'arc)."),
    QStringLiteral("Cliquer sur le troisieme point de l'arc à mesurer."),
};
constexpr int k_pourcentage_biseau = 20;

// The palette is read on each call, so the colour follows palette changes.
int couleur_face() { return couleur_rgb(QApplication::palette().color(QPalette::Button)); }

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    return l;
}
} // namespace

calcarc::calcarc(SourceArc* source, QWidget* parent) : QDialog(parent), source_(source)
{
    setObjectName(QStringLiteral("calcarc"));
    setWindowTitle(k_titre);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    cree_controles();
}

calcarc::~calcarc() = default;

void calcarc::cree_controles()
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);
    // SetFixedSize makes the dialog take its layout's size hint, so the user cannot resize it.
    colonne->setSizeConstraint(QLayout::SetFixedSize);

    Picture1_ = new ZoneDessin(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setFixedHeight(26);
    Picture1_->setMinimumWidth(420);
    Picture1_->surface().fixe_couleur_fond(couleur_face());
    // Before the first activation nothing is painted. premiere_activation does the first paint.
    connect(Picture1_, &ZoneDessin::redimensionnee, this, [this] {
        if (activation_faite_)
            peint_skin();
    });
    connect(Picture1_, &ZoneDessin::souris_enfoncee, this, [this](int bouton, int, double, double) {
        if (bouton == 1)
            drag_fenetre(this);
    });
    colonne->addWidget(Picture1_);

    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(8);
    grille->addWidget(etiquette(this, "Label6", QStringLiteral("X")), 0, 1, Qt::AlignHCenter);
    grille->addWidget(etiquette(this, "Label7", QStringLiteral("Y")), 0, 2, Qt::AlignHCenter);
    const std::array<std::pair<const char*, QString>, 3> titres = {
        std::pair{"Label2", QStringLiteral("Premier point")}, std::pair{"Label4", QStringLiteral("Deuxieme point")},
        std::pair{"Label3", QStringLiteral("Troisième point")}};
    for (int p = 0; p < 3; ++p) {
        grille->addWidget(etiquette(this, titres[size_t(p)].first, titres[size_t(p)].second), p + 1, 0);
        for (int i = 0; i < 2; ++i) {
            auto* champ = new QLineEdit(this);
            champ->setObjectName(k_noms_points[size_t(p)]);
            champ->setProperty("Index", i);
            champ->installEventFilter(this);
            // Any edit to a point clears the result, so a radius never stays beside points it was
            // not computed from.
            connect(champ, &QLineEdit::textChanged, this, [this] { txtresult_->clear(); });
            points_[size_t(p)][size_t(i)] = champ;
            grille->addWidget(champ, p + 1, i + 1);
        }
    }
    grille->addWidget(etiquette(this, "Label5", QStringLiteral("Rayon calculé = ")), 4, 0);
    txtresult_ = new QLineEdit(this);
    txtresult_->setObjectName(QStringLiteral("txtresult"));
    txtresult_->setReadOnly(true);
    txtresult_->installEventFilter(this);
    grille->addWidget(txtresult_, 4, 1, 1, 2);
    grille->setColumnMinimumWidth(1, 150);
    grille->setColumnMinimumWidth(2, 150);
    colonne->addLayout(grille);

    Command1_ = new QPushButton(QStringLiteral("Calculer"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setAutoDefault(false);
    // After computing, focus goes back to the first point so the next click starts a new arc.
    // point_prend_focus is called directly because setFocus sends no FocusIn when the field
    // already has the focus.
    connect(Command1_, &QPushButton::clicked, this, [this] {
        calcrayon();
        points_[0][0]->setFocus(Qt::OtherFocusReason);
        point_prend_focus(0);
    });
    colonne->addWidget(Command1_, 0, Qt::AlignHCenter);

    Label1_ = etiquette(this, "Label1", QString());
    Label1_->setWordWrap(true);
    // Two lines are reserved so that a wrapping instruction does not change the dialog's fixed
    // size.
    Label1_->setMinimumHeight(Label1_->fontMetrics().height() * 2);
    colonne->addWidget(Label1_);

    cancelbutton_ = cree_bouton_relief(this, QStringLiteral("cancelbutton"), QStringLiteral("Fermer la fenêtre"));
    relie_clic(cancelbutton_, this, [this] { close(); });
    colonne->addWidget(cancelbutton_, 0, Qt::AlignHCenter);
}

bool calcarc::event(QEvent* e)
{
    // Show or WindowActivate, whichever comes first, triggers the first paint. activation_faite_
    // keeps it to one time.
    const bool r = QDialog::event(e);
    if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) && !activation_faite_)
        premiere_activation();
    return r;
}

void calcarc::premiere_activation()
{
    activation_faite_ = true;
    peint_skin();
    points_[0][0]->setFocus(Qt::OtherFocusReason);
    point_prend_focus(0);
}

void calcarc::peint_skin()
{
    // The image is rebuilt only when the size changes. expandedTo keeps it at least 1×1, so it is
    // never null.
    if (fond_.size() != size()) {
        fond_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    }
    {
        Surface s(&fond_);
        s.fixe_couleur_fond(couleur_face());
        s.fixe_couleur_trait(0);
        dessine_relief(s, k_pourcentage_biseau, QString(), false);
    }
    Surface& titre = Picture1_->surface();
    titre.fixe_couleur_fond(couleur_face());
    titre.fixe_couleur_trait(0);
    titre.fixe_police(QStringLiteral("Liberation Sans"), 9, true);
    dessine_relief(titre, k_pourcentage_biseau, k_titre, false);
    Picture1_->rafraichit();
    update();
}

void calcarc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Until the skin exists, the dialog shows the plain button colour.
    if (fond_.isNull())
        p.fillRect(rect(), palette().color(QPalette::Button));
    else
        p.drawImage(0, 0, fond_);
}

void calcarc::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (activation_faite_)
        peint_skin();
}

void calcarc::mousePressEvent(QMouseEvent* e)
{
    // Only presses on the dialog itself reach here, because the child widgets take their own
    // presses. The base handler still runs.
    if (e->button() == Qt::LeftButton)
        drag_fenetre(this);
    QDialog::mousePressEvent(e);
}

bool calcarc::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // qobject_cast gives null for anything that is not a widget, and point_du_champ then
        // returns -1.
        const int p = point_du_champ(qobject_cast<QWidget*>(objet));
        if (p >= 0)
            point_prend_focus(p);
    }
    return QDialog::eventFilter(objet, e);
}

int calcarc::point_du_champ(const QWidget* w) const
{
    for (int p = 0; p < 3; ++p)
        for (QLineEdit* champ : points_[size_t(p)])
            if (champ == w)
                return p;
    return -1;
}

void calcarc::point_prend_focus(int point)
{
    // point must be 0, 1 or 2. It indexes the instruction array directly.
    fixe_instruction(k_instructions[size_t(point)]);
    colore_ctrl();
}

void calcarc::fixe_instruction(const QString& texte)
{
    // Returns early on equal text, so instruction_changee fires only on a real change.
    if (Label1_->text() == texte)
        return;
    Label1_->setText(texte);
    Q_EMIT instruction_changee(texte);
}

QString calcarc::instruction() const { return Label1_->text(); }

void calcarc::colore_ctrl()
{
    // The match is by objectName. With focus on point 1's Y field, both "txtmilieu" fields turn
    // yellow and the other point fields turn white.
    const QWidget* actif = focusWidget();
    const QString nom_actif = actif ? actif->objectName() : QString();
    for (QLineEdit* champ : findChildren<QLineEdit*>()) {
        if (!champ->objectName().startsWith(QStringLiteral("txt")))
            continue;
        QPalette pal = champ->palette();
        pal.setColor(QPalette::Base, champ->objectName() == nom_actif ? QColor(255, 255, 0) : QColor(255, 255, 255));
        champ->setPalette(pal);
    }
}

void calcarc::point_clique(double x, double y)
{
    // When the result field or a button has the focus, p is -1 and the click is ignored.
    const int p = point_du_champ(focusWidget());
    if (p < 0)
        return;
    points_[size_t(p)][0]->setText(texte_nombre(x));
    points_[size_t(p)][1]->setText(texte_nombre(y));
    // The points wrap around: point 2 is followed by point 0.
    const int suivant = (p + 1) % 3;
    points_[size_t(suivant)][0]->setFocus(Qt::OtherFocusReason);
    point_prend_focus(suivant);
}

void calcarc::calcrayon()
{
    auto lit = [this](int p, int i) { return val_nombre(points_[size_t(p)][size_t(i)]->text()); };
    // With no source, zoom and scale are both passed to rayon_arc_cm as 0.
    const float zoom = source_ ? float(source_->facteur_zoom()) : 0.0f;
    const float echelle = source_ ? float(source_->echelle_cm()) : 0.0f;
    const RayonArc r = rayon_arc_cm(lit(0, 0), lit(0, 1), lit(1, 0), lit(1, 1), lit(2, 0), lit(2, 1), zoom, echelle);
    txtresult_->setText(r.texte);
    // Cursor at 0, so the start of a long message is visible.
    txtresult_->setCursorPosition(0);
    // When rayon_cm tests false, the message also goes into the tool tip, since it may be wider
    // than the field.
    txtresult_->setToolTip(r.rayon_cm ? QString() : r.texte);
}

void calcarc::closeEvent(QCloseEvent* e)
{
    // The flag calls fin_mode_arc only on the first closeEvent, even if close is requested again.
    if (!mode_arc_termine_) {
        mode_arc_termine_ = true;
        if (source_)
            source_->fin_mode_arc();
    }
    e->accept();
}

// Escape and other rejections go through close(), so closeEvent ends the arc mode for them too.
void calcarc::reject() { close(); }

} // namespace kvn

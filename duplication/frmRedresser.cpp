/*
 * A dialog that straightens a photo from four corners the user places on a rectangle of known
 * size. VueCoins draws a reduced copy fitted to the widget and converts between widget and photo
 * coordinates. It lets the user click up to four corners, drag them under a magnifier or nudge the
 * last one with the arrow keys, and it signals coins_changes when a change is complete.
 * frmRedresser reads the size in cm from a preset or the typed fields and checks corners and size
 * in donnees. It then calls redresse_photo on a photo reduced to 1200 pixels for the preview, and
 * on the full photo for the kept result.
 */
#include "frmRedresser.h"
#include "creation_controle.h"
#include "fenetres.h"
#include "saisie.h"
#include "texte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace kvn::duplication {

namespace {

// Indexed by the number of corners already placed, so the instruction names the next corner in the
// order top left, top right, bottom right, bottom left.
const char* const k_consignes[4] = {"haut gauche", "haut droit", "bas droit", "bas gauche"};
constexpr double k_prise = 10;          // widget pixels: a press this near a corner drags it
constexpr double k_cote_loupe = 160;    // widget pixels
constexpr double k_grossissement = 4;   // the magnifier against the photo as shown
constexpr int k_cote_apercu = 1200;     // the preview is computed on a photo this large
constexpr int k_cote_reduite = 2400;    // the copy the view is drawn from

struct Format {
    const char* libelle;
    double largeur, hauteur;   // cm; 0 for a rectangle typed
};
// The last entry's zero sizes make choix_rectangle turn the two fields into typed input.
const Format k_formats[] = {
    {"Feuille A4 en hauteur (21 × 29,7 cm)", 21, 29.7},
    {"Feuille A4 en largeur (29,7 × 21 cm)", 29.7, 21},
    {"Feuille A3 en hauteur (29,7 × 42 cm)", 29.7, 42},
    {"Feuille A3 en largeur (42 × 29,7 cm)", 42, 29.7},
    {"Autre rectangle (largeur et hauteur en cm)", 0, 0},
};

} // namespace

// ---- the photo and its corners -------------------------------------------------------------

VueCoins::VueCoins(QWidget* parent, const QImage& photo) : QWidget(parent), photo_(photo)
{
    setObjectName(QStringLiteral("vuecoins"));
    setMouseTracking(true);
    setMinimumSize(480, 360);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void VueCoins::efface()
{
    coins_.clear();
    saisi_ = courant_ = -1;
    loupe_ = partie_loupe_ = QRectF();
    update();
    Q_EMIT coins_changes();
}

double VueCoins::echelle() const
{
    if (photo_.isNull())
        return 1;
    // The smaller ratio keeps the whole photo visible: a 4000×3000 photo in an 800×500 view gives
    // min(0,2; 0,1667) = 0,1667.
    return std::min(double(width()) / photo_.width(), double(height()) / photo_.height());
}

QPointF VueCoins::decalage() const
{
    const double e = echelle();
    // Centres the photo: with the numbers above it is shown at 666,7×500, at offset (66,7; 0).
    return QPointF((width() - photo_.width() * e) / 2, (height() - photo_.height() * e) / 2);
}

QPointF VueCoins::vers_widget(QPointF p) const { return p * echelle() + decalage(); }
// Both conversions recompute scale and offset from the current size, so corners stored in photo
// pixels stay on the same spot of the photo after a resize.
QPointF VueCoins::vers_photo(QPointF w) const { return (w - decalage()) / echelle(); }

void VueCoins::resizeEvent(QResizeEvent*)
{
    if (photo_.isNull())
        return;
    // Resizing the window scales a copy of screen size, not the whole photo each time.
    if (reduite_.isNull())
        reduite_ = photo_.width() > k_cote_reduite || photo_.height() > k_cote_reduite
                       ? photo_.scaled(k_cote_reduite, k_cote_reduite, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       : photo_;
    const double e = echelle();
    // The size comes from the full photo, not reduite_, so affichage_ covers exactly the area
    // vers_widget maps to, with at least 1 pixel per side.
    const QSize t(std::max(1, int(std::lround(photo_.width() * e))), std::max(1, int(std::lround(photo_.height() * e))));
    affichage_ = reduite_.scaled(t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void VueCoins::place_loupe(QPointF w)
{
    // The photo part around the pointer, shown at four times the view's scale (at least
    // one photo pixel per screen pixel), in the view's corner away from the pointer.
    const double z = std::max(1.0, k_grossissement * echelle());
    const QPointF centre = vers_photo(w);
    const double cote = k_cote_loupe / z;
    partie_loupe_ = QRectF(centre.x() - cote / 2, centre.y() - cote / 2, cote, cote);
    // On each axis the magnifier sits 4 pixels from the edge of the half the pointer is not in,
    // keeping it away from the pointer.
    const double x = w.x() < width() / 2.0 ? width() - k_cote_loupe - 4 : 4;
    const double y = w.y() < height() / 2.0 ? height() - k_cote_loupe - 4 : 4;
    loupe_ = QRectF(x, y, k_cote_loupe, k_cote_loupe);
}

void VueCoins::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPointF w = e->position();
    saisi_ = -1;
    // Every corner within 10 pixels is tested and the last match wins, so where corners overlap
    // the higher number is taken.
    for (int i = 0; i < coins_.size(); ++i)
        if (QLineF(vers_widget(coins_[i]), w).length() <= k_prise)
            saisi_ = i;
    // A press away from every corner adds one only while fewer than four exist; with four, such a
    // press grabs nothing.
    if (saisi_ < 0 && coins_.size() < 4) {
        coins_ << vers_photo(w);
        saisi_ = int(coins_.size()) - 1;
    }
    if (saisi_ >= 0) {
        // courant_ remembers the last corner pressed, and it keeps it after the release for the
        // arrow keys.
        courant_ = saisi_;
        place_loupe(w);
    }
    update();
}

void VueCoins::mouseMoveEvent(QMouseEvent* e)
{
    // A move without a drag hides a magnifier the arrow keys left up; during a drag coins_changes
    // is not sent, only at the release.
    if (saisi_ < 0 || !(e->buttons() & Qt::LeftButton)) {
        if (!loupe_.isEmpty()) {   // shown by the keyboard
            loupe_ = partie_loupe_ = QRectF();
            update();
        }
        return;
    }
    coins_[saisi_] = vers_photo(e->position());
    place_loupe(e->position());
    update();
}

void VueCoins::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || saisi_ < 0)
        return;
    // The release position is taken once more before the signal lets the dialog refresh its
    // instruction.
    coins_[saisi_] = vers_photo(e->position());
    saisi_ = -1;
    loupe_ = partie_loupe_ = QRectF();
    update();
    Q_EMIT coins_changes();
}

void VueCoins::keyPressEvent(QKeyEvent* e)
{
    // Steps are in photo pixels, not screen pixels; Shift makes them 10.
    const double pas = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPointF d;
    switch (e->key()) {
    case Qt::Key_Left: d = QPointF(-pas, 0); break;
    case Qt::Key_Right: d = QPointF(pas, 0); break;
    case Qt::Key_Up: d = QPointF(0, -pas); break;
    case Qt::Key_Down: d = QPointF(0, pas); break;
    // Other keys go to QWidget, which passes them on to the dialog.
    default: QWidget::keyPressEvent(e); return;
    }
    // The arrow keys do nothing before a corner has been pressed; efface sets courant_ back to -1.
    if (courant_ < 0 || courant_ >= coins_.size())
        return;
    coins_[courant_] += d;
    // The magnifier follows the nudged corner; the next mouse move without a button hides it.
    place_loupe(vers_widget(coins_[courant_]));
    update();
    Q_EMIT coins_changes();
}

void VueCoins::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(96, 96, 96));
    if (!affichage_.isNull())
        p.drawImage(decalage(), affichage_);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF contour;
    for (QPointF c : coins_)
        contour << vers_widget(c);
    // Each line twice, dark under light, so that it shows on any photo.
    for (const QPen& stylo : {QPen(QColor(0, 0, 0, 200), 4), QPen(QColor(255, 220, 0), 2)}) {
        p.setPen(stylo);
        // With four corners the outline closes; with fewer it stays an open line from corner 1.
        if (contour.size() == 4)
            p.drawPolygon(contour);
        else
            p.drawPolyline(contour);
    }
    for (int i = 0; i < contour.size(); ++i) {
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(contour[i], 6, 6);
        p.setPen(QPen(QColor(255, 220, 0), 1.5));
        p.drawEllipse(contour[i], 6, 6);
        // Each corner number sits in a 16-pixel box above and to the right of its circle.
        const QRectF texte(contour[i] + QPointF(8, -22), QSizeF(16, 16));
        p.fillRect(texte, QColor(0, 0, 0, 180));
        p.setPen(Qt::white);
        p.drawText(texte, Qt::AlignCenter, QString::number(i + 1));
    }
    if (!loupe_.isEmpty()) {
        // Smoothing is turned off in the magnifier, so single photo pixels show as sharp blocks
        // for exact placing.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.fillRect(loupe_, Qt::white);
        // The magnifier draws from the full photo, not the reduced copy; any part beyond the
        // photo's edge stays white.
        p.drawImage(loupe_, photo_, partie_loupe_);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(loupe_);
        const QPointF m = loupe_.center();
        for (const QPen& stylo : {QPen(Qt::black, 3), QPen(Qt::white, 1)}) {
            p.setPen(stylo);
            p.drawLine(QPointF(m.x() - 12, m.y()), QPointF(m.x() + 12, m.y()));
            p.drawLine(QPointF(m.x(), m.y() - 12), QPointF(m.x(), m.y() + 12));
        }
    }
}

// ---- the dialog ----------------------------------------------------------------------------

frmRedresser::frmRedresser(QWidget* parent, QImage photo, const QString& nom)
    : QDialog(parent), photo_(std::move(photo))
{
    setObjectName(QStringLiteral("frmredresser"));
    setWindowTitle(QStringLiteral("Redresser la photo - %1").arg(nom));
    auto* colonne = new QVBoxLayout(this);
    lblconsigne_ = new QLabel(this);
    lblconsigne_->setObjectName(QStringLiteral("lblconsigne"));
    lblconsigne_->setWordWrap(true);
    colonne->addWidget(lblconsigne_);
    auto* milieu = new QHBoxLayout;
    vuecoins_ = new VueCoins(this, photo_);
    milieu->addWidget(vuecoins_, 3);

    auto* droite = new QVBoxLayout;
    auto* grille = new QGridLayout;
    cmbrectangle_ = new QComboBox(this);
    cmbrectangle_->setObjectName(QStringLiteral("cmbrectangle"));
    for (const Format& f : k_formats)
        cmbrectangle_->addItem(QString::fromUtf8(f.libelle));
    txtlargeur_ = new QLineEdit(this);
    txtlargeur_->setObjectName(QStringLiteral("txtlargeur"));
    txthauteur_ = new QLineEdit(this);
    txthauteur_->setObjectName(QStringLiteral("txthauteur"));
    grille->addWidget(new QLabel(QStringLiteral("Rectangle connu :"), this), 0, 0, 1, 2);
    grille->addWidget(cmbrectangle_, 1, 0, 1, 2);
    grille->addWidget(new QLabel(QStringLiteral("Largeur (cm) :"), this), 2, 0);
    grille->addWidget(txtlargeur_, 2, 1);
    grille->addWidget(new QLabel(QStringLiteral("Hauteur (cm) :"), this), 3, 0);
    grille->addWidget(txthauteur_, 3, 1);
    droite->addLayout(grille);
    auto* effacer = new QPushButton(QStringLiteral("Recommencer"), this);
    effacer->setObjectName(QStringLiteral("cmdeffacer"));
    auto* apercu = new QPushButton(QStringLiteral("Aperçu"), this);
    apercu->setObjectName(QStringLiteral("cmdapercu"));
    droite->addWidget(effacer);
    droite->addWidget(apercu);
    lblapercu_ = new QLabel(this);
    lblapercu_->setObjectName(QStringLiteral("lblapercu"));
    lblapercu_->setMinimumSize(240, 180);
    lblapercu_->setAlignment(Qt::AlignCenter);
    lblapercu_->setFrameShape(QFrame::StyledPanel);
    droite->addWidget(lblapercu_, 1);
    milieu->addLayout(droite, 1);
    colonne->addLayout(milieu, 1);

    lblmessage_ = new QLabel(this);
    lblmessage_->setObjectName(QStringLiteral("lblmessage"));
    lblmessage_->setWordWrap(true);
    lblmessage_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
    colonne->addWidget(lblmessage_);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    QWidget* ok = cree_bouton_relief(this, QStringLiteral("okbutton"), QStringLiteral("Redresser"));
    QWidget* annuler = cree_bouton_relief(this, QStringLiteral("cancelbutton"), QStringLiteral("Annuler"));
    fixe_propriete(annuler, QStringLiteral("Cancel"), true);
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    colonne->addLayout(boutons);

    relie_clic(ok, this, [this] { okbutton_Click(); });
    relie_clic(annuler, this, [this] { reject(); });
    connect(effacer, &QPushButton::clicked, vuecoins_, &VueCoins::efface);
    connect(apercu, &QPushButton::clicked, this, &frmRedresser::apercu_Click);
    connect(vuecoins_, &VueCoins::coins_changes, this, &frmRedresser::maj_consigne);
    connect(cmbrectangle_, &QComboBox::currentIndexChanged, this, &frmRedresser::choix_rectangle);
    for (QLineEdit* t : {txtlargeur_, txthauteur_})
        connect(t, &QLineEdit::textEdited, this, [t] { efface_marque(t); });
    // The first addItem already chose index 0 before the connection was made, so the A4 sizes are
    // filled in by this explicit call.
    choix_rectangle(0);
    maj_consigne();
    resize(1000, 680);
}

void frmRedresser::maj_consigne()
{
    const qsizetype n = vuecoins_->coins().size();
    // n is 0..3 in the first branch, within k_consignes, because mousePressEvent adds corners only
    // while there are fewer than four.
    lblconsigne_->setText(n < 4 ? QStringLiteral("Cliquez le coin %1 du rectangle (%2 sur 4), tel que la photo le montre.")
                                      .arg(QString::fromLatin1(k_consignes[n]))
                                      .arg(n + 1)
                                : QStringLiteral("Les quatre coins sont placés : faites-les glisser pour les ajuster "
                                                 "(une loupe suit le pointeur ; les flèches déplacent le dernier "
                                                 "d'un pixel, Maj+flèche de dix), puis « Aperçu » ou « Redresser »."));
    // Any change of the corners also clears the last error message.
    lblmessage_->clear();
}

void frmRedresser::choix_rectangle(int index)
{
    if (index < 0 || index >= int(std::size(k_formats)))
        return;
    const Format& f = k_formats[index];
    // Only "Autre rectangle" has a zero width; the presets make both fields read-only.
    const bool saisi = f.largeur == 0;
    for (QLineEdit* t : {txtlargeur_, txthauteur_}) {
        t->setReadOnly(!saisi);
        efface_marque(t);
    }
    if (!saisi) {
        txtlargeur_->setText(texte_simple(float(f.largeur)));
        txthauteur_->setText(texte_simple(float(f.hauteur)));
    } else {
        txtlargeur_->setFocus();
        txtlargeur_->selectAll();
    }
}

std::optional<QSizeF> frmRedresser::rectangle_cm() const
{
    auto lit = [](const QLineEdit* t) -> std::optional<double> {
        const QString texte = t->text().trimmed();
        // Stricter than est_nombre: no minus sign, no exponent and no inner blanks, so "-3" and
        // "1e2" are refused; "0" matches but fails v > 0.
        static const QRegularExpression nombre(QStringLiteral("^[+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
        if (!nombre.match(texte).hasMatch())
            return std::nullopt;
        const double v = val_nombre(texte);
        return v > 0 && v <= 10000 ? std::optional<double>(v) : std::nullopt;
    };
    const std::optional<double> l = lit(txtlargeur_), h = lit(txthauteur_);
    if (!l || !h)
        return std::nullopt;
    return QSizeF(*l, *h);
}

void frmRedresser::montre_erreur(const QString& texte) { lblmessage_->setText(texte); }

bool frmRedresser::donnees(QSizeF& taille)
{
    if (vuecoins_->coins().size() < 4) {
        montre_erreur(QStringLiteral("Placez d'abord les quatre coins du rectangle."));
        return false;
    }
    const std::optional<QSizeF> t = rectangle_cm();
    if (!t) {
        // Both fields are marked even when only one of them is wrong.
        for (QLineEdit* champ : {txtlargeur_, txthauteur_})
            marque_champ(champ, QStringLiteral("Une longueur positive en cm (au plus 10000), par exemple 21 ou 29,7."));
        montre_erreur(QStringLiteral("La largeur et la hauteur du rectangle doivent être des longueurs positives en cm."));
        return false;
    }
    taille = *t;
    return true;
}

void frmRedresser::apercu_Click()
{
    QSizeF taille;
    if (!donnees(taille))
        return;
    // k brings the longer side down to 1200 pixels and never enlarges: a 4800×3600 photo gives k =
    // 0,25, a 1000×800 photo gives k = 1.
    const double k = std::min(1.0, double(k_cote_apercu) / std::max(photo_.width(), photo_.height()));
    QPolygonF coins = vuecoins_->coins();
    // The corners are scaled by the same k, so they still fall on the reduced photo.
    for (QPointF& c : coins)
        c *= k;
    Sablier sablier;
    const QImage reduite = k < 1 ? photo_.scaled(photo_.size() * k, Qt::KeepAspectRatio, Qt::SmoothTransformation) : photo_;
    const PhotoRedressee r = kvn::redresse_photo(reduite, coins, taille.width(), taille.height());
    if (!r.erreur.isEmpty()) {
        montre_erreur(r.erreur);
        return;
    }
    // apercu_ keeps the preview at its computed size; the label shows a copy fitted to its size at
    // the time of the click.
    apercu_ = r.image;
    lblapercu_->setPixmap(QPixmap::fromImage(
        r.image.scaled(lblapercu_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    lblmessage_->clear();
}

void frmRedresser::okbutton_Click()
{
    QSizeF taille;
    if (!donnees(taille))
        return;
    Sablier sablier;
    // The result uses the full photo with the corners unscaled; on failure the dialog stays open
    // with the message.
    PhotoRedressee r = kvn::redresse_photo(photo_, vuecoins_->coins(), taille.width(), taille.height());
    if (!r.erreur.isEmpty()) {
        montre_erreur(r.erreur);
        return;
    }
    // resultat_ is set only on success, just before accept closes the dialog.
    resultat_ = std::move(r);
    accept();
}

} // namespace kvn::duplication

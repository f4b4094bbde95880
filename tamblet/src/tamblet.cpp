/*
 * Implements a push or state button whose look is drawn by a child picture area (ZonePic) that
 * covers the whole control. Every property setter stores its value in the Donnees block d_,
 * reports the change through PropertyChanged (unless d_->chargement is set) and usually redraws
 * via peint(). Mouse and key events reach the control only through the event filter installed on
 * the picture area, which turns them into coded MouseDown/MouseUp/KeyDown signals. Clicks from the
 * mouse, from setValue(true) or from the Return/Escape shortcuts all go through effectue_clic().
 * Many steps guard `this` with a QPointer because the signals they emit may destroy the control.
 */
#include "tamblet/tamblet.h"
#include "aspect.h"
#include "donnees.h"
#include "instances.h"
#include "touches.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace tamblet {

ErreurTamblet::ErreurTamblet(int numero, const QString& message)
    : std::runtime_error(message.toStdString()), numero_(numero)
{
}

ErreurTamblet::~ErreurTamblet() = default;

Tamblet::Tamblet(QWidget* parent) : QWidget(parent), d_(std::make_unique<Donnees>())
{
    compte_instance(+1);
    // Creation defaults are those of Donnees; the font is the container's.
    d_->pic = new ZonePic(this);
    // The picture area covers the control and takes the input, so its events must be watched here
    // for the mouse and key signals to be raised.
    d_->pic->installEventFilter(this);
    setFocusProxy(d_->pic);
    resize(sizeHint());
    // Holds the last reported enabled state, so changeEvent reports Enabled only when it really
    // changes.
    d_->enabled_rapporte = Enabled();
    peint();
}

Tamblet::~Tamblet()
{
    // d_ is destroyed before the QWidget base deletes the picture area, so the filter is removed
    // first; otherwise events sent while the child is being deleted would reach eventFilter after
    // d_ is gone.
    d_->pic->removeEventFilter(this);
    compte_instance(-1);
}

QSize Tamblet::sizeHint() const
{
    // Wide enough for the caption with a margin on each side, never below the classic size.
    const int texte = fontMetrics().horizontalAdvance(Caption());
    // Example: a caption 50 px wide gives max(90, 74) = 90 px; one 100 px wide gives 124 px.
    return {std::max(90, texte + 24), std::max(28, fontMetrics().height() + 12)};
}

// ---- properties ---------------------------------------------------------------------------

bool Tamblet::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

bool Tamblet::StateButton() const { return d_->bouton_etat; }

void Tamblet::setStateButton(bool etat)
{
    d_->bouton_etat = etat;
    rapporte(QStringLiteral("StateButton"));
    if (etat)
        peint();
}

bool Tamblet::Value() const { return d_->valeur; }

void Tamblet::setValue(bool valeur)
{
    d_->valeur = valeur;
    rapporte(QStringLiteral("Value"));
    // A click handler may delete the control, so the redraw after the click runs only if it still
    // exists.
    QPointer<Tamblet> garde(this);
    if (valeur)
        effectue_clic();
    if (garde && d_->bouton_etat)
        peint();
}

int Tamblet::BevelPourcent() const
{
    // Reading is allowed only in design mode; outside it the call throws, and bevel_propriete()
    // gives the same value without throwing.
    if (!d_->conception)
        throw ErreurTamblet(erreur_propriete_non_lisible,
                            QStringLiteral("Propriété non lisible à l'exécution (BevelPourcent)"));
    return d_->bevel;
}

int Tamblet::bevel_propriete() const noexcept { return d_->bevel; }

void Tamblet::setBevelPourcent(int pourcent)
{
    // Example: 300 is stored as 255 and -5 as 0.
    d_->bevel = std::clamp(pourcent, 0, 255);
    rapporte(QStringLiteral("BevelPourcent"));
    peint();
}

int Tamblet::BackColor() const { return d_->couleur_fond; }

void Tamblet::setBackColor(int rgb)
{
    // Only the low 24 RGB bits are kept: 0x12345678 is stored as 0x345678.
    d_->couleur_fond = rgb & 0xFFFFFF;
    rapporte(QStringLiteral("BackColor"));
    peint();
}

int Tamblet::ForeColor() const { return d_->couleur_texte; }

void Tamblet::setForeColor(int rgb)
{
    d_->couleur_texte = rgb & 0xFFFFFF;
    rapporte(QStringLiteral("ForeColor"));
    peint();
}

int Tamblet::BorderStyle() const { return d_->bordure; }

void Tamblet::setBorderStyle(int style)
{
    // Any other style is ignored without a change report or redraw.
    if (style != 0 && style != 1)
        return;
    d_->bordure = style;
    rapporte(QStringLiteral("BorderStyle"));
    peint();
}

QString Tamblet::Caption() const { return d_->legende; }

void Tamblet::setCaption(const QString& legende)
{
    d_->legende = legende;
    rapporte(QStringLiteral("caption"));
    // sizeHint depends on the caption's width, so the layout is asked to query it again.
    updateGeometry();
    peint();
}

void Tamblet::Refresh() { peint(); }

bool Tamblet::Default() const { return d_->defaut; }

namespace {
QList<QShortcut*> raccourcis(Tamblet* controle, std::initializer_list<Qt::Key> touches)
{
    QList<QShortcut*> liste;
    for (Qt::Key t : touches) {
        auto* r = new QShortcut(QKeySequence(t), controle);
        // WindowShortcut lets the key act from any widget of the window; with auto-repeat off,
        // holding the key down gives a single click.
        r->setContext(Qt::WindowShortcut);
        r->setAutoRepeat(false);
        liste << r;
    }
    return liste;
}
} // namespace

void Tamblet::setDefault(bool defaut)
{
    // Returning on an unchanged value keeps a second call from creating a second set of shortcuts.
    if (defaut == d_->defaut)
        return;
    d_->defaut = defaut;
    // The old shortcuts are deleted before any new ones, so at most one set stays active.
    qDeleteAll(d_->raccourcis_defaut);
    d_->raccourcis_defaut.clear();
    if (defaut) {
        d_->raccourcis_defaut = raccourcis(this, {Qt::Key_Return, Qt::Key_Enter});
        for (QShortcut* r : d_->raccourcis_defaut)
            connect(r, &QShortcut::activated, this, &Tamblet::touche_role);
    }
}

bool Tamblet::Cancel() const { return d_->annulation; }

void Tamblet::setCancel(bool annulation)
{
    if (annulation == d_->annulation)
        return;
    d_->annulation = annulation;
    qDeleteAll(d_->raccourcis_annulation);
    d_->raccourcis_annulation.clear();
    if (annulation) {
        d_->raccourcis_annulation = raccourcis(this, {Qt::Key_Escape});
        for (QShortcut* r : d_->raccourcis_annulation)
            connect(r, &QShortcut::activated, this, &Tamblet::touche_role);
    }
}

bool Tamblet::ModeConception() const { return d_->conception; }
void Tamblet::setModeConception(bool conception) { d_->conception = conception; }

QWidget* Tamblet::Pic() const { return d_->pic; }
QString Tamblet::TagPic() const { return d_->pic->surface().tag(); }

void Tamblet::rapporte(const QString& nom)
{
    // While loading, changes are stored silently.
    if (!d_->chargement)
        Q_EMIT PropertyChanged(nom);
}

// ---- painting ----------------------------------------------------------------------------

void Tamblet::peint()
{
    ZonePic* pic = d_->pic;
    if (!pic)
        return;
    // The picture area is kept exactly over the control before drawing, so the image is sized from
    // the current geometry.
    if (pic->geometry() != rect())
        pic->setGeometry(rect());
    pic->fixe_bordure(d_->bordure);
    pic->ajuste_image();
    kvn::Surface& s = pic->surface();
    s.fixe_couleur_fond(d_->couleur_fond);
    s.fixe_couleur_trait(d_->couleur_texte);
    s.fixe_police(font());
    kvn::dessine_relief(s, d_->bevel, d_->legende, d_->valeur);
    pic->montre();
}

void Tamblet::resizeEvent(QResizeEvent*) { peint(); }

void Tamblet::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::EnabledChange:
        // Enabled() tests only the control's own disabling (WA_ForceDisabled), so changes that
        // come from a parent are not reported as Enabled changes.
        if (Enabled() != d_->enabled_rapporte) {
            d_->enabled_rapporte = Enabled();
            rapporte(QStringLiteral("Enabled"));
        }
        break;
    case QEvent::FontChange:
        peint();
        // Only a font set on the control itself is reported; a font inherited from the container
        // redraws without a report.
        if (testAttribute(Qt::WA_SetFont))
            rapporte(QStringLiteral("Font"));
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

// ---- click -------------------------------------------------------------------------------

void Tamblet::effectue_clic()
{
    // A Click handler that sets Value true again does not start a second click.
    if (d_->en_clic)
        return;
    QPointer<Tamblet> garde(this);
    // Set before any signal is emitted, so a nested setValue(true) from a handler returns at the
    // top instead of clicking again.
    d_->en_clic = true;
    // Same-named buttons of the window (the control's group, itself included) are released.
    QList<QPointer<Tamblet>> groupe;
    const QString nom = objectName();
    if (!nom.isEmpty())
        for (Tamblet* t : window()->findChildren<Tamblet*>())
            if (t != this && t->objectName().compare(nom, Qt::CaseInsensitive) == 0)
                groupe << t;
    // The control is listed too, so its own true value is released before the toggle below: a
    // state button therefore always ends a click true (true is released to false then toggled,
    // false is toggled).
    groupe << this;
    for (const QPointer<Tamblet>& t : groupe)
        if (t && t->d_->valeur)
            t->setValue(false);
    // Releasing a button of the group may run handlers that delete this control.
    if (!garde)
        return;
    if (d_->bouton_etat) {
        d_->valeur = !d_->valeur;
        rapporte(QStringLiteral("Value"));
    }
    peint();
    Q_EMIT Click();
    // If the Click handler deleted the control, its data must not be touched.
    if (garde)
        d_->en_clic = false;
}

void Tamblet::touche_role()
{
    // Shortcuts fire anywhere in the window, so a hidden or disabled button does not react to
    // them.
    if (isEnabled() && isVisible())
        effectue_clic();
}

// ---- input from the picture area ---------------------------------------------------------

bool Tamblet::eventFilter(QObject* objet, QEvent* e)
{
    // Events of other watched objects go to the base class untouched.
    if (objet == d_->pic) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return souris(e);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return clavier(e);
        default:
            break;
        }
    }
    return QWidget::eventFilter(objet, e);
}

bool Tamblet::souris(QEvent* e)
{
    auto* m = static_cast<QMouseEvent*>(e);
    QPointer<Tamblet> garde(this);
    // Positions in the picture area's twips, inside its border.
    const int marge = d_->pic->bordure() == 1 ? 1 : 0;
    float x = float((m->position().x() - marge) * 15.0);
    float y = float((m->position().y() - marge) * 15.0);
    qint16 majuscule = etat_majuscule(m->modifiers());
    qint16 bouton = code_boutons(m->button());

    // The release that follows a double click must not click a third time; relachement_double
    // carries that to the release case.
    if (e->type() == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton) {
        // The second press of a double click: click, then DblClick; its release only
        // raises MouseUp.
        d_->relachement_double = true;
        effectue_clic();
        if (garde)
            Q_EMIT DblClick();
        return true;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A plain button shows pressed while held; a state button shows its Value only.
        if (!d_->bouton_etat) {
            d_->valeur = true;
            peint();
        }
        Q_EMIT MouseDown(&bouton, &majuscule, &x, &y);
        return true;
    case QEvent::MouseButtonRelease: {
        if (!d_->bouton_etat) {
            d_->valeur = false;
            peint();
        }
        const bool gauche = m->button() == Qt::LeftButton;
        const bool dedans = d_->pic->rect().contains(m->position().toPoint());
        // A click needs the left button released inside the area and not ending a double click.
        const bool clic = gauche && dedans && !d_->relachement_double;
        // Only a left release clears the flag, so a right release in between leaves the pending
        // double-click release unchanged.
        if (gauche)
            d_->relachement_double = false;
        Q_EMIT MouseUp(&bouton, &majuscule, &x, &y);
        if (clic && garde)
            effectue_clic();
        return true;
    }
    case QEvent::MouseMove:
        // For a move, button() carries no button, so the held buttons are coded instead.
        bouton = code_boutons(m->buttons());
        Q_EMIT MouseMove(&bouton, &majuscule, &x, &y);
        return true;
    default:
        return false;
    }
}

bool Tamblet::clavier(QEvent* e)
{
    auto* k = static_cast<QKeyEvent*>(e);
    QPointer<Tamblet> garde(this);
    qint16 code = code_touche(*k);
    qint16 majuscule = etat_majuscule(k->modifiers());
    if (e->type() == QEvent::KeyPress) {
        Q_EMIT KeyDown(&code, &majuscule);
        // KeyPress carries only the first UTF-16 unit of the text, and is skipped for keys with no
        // text or when a KeyDown handler deleted the control.
        if (garde && !k->text().isEmpty()) {
            qint16 caractere = qint16(k->text().at(0).unicode());
            Q_EMIT KeyPress(&caractere);
        }
    } else if (!k->isAutoRepeat()) {
        // Auto-repeat raises repeated KeyDown/KeyPress but never a KeyUp until the real release.
        Q_EMIT KeyUp(&code, &majuscule);
    }
    // The key goes on to the container (focus moves, dialog keys).
    return false;
}

} // namespace tamblet

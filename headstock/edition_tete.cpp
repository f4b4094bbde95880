/*
 * Interactive editing of headstock objects: finding the object under the cursor, drawing its
 * handles, dragging it with the mouse or nudging it with the arrow keys, restoring it with Escape
 * and deleting it. Hit tests scale millimetre positions by echelle() into surface units and
 * compare them with the renderer's surface points, while moves write X/Y characteristics in
 * headstock units converted through the renderer's repere. Each change is bracketed by the
 * optional commence_edition and termine_edition callbacks. During a drag, everything but the
 * moving object is drawn once into fond_, and each step copies that back and draws the object over
 * it. redessine_tout normalises the document, redraws it whole and marks the selection again.
 */
#include "edition_tete.h"
#include "texte.h"
#include <cmath>
#include <cstring>

namespace kvn {

namespace {
// The distances below are in surface units, the space of rendu_.point_surface results; only the
// logo minimum is a headstock size.
constexpr double k_pres_extremite = 200;   // units: a line end or a control point is hit
constexpr double k_pres_texte = 400;       // units around a text's point
constexpr double k_marge_logo = 50;        // units around a logo
constexpr double k_pres_coin = 100;        // units around a logo corner
constexpr double k_demi_poignee = 50;      // handles are 100 x 100 units
constexpr double k_taille_min_logo = 1;    // mm
// Added to the selection number in touche_relachee so that each object gets its own merge number:
// object 3 gives 2^30 + 3.
constexpr int k_fusion_fleches = 1 << 30;  // merge numbers of arrow-key moves
} // namespace

double EditeurTete::get_distance_entre_2_points(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

// Returns 1 to 4 for the first corner within k_pres_coin, in the order (X,Y), (X+w,Y), (X+w,Y+h),
// (X,Y+h), or 0 when none is near. For X=0, Y=0, w=300, h=200 and a cursor at (290, 210), corners
// 1 and 2 are over 200 away and corner 3 is about 14 away, so 3. On a small logo whose corners
// overlap, the lowest number wins.
int EditeurTete::quelcoinlogo(double x, double y, double X, double Y, double w, double h)
{
    const double coins[4][2] = {{X, Y}, {X + w, Y}, {X + w, Y + h}, {X, Y + h}};
    for (int i = 0; i < 4; ++i)
        if (get_distance_entre_2_points(x, y, coins[i][0], coins[i][1]) <= k_pres_coin)
            return i + 1;
    return 0;
}

// ---- picking ------------------------------------------------------------------------------

bool EditeurTete::iscurseurin(int k, double x_mm, double y_mm, double& distance) const
{
    // The cursor arrives in millimetres and is scaled into surface units here.
    const double e = echelle();
    const QPointF c(x_mm * e, y_mm * e);
    auto dist = [&](const QPointF& p) { return get_distance_entre_2_points(c.x(), c.y(), p.x(), p.y()); };
    const ObjetTete& o = doc_.objet(k);
    switch (doc_.type(k)) {
    case type_trait: {
        const auto* t = o.comme<FormeTrait>();
        const double d1 = dist(rendu_.point_surface(t->a));
        const double d2 = dist(rendu_.point_surface(t->b));
        // A line is hit near either end, never along its middle.
        distance = std::min(d1, d2);
        return distance < k_pres_extremite;
    }
    case type_cercle: {
        const auto* c = o.comme<FormeCercle>();
        distance = dist(rendu_.point_surface(c->centre));
        // fabs lets a negative radius still give a disc to hit.
        return distance <= std::fabs(c->rayon * e);
    }
    case type_texte:
        distance = dist(rendu_.point_surface(o.comme<FormeTexte>()->point));
        return distance <= k_pres_texte;
    case type_mecanique: {
        QPointF centre;
        double r = 0;
        // A machine the renderer gives no body for can never be hit, and distance is then left
        // unchanged.
        if (!rendu_.corps_mecanique(k, centre, r))
            return false;
        distance = dist(centre);
        return distance <= r;
    }
    case type_bezier: {
        // The nearest control point counts; with no points the distance stays 1e300 and nothing is
        // hit.
        distance = 1e300;
        for (const PointTete& p : o.comme<FormeBezier>()->p)
            distance = std::min(distance, dist(rendu_.point_surface(p)));
        return distance < k_pres_extremite;
    }
    case type_logo:
    case type_rectangle: {
        // normalized() makes a negative width or height still give a hit box. The reported
        // distance is to the centre, but the hit is decided by containment in the widened box.
        const QRectF r = rendu_.rect_objet(k).normalized().adjusted(-k_marge_logo, -k_marge_logo, k_marge_logo, k_marge_logo);
        distance = dist(r.center());
        return r.contains(c);
    }
    default: return false;
    }
}

bool EditeurTete::is_debut(int k, double x_mm, double y_mm) const
{
    // Both the shape and the type must say line.
    const auto* t = doc_.objet(k).comme<FormeTrait>();
    if (!t || doc_.type(k) != type_trait)
        return false;
    const double e = echelle();
    const QPointF a = rendu_.point_surface(t->a);
    const QPointF b = rendu_.point_surface(t->b);
    const double d1 = get_distance_entre_2_points(x_mm * e, y_mm * e, a.x(), a.y());
    const double d2 = get_distance_entre_2_points(x_mm * e, y_mm * e, b.x(), b.y());
    // The start wins a tie. A false result means the end b is taken, even when the cursor is near
    // neither end.
    return d1 < k_pres_extremite && d1 <= d2;
}

int EditeurTete::get_numctrloncurseur(double x_mm, double y_mm) const
{
    // Walked from the back, so the object drawn last, the topmost, wins over nearer objects under
    // it; -1 when nothing is hit.
    const std::vector<int> ordre = doc_.ordre_dessin(false);
    for (auto it = ordre.rbegin(); it != ordre.rend(); ++it) {
        double d = 0;
        if (iscurseurin(*it, x_mm, y_mm, d))
            return *it;
    }
    return -1;
}

Qt::CursorShape EditeurTete::positcurseur(double x, double y) const
{
    // Without any logo there are no corners to resize, so the arrow is returned at once.
    bool logos = false;
    for (int i = 1; i <= doc_.indice_max() && !logos; ++i)
        logos = doc_.type(i) == type_logo;
    if (!logos)
        return Qt::ArrowCursor;
    const std::vector<int> ordre = doc_.ordre_dessin(false);
    for (auto it = ordre.rbegin(); it != ordre.rend(); ++it) {
        if (doc_.type(*it) != type_logo)
            continue;
        const QRectF r = rendu_.rect_objet(*it);
        const int coin = quelcoinlogo(x, y, r.x(), r.y(), r.width(), r.height());
        // Corners 1 and 3 lie on one diagonal and corners 2 and 4 on the other.
        if (coin == 1 || coin == 3)
            return Qt::SizeFDiagCursor;
        if (coin == 2 || coin == 4)
            return Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

// ---- handles --------------------------------------------------------------------------------

std::vector<QPointF> EditeurTete::points_poignees(int k) const
{
    const ObjetTete& o = doc_.objet(k);
    switch (doc_.type(k)) {
    // The handles are the two ends of a line, the centre of a circle, text or machine, every
    // control point of a curve, and the four corners of a logo or rectangle, in quelcoinlogo's
    // order.
    case type_trait: return {rendu_.point_surface(o.comme<FormeTrait>()->a), rendu_.point_surface(o.comme<FormeTrait>()->b)};
    case type_cercle:
    case type_texte:
    case type_mecanique: {
        double x = 0, y = 0;
        doc_.get_centre(k, x, y);
        return {rendu_.point_surface(x, y)};
    }
    case type_bezier: {
        std::vector<QPointF> r;
        for (const PointTete& p : o.comme<FormeBezier>()->p)
            r.push_back(rendu_.point_surface(p));
        return r;
    }
    case type_logo:
    case type_rectangle: {
        const QRectF r = rendu_.rect_objet(k);
        return {r.topLeft(), QPointF(r.right(), r.top()), r.bottomRight(), QPointF(r.left(), r.bottom())};
    }
    default: return {};
    }
}

void EditeurTete::placeholder(Surface& s, int k) const
{
    // change_marque draws the old mark's handles again before drawing the new ones; this mode is
    // set for that and the caller's mode is put back afterwards.
    const int mode = s.mode_dessin();
    s.fixe_mode_dessin(mode_non_xor);
    for (const QPointF& q : points_poignees(k))
        if (rendu_.point_dessinable(q))
            s.boite(q.x() - k_demi_poignee, q.y() - k_demi_poignee, q.x() + k_demi_poignee, q.y() + k_demi_poignee, 0, true);
    s.fixe_mode_dessin(mode);
}

void EditeurTete::change_marque(int k)
{
    // An unknown number becomes -1, the value meaning no mark.
    if (!doc_.existe(k))
        k = -1;
    // Without a surface, marque_ is left as it was.
    if (k == marque_ || !surface_)
        return;
    if (doc_.existe(marque_))
        placeholder(*surface_, marque_);
    if (k >= 1)
        placeholder(*surface_, k);
    marque_ = k;
}

void EditeurTete::fixe_selection(int k)
{
    if (!doc_.existe(k))
        k = -1;
    // Reselecting the same object keeps the undo copy, so that Escape still restores it.
    if (k != copie_objet_)
        copie_.clear();
    selection_ = k;
    change_marque(k);
    if (montre)
        montre();
}

void EditeurTete::redessine_tout()
{
    // Forgets the saved background, so the next drag draws it anew.
    fond_objet_ = -1;
    // What a full redraw settles in the document (z-orders, machine radii) is settled here,
    // before drawing: the renderer only reads.
    doc_.normalise();
    if (!surface_)
        return;
    surface_->fixe_mode_dessin(mode_copie);
    rendu_.Drawbastete(*surface_);
    rendu_.redessine_tous_objets(*surface_);
    // The full redraw left no handles on screen, so the mark is reset before change_marque draws
    // the selection's handles.
    marque_ = -1;
    if (!doc_.existe(selection_))
        selection_ = -1;
    change_marque(selection_);
    if (apres_redessin)
        apres_redessin();
    if (montre)
        montre();
}

void EditeurTete::modifie_objet(int k, const std::function<void()>& changement)
{
    if (!doc_.existe(k))
        return;
    // Once the copy is cleared, Escape no longer restores the position taken before this edit.
    copie_.clear();
    if (commence_edition)
        commence_edition();
    changement();
    if (termine_edition)
        termine_edition(QStringLiteral("Modifier l'objet"), -1);
    // Drawn again whole: a text (drawn smoothed over what lies below) cannot be erased by
    // drawing it a second time.
    redessine_tout();
}

// ---- moving ------------------------------------------------------------------------------------

void EditeurTete::commence_modification(int k)
{
    if (!surface_)
        return;
    QImage* image = surface_->image();
    if (!image)
        return;
    // The background is reused only for the same object on an image of unchanged size and format.
    if (fond_objet_ == k && fond_.size() == image->size() && fond_.format() == image->format())
        return;
    // Everything but the moving object, drawn once: each step shows the object over it.
    surface_->fixe_mode_dessin(mode_copie);
    rendu_.Drawbastete(*surface_);
    rendu_.redessine_tous_objets(*surface_, k);
    surface_->termine();
    fond_ = image->copy();
    fond_objet_ = k;
    // The saved background holds no handles.
    marque_ = -1;
}

void EditeurTete::montre_modification(int k)
{
    if (!surface_)
        return;
    QImage* image = surface_->image();
    if (image && fond_objet_ == k && fond_.size() == image->size() && fond_.format() == image->format()) {
        surface_->termine();
        // The byte copy relies on the size and format check just above, which makes both images
        // the same number of bytes.
        std::memcpy(image->bits(), fond_.constBits(), size_t(fond_.sizeInBytes()));
        marque_ = -1;
    }
    rendu_.dessine_objet(*surface_, k);
    // Handles are drawn again only when the moved object is the selected one.
    if (k == selection_)
        change_marque(k);
    if (montre)
        montre();
}

void EditeurTete::deplace_objet(int k, double dx, double dy)
{
    auto decale = [&](const QString& cx, const QString& cy) {
        // Each coordinate is read as a number and written back as text: an X of 10 nudged by -1
        // becomes texte_nombre(9). A line moves both ends, a curve its four points X0..X3, and
        // every other listed type its X and Y.
        doc_.fixe_carac(k, cx, texte_nombre(doc_.nombre_carac(k, cx) + dx));
        doc_.fixe_carac(k, cy, texte_nombre(doc_.nombre_carac(k, cy) + dy));
    };
    switch (doc_.type(k)) {
    case type_trait:
        decale(QStringLiteral("X"), QStringLiteral("Y"));
        decale(QStringLiteral("X1"), QStringLiteral("Y1"));
        break;
    case type_bezier:
        for (int i = 0; i < 4; ++i)
            decale(u'X' + QString::number(i), u'Y' + QString::number(i));
        break;
    case type_cercle:
    case type_texte:
    case type_rectangle:
    case type_mecanique:
    case type_logo: decale(QStringLiteral("X"), QStringLiteral("Y")); break;
    default: break;
    }
}

// Puts the grabbed point of object k at (X, Y), headstock millimetres.
void EditeurTete::Bouge_tonobjet(int k, double X, double Y)
{
    auto place = [&](const QString& cx, const QString& cy) {
        doc_.fixe_carac(k, cx, texte_nombre(X));
        doc_.fixe_carac(k, cy, texte_nombre(Y));
    };
    switch (doc_.type(k)) {
    case type_trait:
        if (extremite_ == 0)
            place(QStringLiteral("X"), QStringLiteral("Y"));
        else
            place(QStringLiteral("X1"), QStringLiteral("Y1"));
        break;
    // controle_ is the control point chosen when the button was pressed.
    case type_bezier: place(u'X' + QString::number(controle_), u'Y' + QString::number(controle_)); break;
    case type_logo: {
        // Corner 0 or 1 moves the logo; corners 2 to 4 resize it from the fixed X, Y, with 2
        // changing only w, 4 only h and 3 both. With X0=20 and the corner dragged to X=15, w
        // becomes the 1 mm minimum.
        if (coin_ <= 1) {
            place(QStringLiteral("X"), QStringLiteral("Y"));
            break;
        }
        const double x0 = doc_.nombre_carac(k, QStringLiteral("X")), y0 = doc_.nombre_carac(k, QStringLiteral("Y"));
        if (coin_ == 2 || coin_ == 3)
            doc_.fixe_carac(k, QStringLiteral("w"), texte_nombre(std::max(k_taille_min_logo, X - x0)));
        if (coin_ == 3 || coin_ == 4)
            doc_.fixe_carac(k, QStringLiteral("h"), texte_nombre(std::max(k_taille_min_logo, Y - y0)));
        break;
    }
    case type_cercle:
    case type_texte:
    case type_rectangle:
    case type_mecanique: place(QStringLiteral("X"), QStringLiteral("Y")); break;
    default: break;
    }
}

// ---- mouse -----------------------------------------------------------------------------------

void EditeurTete::souris_enfoncee(int bouton, int, double x, double y)
{
    const double e = echelle();
    // x and y are surface units, xmm and ymm millimetres, and X and Y headstock coordinates.
    const double xmm = x / e, ymm = y / e;
    const int k = get_numctrloncurseur(xmm, ymm);
    // The grab is cleared before the hit test, so a click on empty space leaves nothing grabbed.
    saisi_ = -1;
    deplace_ = false;
    if (k < 1)
        return;
    copie_.clear();
    const RepereTete& r = rendu_.repere();
    const double X = r.vers_tete_x(xmm), Y = r.vers_tete_y(ymm);
    extremite_ = controle_ = coin_ = 0;
    double px = 0, py = 0;
    switch (doc_.type(k)) {
    case type_trait:
        // The end nearer the cursor is taken, with the start preferred on a tie.
        extremite_ = is_debut(k, xmm, ymm) ? 0 : 1;
        px = doc_.nombre_carac(k, extremite_ == 0 ? QStringLiteral("X") : QStringLiteral("X1"));
        py = doc_.nombre_carac(k, extremite_ == 0 ? QStringLiteral("Y") : QStringLiteral("Y1"));
        break;
    case type_bezier: {
        double meilleure = 1e300;
        const auto& controles = doc_.objet(k).comme<FormeBezier>()->p;
        for (int i = 0; i < 4; ++i) {
            const QPointF p = rendu_.point_surface(controles[size_t(i)]);
            const double d = get_distance_entre_2_points(x, y, p.x(), p.y());
            if (d < meilleure) {
                meilleure = d;
                controle_ = i;
            }
        }
        px = doc_.nombre_carac(k, u'X' + QString::number(controle_));
        py = doc_.nombre_carac(k, u'Y' + QString::number(controle_));
        break;
    }
    case type_logo: {
        const QRectF rl = rendu_.rect_objet(k);
        coin_ = quelcoinlogo(x, y, rl.x(), rl.y(), rl.width(), rl.height());
        px = doc_.nombre_carac(k, QStringLiteral("X"));
        py = doc_.nombre_carac(k, QStringLiteral("Y"));
        // For a resizing corner the grabbed point is the corner itself, so that the corner, not X,
        // Y, follows the cursor.
        if (coin_ == 2 || coin_ == 3)
            px += doc_.nombre_carac(k, QStringLiteral("w"));
        if (coin_ == 3 || coin_ == 4)
            py += doc_.nombre_carac(k, QStringLiteral("h"));
        break;
    }
    default:
        px = doc_.nombre_carac(k, QStringLiteral("X"));
        py = doc_.nombre_carac(k, QStringLiteral("Y"));
        break;
    }
    // The offset keeps the object from jumping to the cursor: pressing at X=52 on a circle at 50
    // gives 2, and moving the cursor to 60 then puts the circle at 58.
    decalage_x_ = X - px;
    decalage_y_ = Y - py;
    saisi_ = k;
    if (selectionne)
        selectionne(k);
    // The right button selects and opens the object menu, but grabs nothing.
    if (bouton & 2) {
        saisi_ = -1;
        if (menu_objet)
            menu_objet(k, x, y);
    }
}

void EditeurTete::souris_deplacee(int bouton, int, double x, double y)
{
    // Without the left button held or an object grabbed, only the pointer shape is updated.
    if (!(bouton & 1) || saisi_ < 1) {
        if (pointeur)
            pointeur(positcurseur(x, y));
        return;
    }
    if (!doc_.existe(saisi_))
        return;
    const double e = echelle();
    const RepereTete& r = rendu_.repere();
    // The edit is opened only at the first step of a drag; deplace_ marks it as open.
    if (!deplace_ && commence_edition)
        commence_edition();
    commence_modification(saisi_);
    Bouge_tonobjet(saisi_, r.vers_tete_x(x / e) - decalage_x_, r.vers_tete_y(y / e) - decalage_y_);
    montre_modification(saisi_);
    deplace_ = true;
}

void EditeurTete::souris_relachee(int, int, double, double)
{
    // Only a press that moved something ends an undo step and redraws; a plain click records
    // nothing.
    const bool redessine = deplace_;
    deplace_ = false;
    saisi_ = -1;
    extremite_ = controle_ = coin_ = 0;
    decalage_x_ = decalage_y_ = 0;
    if (redessine) {
        if (termine_edition)
            termine_edition(QStringLiteral("Déplacer l'objet"), -1);
        redessine_tout();
    }
}

// ---- keyboard --------------------------------------------------------------------------------------

bool EditeurTete::touche_enfoncee(int touche, int shift)
{
    const int k = selection_;
    if (!doc_.existe(k))
        return false;
    double dx = 0, dy = 0;
    // Shift (bit 1) nudges by 10 headstock units per press, otherwise by 1.
    const double pas = (shift & 1) ? 10 : 1;
    switch (touche) {
    case Qt::Key_Left: dx = -pas; break;
    case Qt::Key_Right: dx = pas; break;
    case Qt::Key_Up: dy = -pas; break;
    case Qt::Key_Down: dy = pas; break;
    case Qt::Key_Escape:
        // Escape returns true even when there is nothing to restore.
        if (!copie_.isEmpty() && doc_.existe(copie_objet_)) {
            if (commence_edition)
                commence_edition();
            doc_.objets[size_t(copie_objet_)].fixe_caracteristiques(copie_);
            copie_.clear();
            if (termine_edition)
                termine_edition(QStringLiteral("Remettre l'objet en place"), -1);
            redessine_tout();
        }
        return true;
    case Qt::Key_Delete:
        copie_.clear();
        // Deletion itself is left to the supprime callback; the view is redrawn whether or not it
        // deletes.
        if (supprime)
            supprime(k);
        redessine_tout();
        return true;
    default: return false;
    }
    // The copy is taken at the first nudge only, so it holds the position from before the run of
    // moves.
    if (copie_.isEmpty()) {
        copie_ = doc_.objets[size_t(k)].Caracteristiques();
        copie_objet_ = k;
    }
    // A run of key presses opens one edit, which touche_relachee closes.
    if (!touche_deplacement_ && commence_edition)
        commence_edition();
    commence_modification(k);
    deplace_objet(k, dx, dy);
    montre_modification(k);
    touche_deplacement_ = true;
    return true;
}

void EditeurTete::touche_relachee(int, int)
{
    // Releasing a key that nudged nothing records nothing.
    if (!touche_deplacement_)
        return;
    touche_deplacement_ = false;
    // The nudges of one object in a row are one step of undo.
    if (termine_edition)
        termine_edition(QStringLiteral("Déplacer l'objet au clavier"), k_fusion_fleches + std::max(0, selection_));
    // The undo copy stays until another object is chosen or edited, so that Escape can
    // still restore the position the moves started from.
    redessine_tout();
}

} // namespace kvn

// Direct editing of the headstock drawing: picking the topmost object under the cursor,
// handles on the selected object, dragging objects and their handles, arrow-key moves with
// their undo, and deleting with the keyboard. Positions come in surface units.
#pragma once
#include "objets_tete.h"
#include "rendu_tete.h"
#include <QImage>
#include <functional>

namespace kvn {

class EditeurTete {
public:
    EditeurTete(DocumentTete& doc, RenduTete& rendu) : doc_(doc), rendu_(rendu) {}

    // What the screen provides.
    std::function<void(int)> selectionne;                    // make object k the list's selected entry
    std::function<void(int, double, double)> menu_objet;     // right click on object k (surface position)
    std::function<void(int)> supprime;                       // delete object k as "Supprimer l'objet"
    std::function<void()> apres_redessin;                    // refresh of the property panel
    std::function<void()> montre;                            // show what was drawn
    std::function<void(Qt::CursorShape)> pointeur;           // pointer shape over the area
    // An edit of the document begins (before its first change) and ends (named for undo;
    // edits with the same merge number >= 0 in a row make one step, -1 merges nothing).
    std::function<void()> commence_edition;
    std::function<void(const QString&, int)> termine_edition;

    void fixe_surface(Surface* s) { surface_ = s; }
    Surface* surface() const { return surface_; }

    // --- selection and full redraw -------------------------------------------------------------
    int selection() const { return selection_; }
    // The list's selected entry changed: the handles follow (the undo copy is dropped when
    // another object is chosen).
    void fixe_selection(int k);
    int marque() const { return marque_; }
    // "Redessiner": base, every object, the handles of the selected object.
    void redessine_tout();
    // A property change of object k: erase it, change it, draw it again.
    void modifie_objet(int k, const std::function<void()>& changement);
    // Forgets the drawing kept while an object moves (after the area changed size).
    void oublie_fond() { fond_objet_ = -1; }

    // --- picking ------------------------------------------------------------------------------
    // Index of the topmost object under the cursor (mm from the area's top-left), or -1.
    int get_numctrloncurseur(double x_mm, double y_mm) const;
    bool iscurseurin(int k, double x_mm, double y_mm, double& distance) const;
    bool is_debut(int k, double x_mm, double y_mm) const;
    // Corner 1 (X, Y), 2 (X + w, Y), 3 (X + w, Y + h), 4 (X, Y + h) within 100 units, or 0.
    static int quelcoinlogo(double x, double y, double X, double Y, double w, double h);
    static double get_distance_entre_2_points(double x1, double y1, double x2, double y2);
    // The pointer for what lies under the cursor (surface units).
    Qt::CursorShape positcurseur(double x, double y) const;

    // --- handles ----------------------------------------------------------------------------------
    // Draws the handles of object k in not-xor (drawing them again erases them).
    void placeholder(Surface& s, int k) const;
    std::vector<QPointF> points_poignees(int k) const;

    // --- moves ----------------------------------------------------------------------------------------
    // Moves every point of object k by (dx, dy) millimetres.
    void deplace_objet(int k, double dx, double dy);

    // --- events (surface units; buttons 1 left, 2 right; shift 1) ---------------------------------------
    void souris_enfoncee(int bouton, int shift, double x, double y);
    void souris_deplacee(int bouton, int shift, double x, double y);
    void souris_relachee(int bouton, int shift, double x, double y);
    // Qt key codes. True when the key was used.
    bool touche_enfoncee(int touche, int shift);
    void touche_relachee(int touche, int shift);

    const QString& copie_annulation() const { return copie_; }
    void oublie_annulation() { copie_.clear(); }
    int objet_saisi() const { return saisi_; }

private:
    void change_marque(int k);
    void commence_modification(int k);
    void montre_modification(int k);
    void Bouge_tonobjet(int k, double X, double Y);
    double echelle() const { return rendu_.repere().echelle > 0 ? rendu_.repere().echelle : 50; }

    DocumentTete& doc_;
    RenduTete& rendu_;
    Surface* surface_ = nullptr;
    int selection_ = -1;
    int marque_ = -1;
    // Drag state.
    int saisi_ = -1;
    bool deplace_ = false;
    int extremite_ = 0;      // line: 0 first end, 1 second end
    int controle_ = 0;       // Bézier: control point 0..3
    int coin_ = 0;           // logo: corner 0 (inside) to 4
    double decalage_x_ = 0, decalage_y_ = 0;   // cursor minus grabbed point, mm
    // The drawing of everything but the moving object, shown under it at each step.
    QImage fond_;
    int fond_objet_ = -1;
    // Keyboard undo.
    QString copie_;
    int copie_objet_ = -1;
    bool touche_deplacement_ = false;
};

} // namespace kvn

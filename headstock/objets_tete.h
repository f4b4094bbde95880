// The headstock document: its parameters, the table of drawing objects (slot 0 unused,
// objects 1..n), the key=value record of characteristics that each object carries, and the
// operations that add, read, change, delete and order objects.
#pragma once
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <variant>
#include <vector>

namespace kvn {

enum TypeObjetTete : int {
    type_trait = 1,
    type_cercle = 3,
    type_texte = 6,
    type_rectangle = 7,
    type_mecanique = 8,
    type_bezier = 9,
    type_logo = 10,
};

// The most objects a document holds (a file announcing more is read up to this count).
inline constexpr int k_objets_max = 10000;
// The longest characteristics record kept (a longer one comes from a damaged file).
inline constexpr int k_caracteristiques_max = 32768;


// --- the characteristics record ----------------------------------------------------------
// The value of the first pair whose key matches (case-insensitive), or "". The first empty
// field ends the record; a value ends at a second "=".
QString get_carac(const QString& caracteristiques, const QString& cle);
// Replaces the value of the first matching pair (every kept pair then ends with ";"), or
// appends "cle=valeur" to the record.
void set_carac(QString& caracteristiques, const QString& cle, const QString& valeur);
// A text made safe for the record: every ";" and "=" (and line break) becomes a blank.
QString texte_sur(const QString& texte);

// Numbers read from records or files, kept finite and within bounds.
double nombre_sur(const QString& texte, double limite = 1e12);
int entier_sur(double valeur, int mini, int maxi, int defaut);
bool vrai_sur(const QString& texte);   // "True", "Vrai" or a number other than 0
int couleur_sur(const QString& texte); // 24-bit RGB, 0 when not a number

// The origin and scale of the latest drawing of the base: surface units (twips) per
// millimetre, the middle of the nut line, and the surface's size.
struct RepereTete {
    double echelle = 50;
    double ox = 0, oy = 0;
    double W = 0, H = 0;
    // Millimetres from the surface's top-left corner to headstock coordinates and back.
    double vers_tete_x(double mm) const { return mm - ox / echelle; }
    double vers_tete_y(double mm) const { return mm - oy / echelle; }
    double surface_x(double X) const { return (X + ox / echelle) * echelle; }
    double surface_y(double Y) const { return (Y + oy / echelle) * echelle; }
};

// ---- the typed record -------------------------------------------------------------------
// A headstock point in millimetres (origin in the middle of the nut line, Y downwards).
struct PointTete {
    double x = 0, y = 0;
    bool operator==(const PointTete&) const = default;
};

// The fields each kind draws and edits with, read from its characteristics.
struct FormeTrait {
    PointTete a, b;   // "X", "Y" and "X1", "Y1"
};
struct FormeCercle {
    PointTete centre;
    double rayon = 0;
    double angle_deb = 0, angle_fin = 0;   // degrees clockwise from straight up
};
struct FormeTexte {
    PointTete point;   // top-left corner of the text
    QString txt;
    QString fonte;     // "" : Arial
    double fntsize = 0;
    bool gras = false;
};
struct FormeRectangle {
    PointTete coin;
    double largeur = 0, hauteur = 0;   // "Width", "Height"
};
struct FormeMecanique {
    PointTete poste;
    double rayon = 0;
    double numcorde = 0;
    int orientation = 1;   // 0 "Gauche", 1 "Auto", 2 "Droite"
};
struct FormeBezier {
    std::array<PointTete, 4> p;
    int segments = 100;    // "Steps" (0 or missing: 100)
};
struct FormeLogo {
    PointTete coin;
    double w = 0, h = 0;
    QString fic;
};
struct FormeInconnue {};
using FormeTete = std::variant<FormeInconnue, FormeTrait, FormeCercle, FormeTexte, FormeRectangle, FormeMecanique,
                               FormeBezier, FormeLogo>;

// One object of the table: its kind, its typed fields, and its characteristics record as the
// file holds it. The record is the object's form at the file's edge: every change goes through
// set_carac, so keys the program does not know, their order and their spelling are written
// back exactly as read, and the typed fields are read again from it.
class ObjetTete {
public:
    ObjetTete() = default;
    ObjetTete(int type, QString caracteristiques, bool actif = false);

    int Type() const { return type_; }
    bool Actif = false;
    const QString& Caracteristiques() const { return texte_; }
    void fixe_caracteristiques(const QString& texte);
    // The text routines at the edge.
    QString carac(const QString& cle) const { return get_carac(texte_, cle); }
    void fixe_carac(const QString& cle, const QString& valeur);

    // --- typed fields --------------------------------------------------------------------------
    const FormeTete& forme() const { return forme_; }
    template <class F>
    const F* comme() const { return std::get_if<F>(&forme_); }
    int couleur() const { return couleur_; }          // "Couleur", 24-bit RGB
    double etrait() const { return etrait_; }         // "ETrait" as stored (0 when missing)
    bool symetrie() const { return symetrie_; }       // "Symetrie"
    bool a_zorder() const { return a_zo_; }           // "Zo" present
    double zorder() const { return zo_; }             // "Zo" (0 when missing)

    bool operator==(const ObjetTete& o) const { return type_ == o.type_ && Actif == o.Actif && texte_ == o.texte_; }

private:
    void analyse();

    int type_ = 0;
    QString texte_;
    FormeTete forme_;
    int couleur_ = 0;
    double etrait_ = 0;
    bool symetrie_ = false;
    bool a_zo_ = false;
    double zo_ = 0;
};

// Scales accepted for the screen: above 0 and at most this many units per millimetre.
inline constexpr double k_echelle_max = 100000.0;
// The scale of a field's text, or 0 when the text is not a usable scale.
double echelle_valide(const QString& texte);

class DocumentTete {
public:
    // Parameters held as the text of their fields (the count as a number).
    QString marge = QStringLiteral("3");
    int nbcordes = 6;
    QString ecartement = QStringLiteral("8");
    QString echelle_texte = QStringLiteral("50");

    double marge_mm() const { return nombre_sur(marge); }
    double ecartement_mm() const { return nombre_sur(ecartement); }
    // The screen scale (the last usable value typed).
    double echelle() const;
    void fixe_echelle(const QString& texte);   // ignored when not usable

    std::vector<ObjetTete> objets;   // empty, or slot 0 + objects 1..n

    int indice_max() const { return int(objets.size()) - 1; }   // -1 when empty
    int nombre() const { return objets.empty() ? 0 : int(objets.size()) - 1; }
    bool existe(int k) const { return k >= 1 && k < int(objets.size()); }
    int type(int k) const { return existe(k) ? objets[size_t(k)].Type() : 0; }
    // Object k (slot 0 included); an empty object outside the table.
    const ObjetTete& objet(int k) const;
    QString carac(int k, const QString& cle) const;
    void fixe_carac(int k, const QString& cle, const QString& valeur);
    double nombre_carac(int k, const QString& cle, double limite = 1e12) const
    {
        return nombre_sur(carac(k, cle), limite);
    }
    void vide() { objets.clear(); }

    // --- readers and writers ---------------------------------------------------------------
    bool get_centre(int k, double& x, double& y) const;
    void modifie_centre(int k, double x, double y);
    double get_rayon(int k) const;
    void modifie_rayon(int k, double rayon);
    bool get_angles_cercle(int k, QString& debut, QString& fin) const;
    void modifie_angles_cercle(int k, const double* debut, const double* fin);
    int get_symetrie(int k) const;
    void modifie_symetrie(int k, int valeur);
    int get_epaisseurtrait(int k) const;
    void modifie_EpaisseurTrait(int k, int largeur);
    QString get_couleur(int k) const;
    void modifie_couleur(int k, int couleur);
    QString get_orientation(int k) const;
    QString get_Zorder(int k) const;

    // --- adding (positions in mm from the top-left corner of the surface drawn with `r`) ------
    int ajoute_mecanique(const RepereTete& r, double x, double y, double rayon, int couleur, const QString& cote,
                         int numcorde);
    int ajoute_cercle(const RepereTete& r, double x, double y, double rayon, int couleur, double debut, double fin,
                      int symetrie);
    int ajoute_Trait(const RepereTete& r, double x, double y, double x1, double y1, int couleur, int symetrie);
    int ajoute_Bezier(const RepereTete& r, int couleur, int symetrie, int segments,
                      const std::array<QPoint, 4>& controles);
    int ajoute_texte(const RepereTete& r, const QString& texte, const QString& fonte, double taille_points, bool gras,
                     double x, double y, int couleur, int orientation);
    int ajoute_logo(const RepereTete& r, const QString& fichier, double x, double y, double largeur, double hauteur);
    // Appends a record; returns its index, or -1 when the table is full.
    int ajoute_objet(int type, const QString& caracteristiques);

    // --- deleting, z-order ---------------------------------------------------------------------
    void Supprimerobjet(int k);
    int Find_Max_Zorder();
    void modifie_zorder(int k, int z);
    void premier_plan(int k);
    void arriere_plan(int k);
    // Gives every slot without "Zo" its own index.
    void complete_zorder();
    // What a full redraw of the screen settles in the document before drawing: every slot
    // gets its z-order, a tuning machine without radius gets 7 mm. Drawing itself never
    // changes the document.
    void normalise();
    // The z-order an object is drawn with: its "Zo", or its index when it has none.
    double zorder_effectif(int k) const;
    // The drawing order: indices sorted on their "Zo" keys (slot 0 included when avec_zero).
    std::vector<int> ordre_dessin(bool avec_zero = true) const;

    // --- names in the object list ----------------------------------------------------------------
    QString nom_liste(int k, bool reconstruite) const;
};

// The size factor stored in "fntsize" for a text drawn at `points` at the scale `echelle`.
double fntsize_pour_points(double points, double echelle);

// Lays out the tuning machines for doc.nbcordes strings as requested by `cordes`. When
// machines must go, `confirme` is asked (false: nothing changes and the result is false).
bool creermecaniques(DocumentTete& doc, int cordes, const std::function<bool()>& confirme);
// The question asked before machines disappear.
QString question_moins_de_cordes();

} // namespace kvn

// Geometry of the tracing printouts as plain numbers: the full-size tiles and their order,
// the half-centimetre grid of a full-size sheet, the centimetre grid of the single sheet,
// and the fit of a picture on a page. Nothing here draws.
#pragma once
#include <QString>
#include <vector>

namespace kvn {

// Picture twips per pixel of the picture (the screen's ratio).
inline constexpr double k_twips_image = 15.0;
// A zone asking for more sheets than this is confirmed first; one asking for more than
// k_feuilles_maxi is refused.
inline constexpr double k_feuilles_a_confirmer = 500;
inline constexpr double k_feuilles_maxi = 10000;

// A print job's page, in twips: the printable area's corner on the sheet, its size, and the
// whole sheet's size.
struct MesurePage {
    double gauche = 0, haut = 0;     // the printable area's corner on the sheet
    double largeur_imprimable = 0, hauteur_imprimable = 0;
    double largeur_papier = 0, hauteur_papier = 0;
};

// The zone to print, ordered (left <= right, top <= bottom), in picture twips.
struct ZoneImpression {
    double gauche = 0, haut = 0, droite = 0, bas = 0;
    double largeur() const { return droite - gauche; }
    double hauteur() const { return bas - haut; }
    // Something to print: finite corners and a width and height above 0.
    bool utile() const;
};
ZoneImpression ordonne_zone(double x1, double y1, double x2, double y2);

// The tile geometry of one full-size printing.
struct GeometrieTuiles {
    double ppcm = 0;                       // picture twips per real centimetre
    double rectifx = 1, rectify = 1;       // factor pair in force
    double sw = 0, sh = 0;                 // printable width and height, cm
    double largeur_imprimable = 0, hauteur_imprimable = 0;   // page twips
    double largeur_papier = 0, hauteur_papier = 0;           // page twips, the whole sheet
    double largeur_tuile = 0, hauteur_tuile = 0;             // picture twips
    double pas_x = 0, pas_y = 0;                             // picture twips
};

// Tile = factor × printable size, stretched over the whole sheet (paper size) from the
// printable area's corner, so a factor of paper size ÷ printable size prints at true size.
// Step = factor × (printable size − 2 cm), but never more than the part of a tile that
// lands on the printable area, so that neighbouring sheets never leave a strip unprinted.
GeometrieTuiles calcule_tuiles(double echelle_cm, double rectifx, double rectify, double largeur_imprimable,
                               double hauteur_imprimable, double largeur_papier, double hauteur_papier);

// "" when the tiles can be printed; otherwise the reason, in French (the steps must be
// positive: a calibrated scale, factors above 0, a printable area above 2 cm).
QString verifie_tuiles(const GeometrieTuiles& g);

// The number of starts debut + k × pas (k >= 0) below fin: the ceiling of (fin − debut) ÷ pas,
// 0 when fin <= debut. As a double, since a bad zone may ask for an absurd number.
double nombre_pas(double debut, double fin, double pas);
double nombre_feuilles(const ZoneImpression& z, const GeometrieTuiles& g);

struct OrigineFeuille {
    double x = 0, y = 0;       // top-left corner of the tile, picture twips
    int colonne = 0, rangee = 0;
};
// The sheets in print order: down each column first, columns left to right. Empty when the
// zone is not useful or the count is above k_feuilles_maxi.
std::vector<OrigineFeuille> origines_feuilles(const ZoneImpression& z, const GeometrieTuiles& g);

// One grid line of a sheet.
struct LigneGrille {
    double position = 0;   // on the sheet, page twips
    double objet = 0;      // the same line where it lies on the object (picture twips, object units)
    double valeur = 0;     // centimetres from the document's centre
    int largeur = 1;       // pen width in printer pixels
    bool etiquette = false;// a whole value carries a label
};

// Pen widths of the grids, in printer pixels.
int get_width2(double valeur);   // full-size sheet: 6 on whole centimetres, else 1
int get_width(double valeur);    // single sheet: 6 on multiples of 10, 3 of 5, else 1

// The half-centimetre lines of one direction of a full-size sheet. Values start at
// valeur_depart (−100 across, −200 down) at position_depart (the centre minus that many
// centimetres); a line exists where debut_tuile < u < debut_tuile + taille_tuile and
// u < limite (the zone's far edge plus a tile), and lands at taille_feuille × (u − debut) ÷ taille.
std::vector<LigneGrille> lignes_echelle1(double centre, double valeur_depart, double ppcm, double debut_tuile,
                                         double taille_tuile, double limite, double taille_feuille);

// The centimetre lines of one direction of the single sheet: values −200 to 100 at
// centre + valeur × ppcm (sheet twips), before the page's fitting tests.
std::vector<LigneGrille> lignes_une_page(double centre, double ppcm);

// The ratio that fits a picture into a surface keeping its proportions, with the fitted size.
struct Ajustement {
    double rapport = 0, largeur = 0, hauteur = 0;
};
Ajustement get_echelle(double largeur_surface, double hauteur_surface, double largeur_image, double hauteur_image);

} // namespace kvn

// Drawing a headstock document on a surface (the screen's image or the printer page): the
// base of the headstock, then every object in z-order, in the not-xor pen mode on screen.
#pragma once
#include "objets_tete.h"
#include "surface.h"
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <map>
#include <memory>

namespace kvn {

// Background of the screen's drawing area.
inline constexpr int k_fond_tete = 0xC0C0C0;
// Largest picture accepted as a logo (pixels).
inline constexpr qint64 k_pixels_logo_max = 64ll * 1024 * 1024;
// Largest text drawn, in points (a larger size leaves the surface's font size).
inline constexpr double k_points_texte_max = 1000.0;

// The mask of a picture: white where the pixel has the transparent colour (or no opacity),
// black elsewhere.
QImage masque_transparent(const QImage& source, int transparente);
// Copies the source rectangle (pixels) stretched onto the destination rectangle (surface
// units), leaving the destination unchanged where the source has the transparent colour.
// Returns false and draws nothing when there is nothing to copy.
bool copie_transparente(Surface& destination, const QRectF& rect_destination, const QImage& source,
                        const QRect& rect_source, int transparente, const QImage* masque = nullptr);

// The pictures of the logos, read once per file (again when the file changes).
class CacheLogos {
public:
    struct Logo {
        QImage image;       // RGB32
        QImage masque;      // white where transparent
        QImage detouree;    // ARGB32 with the transparent pixels clear, for the printer
        int transparente = 0;
    };
    // The picture of a stored path, or nullptr when it cannot be read.
    const Logo* logo(const QString& fichier);
    // The file a stored path designates: the path itself, or else a file of the same name in
    // the data folder (paths stored on another computer). "" when neither exists.
    static QString trouve_fichier(const QString& fichier);
    // The natural size of a picture file in pixels (invalid when it cannot be a logo).
    static QSize taille_image(const QString& chemin);
    // Reads a picture with the size limit of logos.
    static QImage lit_image(const QString& chemin);
    void vide() { entrees_.clear(); }

private:
    struct Entree {
        QDateTime modifie;
        qint64 taille = -1;
        std::shared_ptr<Logo> logo;   // null: unreadable
    };
    std::map<QString, Entree> entrees_;
};

// Draws a document without ever changing it. The origin and scale of the latest drawing of
// the base are the renderer's own state (each surface has its own renderer).
class RenduTete {
public:
    explicit RenduTete(const DocumentTete& doc) : doc_(doc), logos_(&propres_) {}
    // A renderer that shares the pictures of another (the printer's, beside the screen's).
    RenduTete(const DocumentTete& doc, CacheLogos& logos) : doc_(doc), logos_(&logos) {}
    RenduTete(const RenduTete&) = delete;
    RenduTete& operator=(const RenduTete&) = delete;

    const DocumentTete& document() const { return doc_; }
    CacheLogos& logos() { return *logos_; }
    const RepereTete& repere() const { return repere_; }
    void fixe_repere(const RepereTete& r) { repere_ = r; }

    // Clears the surface, sets the origin and draws the base.
    void Drawbastete(Surface& s, double echelle);
    void Drawbastete(Surface& s) { Drawbastete(s, doc_.echelle()); }
    // Every object in z-order (all but `sauf`).
    void redessine_tous_objets(Surface& s, int sauf = -1);
    void dessine_objet(Surface& s, int k);
    void draw_mecaniques(Surface& s, int numcorde = -1, int index = -1);
    void draw_bezier(Surface& s, int k);
    void draw_texte(Surface& s, int k);
    void draw_logo(Surface& s, int k);
    void draw_rectangle(Surface& s, int k);

    // --- geometry in surface units, shared with editing ---------------------------------------
    QPointF point_surface(double X, double Y) const;
    QPointF point_surface(const PointTete& p) const { return point_surface(p.x, p.y); }
    double x_corde(double numcorde) const;     // x of a string at the nut
    double largeur_touche() const;             // fingerboard width at the nut
    // The body of a tuning machine: its circle (a zero or missing radius is read as 7 mm).
    bool corps_mecanique(int k, QPointF& centre, double& rayon) const;
    // The rectangle of a logo or rectangle object (top-left at "X", "Y").
    QRectF rect_objet(int k) const;
    // Whether a point can be drawn (finite and not absurdly far from the surface).
    bool point_dessinable(const QPointF& p) const;

private:
    int couleur_trait_objet(const Surface& s, int couleur) const;
    void ligne_bornee(Surface& s, double x1, double y1, double x2, double y2, int couleur);
    void draw_trait(Surface& s, int k);
    void draw_cercle(Surface& s, int k);
    void trace_courbe(Surface& s, const std::array<QPointF, 4>& p, int segments, int couleur);

    const DocumentTete& doc_;
    CacheLogos propres_;
    CacheLogos* logos_;
    RepereTete repere_;
};

// The printer's scale: twips per millimetre, so that 1 mm on paper is 1 mm of the headstock.
inline constexpr double k_echelle_imprimante = 1440.0 / 2.54 / 10.0;

} // namespace kvn

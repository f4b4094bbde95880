// A drawing at 1:1 in millimetres, made of layers of simple entities, written as SVG or as
// DXF (R12 ASCII) for drawing programs and CNC software. Coordinates have y pointing down,
// like the screen; the DXF writer turns them to the y-up convention of CAD programs.
#pragma once
#include "sauvegarde.h"
#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

namespace kvn {

struct EntiteVectorielle {
    enum class Sorte { ligne, polyligne, cercle, arc, bezier, texte, image } sorte = Sorte::ligne;
    std::vector<QPointF> points;   // ligne: 2; polyligne: n; bezier: 4; texte/image: 1 (top-left)
    QPointF centre;                // cercle, arc
    double rayon = 0;
    double debut = 0, fin = 0;     // arc: degrees, counter-clockwise as seen on the drawing, from 3 o'clock
    QString texte;
    double hauteur = 0;            // texte: cap height in mm; image: height in mm
    double taille_police = 0;      // texte: font size (em) in mm when known, else from hauteur
    double largeur = 0;            // image: width in mm
    QImage picture;
    bool fermee = false;           // polyligne
};

struct CalqueVectoriel {
    QString nom;                   // French layer / group name
    int couleur = 7;               // DXF colour index (7 black/white)
    std::vector<EntiteVectorielle> entites;
};

struct DessinVectoriel {
    QString titre;
    QStringList commentaires;      // written at the head of the file
    std::vector<CalqueVectoriel> calques;

    CalqueVectoriel& calque(const QString& nom, int couleur = 7);
    void ligne(const QString& calque, QPointF a, QPointF b);
    void polyligne(const QString& calque, std::vector<QPointF> points, bool fermee = false);
    void cercle(const QString& calque, QPointF centre, double rayon);
    void arc(const QString& calque, QPointF centre, double rayon, double debut_deg, double fin_deg);
    void bezier(const QString& calque, QPointF p0, QPointF p1, QPointF p2, QPointF p3);
    void texte(const QString& calque, QPointF position, const QString& t, double hauteur, double taille_police = 0);
    void image(const QString& calque, QPointF coin, double largeur, double hauteur, const QImage& im);
    // The bounding box of every entity, in mm.
    QRectF limites() const;
};

QByteArray vers_svg(const DessinVectoriel& d);
QByteArray vers_dxf(const DessinVectoriel& d);   // images are left out (said in the header comment)
ResultatSauvegarde ecrit_svg(const QString& chemin, const DessinVectoriel& d);
ResultatSauvegarde ecrit_dxf(const QString& chemin, const DessinVectoriel& d);

// Points of a cubic Bézier curve, for the DXF polyline (n segments).
std::vector<QPointF> echantillonne_bezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int n);

}

// A synthetic photo of a flat drawing taken by a pinhole camera tilted away from the
// drawing's normal: what a hand-held photo of an instrument lying on a bench looks like.
// Drawing coordinates are centimetres, x to the right and y downwards.
#pragma once
#include <QImage>
#include <QPointF>
#include <cmath>
#include <functional>

namespace aide {

struct CameraInclinee {
    int largeur = 1600, hauteur = 1200;   // photo, pixels
    double focale = 1300;                 // pixels
    double distance = 70;                 // cm, from the camera to the aimed point
    double inclinaison_deg = 35;
    QPointF vise{15, 20};                 // aimed point of the drawing (cm)

    // Camera centre and axes in plane coordinates (X, Y, Z) = (x, -y, 0) for a drawing point.
    struct V {
        double x, y, z;
        V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
        V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
        V operator*(double k) const { return {x * k, y * k, z * k}; }
        double operator*(const V& o) const { return x * o.x + y * o.y + z * o.z; }
    };
    V centre() const
    {
        const double t = inclinaison_deg * M_PI / 180;
        return {vise.x(), -vise.y() - distance * std::sin(t), distance * std::cos(t)};
    }
    V axe() const
    {
        const double t = inclinaison_deg * M_PI / 180;
        return {0, std::sin(t), -std::cos(t)};
    }
    V droite() const { return {1, 0, 0}; }
    V bas() const
    {
        const double t = inclinaison_deg * M_PI / 180;
        return {0, -std::cos(t), -std::sin(t)};
    }

    // Where a drawing point shows in the photo (pixels, 0 at the photo's top-left corner).
    QPointF projette(QPointF p) const
    {
        const V v = V{p.x(), -p.y(), 0} - centre();
        const double z = v * axe();
        return {focale * (v * droite()) / z + largeur / 2.0, focale * (v * bas()) / z + hauteur / 2.0};
    }
    // The drawing point seen at a photo position.
    QPointF sur_le_dessin(double px, double py) const
    {
        const V d = axe() * focale + droite() * (px - largeur / 2.0) + bas() * (py - hauteur / 2.0);
        const V c = centre();
        const double t = -c.z / d.z;
        const V p = c + d * t;
        return {p.x, -p.y};
    }
    // The photo of a drawing given as its grey level at each point (0 black .. 255 white),
    // each pixel the mean of n × n rays.
    QImage photographie(const std::function<int(QPointF)>& gris, int n = 3) const
    {
        QImage im(largeur, hauteur, QImage::Format_RGB32);
        for (int y = 0; y < hauteur; ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(im.scanLine(y));
            for (int x = 0; x < largeur; ++x) {
                int somme = 0;
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < n; ++i)
                        somme += gris(sur_le_dessin(x + (i + 0.5) / n, y + (j + 0.5) / n));
                const int g = somme / (n * n);
                ligne[x] = qRgb(g, g, g);
            }
        }
        return im;
    }
};

} // namespace aide

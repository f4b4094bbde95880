// The duplication view on a 6000 × 4000 photograph: opening and fitting, full redraw of the
// visible frame at any zoom with 200 vectors, a scroll step, and the peak memory.
#include "image_duplication.h"
#include "rendu_vue.h"
#include "surface.h"
#include "vue.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace kvn::duplication;

namespace {

// Source picture size in pixels. Wherever a frame size goes to GeometrieVue or the Surface it is
// multiplied by 15, the factor the vector coordinates below also use.
constexpr int k_largeur = 6000, k_hauteur = 4000;
constexpr int k_cadre_l = 1200, k_cadre_h = 800;   // the frame, in pixels

// A photograph-like picture (gradients, strokes, noise), written once as JPEG.
const QString& photo()
{
    // Built once per process. A file already under that name in the temporary folder is reused
    // without being regenerated.
    static const QString chemin = [] {
        const QString c = QDir::temp().filePath(QStringLiteral("kvn_bench_duplication.jpg"));
        if (!QFile::exists(c)) {
            QImage im(k_largeur, k_hauteur, QImage::Format_RGB32);
            // Fixed seed: the same picture each time it is generated.
            QRandomGenerator g(7);
            for (int y = 0; y < k_hauteur; ++y) {
                auto* ligne = reinterpret_cast<QRgb*>(im.scanLine(y));
                for (int x = 0; x < k_largeur; ++x) {
                    const int bruit = int(g.bounded(24));
                    // Noise of 0 to 23 is added to channels that ramp with x and y, masked to
                    // 0–255 so the ramps wrap around.
                    ligne[x] = qRgb((x / 24 + bruit) & 0xFF, (y / 16 + bruit) & 0xFF, ((x + y) / 40) & 0xFF);
                }
            }
            QPainter p(&im);
            p.setPen(QPen(Qt::black, 9));
            // Sixty concentric ellipses with growing radii around the centre, giving hard black
            // edges across the picture.
            for (int i = 0; i < 60; ++i)
                p.drawEllipse(QPointF(3000, 2000), 60.0 * i, 40.0 * i);
            p.end();
            im.save(c, "jpg", 90);
        }
        return c;
    }();
    return chemin;
}

document_duplication document_charge()
{
    document_duplication d;
    d.image = charge_image(photo()).image;
    d.echelle_cm = 567;
    // Fixed seed, so the 200 vectors are the same in every run.
    QRandomGenerator g(11);
    for (int i = 0; i < 200; ++i) {
        // Starts lie inside the picture in scaled units (0 to 89999 across). Ends lie within
        // −10000 to +9999 of the start, so some vectors leave the picture.
        const float x = float(g.bounded(k_largeur * 15)), y = float(g.bounded(k_hauteur * 15));
        d.ajoute_vecteur(x, y, x + float(g.bounded(20000)) - 10000, y + float(g.bounded(20000)) - 10000, 2);
    }
    return d;
}

// The visible part at the current geometry, as the screen's view places it.
void place(kvn::Surface& s, const GeometrieVue& g)
{
    const QRectF v = g.partie_visible();
    // Maps the frame's pixels onto a rectangle starting at the visible part's top-left, with the
    // frame's size in the same units.
    s.fixe_echelle(v.left(), v.top(), v.left() + k_cadre_l * 15.0, v.top() + k_cadre_h * 15.0);
}

long memoire_kb(const char* cle)
{
    // Reads "key value" pairs from the Linux status file. Without the file or the key, 0 is
    // returned.
    std::ifstream f("/proc/self/status");
    std::string mot;
    while (f >> mot)
        if (mot == cle) {
            long v = 0;
            f >> v;
            return v;
        }
    return 0;
}

void remet_pic_memoire()
{
    // Writing 5 to clear_refs resets the peak resident size (VmHWM) to the current one on Linux.
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

} // namespace

static void BM_ouverture_et_ajustement(benchmark::State& etat)
{
    // The picture is generated before timing, so no iteration includes its creation.
    photo();
    QImage vue(k_cadre_l, k_cadre_h, QImage::Format_RGB32);
    for (auto _ : etat) {
        document_duplication d;
        // Each iteration loads and decodes the JPEG again, so decoding is part of the measured
        // time.
        d.image = charge_image(photo()).image;
        GeometrieVue g;
        g.fixe_cadre(k_cadre_l * 15.0, k_cadre_h * 15.0);
        g.fixe_image(d.largeur_twips(), d.hauteur_twips());
        g.initdessin();
        kvn::Surface s(&vue);
        place(s, g);
        redessine_vue(s, d, g.zoom(), false, nullptr);
        s.termine();
        benchmark::DoNotOptimize(vue.bits());
    }
}
BENCHMARK(BM_ouverture_et_ajustement)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_redessin_complet(benchmark::State& etat)
{
    static const document_duplication d = document_charge();
    // The argument is a percentage: Arg(400) gives zoom 4.0.
    const float zoom = float(etat.range(0)) / 100;
    GeometrieVue g;
    g.fixe_cadre(k_cadre_l * 15.0, k_cadre_h * 15.0);
    g.fixe_image(d.largeur_twips(), d.hauteur_twips());
    g.fixe_zoom(zoom);
    g.Picture1_Posit();
    // Both bars go to half their maximum before the frame is placed.
    g.defile_horizontal(g.HScroll1().maximum / 2);
    g.defile_vertical(g.VScroll1().maximum / 2);
    QImage vue(k_cadre_l, k_cadre_h, QImage::Format_RGB32);
    kvn::Surface s(&vue);
    place(s, g);
    // One label vector is reused across iterations, passed to every redraw.
    std::vector<Etiquette> etiquettes;
    for (auto _ : etat) {
        redessine_vue(s, d, g.zoom(), false, &etiquettes);
        s.termine();
        benchmark::DoNotOptimize(vue.bits());
    }
}
BENCHMARK(BM_redessin_complet)->Arg(10)->Arg(20)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

static void BM_pas_de_defilement(benchmark::State& etat)
{
    static const document_duplication d = document_charge();
    GeometrieVue g;
    g.fixe_cadre(k_cadre_l * 15.0, k_cadre_h * 15.0);
    g.fixe_image(d.largeur_twips(), d.hauteur_twips());
    g.fixe_zoom(float(etat.range(0)) / 100);
    g.Picture1_Posit();
    QImage vue(k_cadre_l, k_cadre_h, QImage::Format_RGB32);
    kvn::Surface s(&vue);
    std::vector<Etiquette> etiquettes;
    int sens = 1;
    for (auto _ : etat) {
        // Moves by the small step and turns back at either end. When the next value would pass the
        // maximum or drop below 0, the direction flips and the step is recomputed from the current
        // value.
        int v = g.HScroll1().valeur + sens * g.HScroll1().petit_pas;
        if (v > g.HScroll1().maximum || v < 0) {
            sens = -sens;
            v = g.HScroll1().valeur + sens * g.HScroll1().petit_pas;
        }
        g.defile_horizontal(v);
        // Placed again at each step because the visible part moves with the scroll.
        place(s, g);
        redessine_vue(s, d, g.zoom(), false, &etiquettes);
        s.termine();
        benchmark::DoNotOptimize(vue.bits());
    }
}
BENCHMARK(BM_pas_de_defilement)->Arg(100)->Arg(1600)->Unit(benchmark::kMillisecond);

// Peak resident memory while opening, fitting and redrawing at every zoom, as a multiple
// of the decoded picture (counter "pic_sur_image").
static void BM_pic_memoire(benchmark::State& etat)
{
    photo();
    for (auto _ : etat) {
        // The peak is reset and the current resident size taken as the baseline before anything is
        // allocated.
        remet_pic_memoire();
        const long avant = memoire_kb("VmRSS:");
        {
            document_duplication d;
            d.image = charge_image(photo()).image;
            QImage vue(k_cadre_l, k_cadre_h, QImage::Format_RGB32);
            kvn::Surface s(&vue);
            GeometrieVue g;
            g.fixe_cadre(k_cadre_l * 15.0, k_cadre_h * 15.0);
            g.fixe_image(d.largeur_twips(), d.hauteur_twips());
            g.initdessin();
            for (int z : {10, 20, 50, 100, 200, 400, 800, 1600}) {
                g.fixe_zoom(float(z) / 100);
                g.Picture1_Posit();
                // Each zoom ends scrolled to the far right before its redraw.
                g.defile_horizontal(g.HScroll1().maximum);
                place(s, g);
                redessine_vue(s, d, g.zoom(), false, nullptr);
                s.termine();
            }
            const double image_kb = double(d.image.sizeInBytes()) / 1024;
            // Peak growth over the decoded picture's size: 2.0 means the loading and redraws
            // needed twice the picture's bytes at their highest.
            etat.counters["pic_sur_image"] = double(memoire_kb("VmHWM:") - avant) / image_kb;
            etat.counters["image_Mo"] = image_kb / 1024;
        }
    }
}
// A single pass, since the peak counter is measured from one reset.
BENCHMARK(BM_pic_memoire)->Unit(benchmark::kMillisecond)->Iterations(1);

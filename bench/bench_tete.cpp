// The headstock designer: a full redraw of a 500-object headstock, and one drag step.
#include "edition_tete.h"
#include "objets_tete.h"
#include "rendu_tete.h"
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
using namespace kvn;

// Makes the process's Qt application once, on the offscreen platform, so that every benchmark can
// draw without a display. argc and argv are static because QGuiApplication keeps references to
// them for as long as it lives. The application is never deleted, so later benchmarks in the same
// run find it and return at once.
void application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char nom[] = "kvn_bench";
    static char* argv[] = {nom, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

// 6 machines, 150 lines, 120 arcs, 120 curves, 99 texts and 5 logos.
struct Tete500 {
    // Members are built in declaration order, and each needs the one before: the surface points at
    // image, the renderer takes doc, and the editor takes doc and the renderer. dossier is
    // declared first, so it is destroyed last and the logo files stay on disk while doc refers to
    // them.
    QTemporaryDir dossier;
    QImage image{1200, 800, QImage::Format_RGB32};
    Surface s{&image};
    DocumentTete doc;
    RenduTete rendu{doc};
    EditeurTete editeur{doc, rendu};

    // masque picks the kinds to add: 1 lines, 2 arcs, 4 curves, 8 texts, 16 logos, and 31 all
    // five. The 6 tuning machines from creermecaniques are always added.
    explicit Tete500(int masque = 31)
    {
        s.fixe_couleur_fond(k_fond_tete);
        creermecaniques(doc, 6, nullptr);
        auto n = [](double v) { return QString::number(v); };
        // Coordinates cycle through small ranges, so the objects overlap inside the headstock. For
        // example, i=7 gives X=-53, Y=-17, X1=-13, Y1=-93, Couleur=6979 and Symetrie=1.
        for (int i = 0; i < 150 && (masque & 1); ++i)
            doc.ajoute_objet(type_trait, QStringLiteral("X=%1;Y=%2;X1=%3;Y1=%4;Couleur=%5;Symetrie=%6")
                                             .arg(n(-60 + i % 50), n(-10 - i % 90), n(-20 + i % 30), n(-100 + i % 40))
                                             .arg(i * 997 % 0xFFFFFF)
                                             .arg(i % 2));
        for (int i = 0; i < 120 && (masque & 2); ++i)
            doc.ajoute_objet(type_cercle, QStringLiteral("X=%1;Y=%2;Rayon=%3;Couleur=0;AngleDeb=%4;AngleFin=%5;Symetrie=%6")
                                              .arg(n(-40 + i % 30), n(-30 - i % 80), n(5 + i % 25), n(i * 7 % 360),
                                                   n(i * 13 % 360))
                                              .arg(i % 2));
        for (int i = 0; i < 120 && (masque & 4); ++i)
            doc.ajoute_objet(type_bezier, QStringLiteral("X0=%1;Y0=-10;X1=%2;Y1=-90;X2=%3;Y2=-120;X3=%4;Y3=-20;"
                                                         "Couleur=255;Symetrie=1;Steps=100;ETrait=2")
                                              .arg(n(-50 + i % 20), n(-40 + i % 15), n(-10 + i % 25), n(-5 - i % 10)));
        for (int i = 0; i < 99 && (masque & 8); ++i)
            doc.ajoute_objet(type_texte, QStringLiteral("txt=Korvane %1;X=%2;Y=%3;Couleur=0;Fntname=ARIAL;fntsize=0,003;"
                                                        "Fntbold=True")
                                             .arg(i)
                                             .arg(n(-50 + i % 40), n(-20 - i % 100)));
        // Each logo is a white 200×100 bitmap with a coloured band. It is saved as a BMP in the
        // temporary folder, and the object stores that file's path.
        for (int i = 0; i < 5 && (masque & 16); ++i) {
            QImage logo(200, 100, QImage::Format_RGB32);
            logo.fill(Qt::white);
            for (int y = 20; y < 80; ++y)
                for (int x = 30; x < 170; ++x)
                    logo.setPixel(x, y, qRgb(40 * i, 100, 200));
            const QString f = dossier.filePath(QStringLiteral("logo%1.bmp").arg(i));
            logo.save(f);
            doc.ajoute_objet(type_logo, QStringLiteral("X=%1;Y=%2;w=60;h=30;fic=%3").arg(n(-30 + 5 * i), n(-150 + 20 * i), f));
        }
        // The surface is attached and one full redraw done before any timing, so the work of the
        // first draw stays outside the timed loops.
        editeur.fixe_surface(&s);
        editeur.redessine_tout();
    }
};

void BM_Redessiner500(benchmark::State& state)
{
    application();
    Tete500 t;
    for (auto _ : state) {
        t.editeur.redessine_tout();
        // termine() is inside the loop, so its cost counts in each redraw's time.
        t.s.termine();
        benchmark::DoNotOptimize(t.image.constBits());
    }
    // With the full mask, the loops add 494 objects. The rest of the count comes from
    // creermecaniques.
    state.counters["objets"] = t.doc.nombre();
}
BENCHMARK(BM_Redessiner500)->Unit(benchmark::kMillisecond);
// The same redraw with one kind only (1 lines, 2 arcs, 4 curves, 8 texts, 16 logos; 0 the
// base and the tuning machines alone): where the time goes.
void BM_RedessinerUneSorte(benchmark::State& state)
{
    application();
    Tete500 t(int(state.range(0)));
    for (auto _ : state) {
        t.editeur.redessine_tout();
        t.s.termine();
        benchmark::DoNotOptimize(t.image.constBits());
    }
}
// Arg 0 leaves only the base and the machines, which is the cost that every other Arg includes.
BENCHMARK(BM_RedessinerUneSorte)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_GlisserUnObjet(benchmark::State& state)
{
    application();
    Tete500 t;
    // Grab the first line by its first end and move it back and forth.
    const int k = 7;
    // point_surface turns the line's end a into surface coordinates, so the press lands exactly on
    // it.
    const QPointF p = t.rendu.point_surface(t.doc.objet(k).comme<FormeTrait>()->a);
    t.editeur.souris_enfoncee(1, 0, p.x(), p.y());
    // The press and a first move happen before the loop, so the drag is already under way. Each
    // iteration then times a single move.
    t.editeur.souris_deplacee(1, 0, p.x() + 15, p.y());
    int i = 0;
    for (auto _ : state) {
        // The offset alternates between 30 and 15 (i=1 gives 30, i=2 gives 15), so no step repeats
        // the previous position.
        const double d = (++i % 2) ? 30 : 15;
        t.editeur.souris_deplacee(1, 0, p.x() + d, p.y() + d);
        t.s.termine();
        benchmark::DoNotOptimize(t.image.constBits());
    }
    // Releasing at the starting point ends the drag.
    t.editeur.souris_relachee(1, 0, p.x(), p.y());
}
BENCHMARK(BM_GlisserUnObjet)->Unit(benchmark::kMillisecond);
} // namespace

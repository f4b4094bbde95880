// Perspective rectification of a 24-megapixel photo (6000 × 4000) of a drawing taken with
// the camera tilted 35°, from the corners of an A4 sheet: time, and the peak memory as a
// multiple of the decoded photo (counter "pic_sur_photo", the photo itself included).
#include "photo_inclinee.h"
#include "redressement.h"
#include <QPolygonF>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

aide::CameraInclinee camera_24mp()
{
    aide::CameraInclinee c;
    c.largeur = 6000;
    c.hauteur = 4000;
    c.focale = 4900;
    return c;
}

// Wood-like stripes with a 5 cm lattice of dots: something to interpolate everywhere.
const QImage& photo_24mp()
{
    static const QImage photo = camera_24mp().photographie(
        [](QPointF p) {
            const double dx = p.x() - 5 * std::round(p.x() / 5), dy = p.y() - 5 * std::round(p.y() / 5);
            if (dx * dx + dy * dy < 0.25)
                return 0;
            return 150 + int(60 * std::sin(p.x() * 3 + std::sin(p.y() * 0.7) * 2));
        },
        1);
    return photo;
}

QPolygonF coins_a4()
{
    const aide::CameraInclinee c = camera_24mp();
    return QPolygonF({c.projette({4.5, 5.15}), c.projette({25.5, 5.15}), c.projette({25.5, 34.85}),
                      c.projette({4.5, 34.85})});
}

long memoire_kb(const char* cle)
{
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

} // namespace

static void BM_redressement_24mp(benchmark::State& etat)
{
    const QImage& photo = photo_24mp();
    const QPolygonF coins = coins_a4();
    double megapixels = 0;
    for (auto _ : etat) {
        const kvn::PhotoRedressee r = kvn::redresse_photo(photo, coins, 21, 29.7);
        benchmark::DoNotOptimize(r.image.constBits());
        megapixels = double(r.image.width()) * r.image.height() / 1e6;
    }
    etat.counters["sortie_Mpx"] = megapixels;
}
BENCHMARK(BM_redressement_24mp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

static void BM_redressement_pic_memoire(benchmark::State& etat)
{
    const QImage& photo = photo_24mp();
    const QPolygonF coins = coins_a4();
    for (auto _ : etat) {
        {
            std::ofstream f("/proc/self/clear_refs");
            f << "5";
        }
        const long avant = memoire_kb("VmRSS:");
        const kvn::PhotoRedressee r = kvn::redresse_photo(photo, coins, 21, 29.7);
        benchmark::DoNotOptimize(r.image.constBits());
        const double photo_kb = double(photo.sizeInBytes()) / 1024;
        etat.counters["pic_sur_photo"] = (double(memoire_kb("VmHWM:") - avant) + photo_kb) / photo_kb;
        etat.counters["photo_Mo"] = photo_kb / 1024;
        etat.counters["sortie_Mo"] = double(r.image.sizeInBytes()) / 1024 / 1024;
    }
}
BENCHMARK(BM_redressement_pic_memoire)->Unit(benchmark::kMillisecond)->Iterations(1);

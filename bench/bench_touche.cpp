// Speed of the fret table: the 24 frets of a neck with their widths and thicknesses, as
// the calculator's drawing lists them, the worst fret recursion a typed divisor allows, and
// the geometry of a fanned-fret neck.
#include "geometrie_touche.h"
#include "multiechelle.h"
#include <benchmark/benchmark.h>

namespace {

void BM_TableDe24Frettes(benchmark::State& state)
{
    const kvn::DefinitionTouche d;
    const double l = d.valeur(kvn::cle::diapason);
    const double reference = kvn::distance_from_nut(d, l, d.valeur(kvn::cle::frette_epaisseur));
    for (auto _ : state) {
        kvn::SuiteFrettes suite(l, d.valeur(kvn::cle::diviseur));
        double somme = 0;
        for (int i = 1; i <= 24; ++i) {
            const double t = suite.suivante();
            somme += t + kvn::largeur_a_distance(d, t).value_or(0) + kvn::epaisseur_a_distance(d, t, reference).value_or(0);
        }
        benchmark::DoNotOptimize(somme);
    }
}
BENCHMARK(BM_TableDe24Frettes);

void BM_LargeurALaFrette24(benchmark::State& state)
{
    const kvn::DefinitionTouche d;
    for (auto _ : state)
        benchmark::DoNotOptimize(kvn::getlargeur_toucheAt(d, 24));
}
BENCHMARK(BM_LargeurALaFrette24);

// A divisor of 10 000 and a huge fret number: the recursion runs to its bound.
void BM_DistanceBornee(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kvn::distance_from_nut(863.6, 10000, 1e308));
}
BENCHMARK(BM_DistanceBornee)->Unit(benchmark::kMillisecond);

} // namespace

// A 6-string 648/686 mm fanned-fret neck of 24 frets, fret 8 square to the centre line:
// every string placed, every fret on both outer strings and extended to the edges.
namespace {
void BM_Multiechelle24Frettes(benchmark::State& state)
{
    kvn::DefinitionTouche d;
    d.fixe(kvn::cle::diapason, QStringLiteral("648"));
    d.fixe(kvn::cle::diapason_grave, QStringLiteral("686"));
    d.fixe(kvn::cle::frette_perpendiculaire, QStringLiteral("8"));
    d.fixe(kvn::cle::nb_cordes, QStringLiteral("6"));
    d.fixe(kvn::cle::diviseur, QStringLiteral("17,817153745105756"));
    for (auto _ : state)
        benchmark::DoNotOptimize(kvn::touche_multiechelle(d));
}
BENCHMARK(BM_Multiechelle24Frettes)->Unit(benchmark::kMicrosecond);
} // namespace

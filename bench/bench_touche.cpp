// Speed of the fret table: the 24 frets of a neck with their widths and thicknesses, as
// the calculator's drawing lists them, and the worst fret recursion a typed divisor allows.
#include "geometrie_touche.h"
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

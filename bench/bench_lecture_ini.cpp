// Opening a 64 MB headstock or tracing file made of what costs the INI reader most: blank
// lines, or section headers. Reports the time per opening and the peak memory it took
// ("pic_Mo", the rise of the resident peak over the memory in use before).
#include "fichier_spec.h"
#include "fichier_tete.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>

namespace {

constexpr qsizetype k_64_mo = 64ll * 1024 * 1024;

long valeur_status(const char* cle)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(cle))
            return l.mid(qsizetype(qstrlen(cle))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resets the resident peak to the memory in use now (Linux clear_refs), and returns it in kB.
long remet_pic()
{
    QFile raz(QStringLiteral("/proc/self/clear_refs"));
    if (raz.open(QIODevice::WriteOnly))
        raz.write("5");
    return valeur_status("VmRSS:");
}

// A file of 64 MB: the head of a real document, then the motif repeated to the size ("%1"
// in it becomes the repetition's number).
QString fichier_64_mo(QTemporaryDir& dossier, const char* nom, const QByteArray& tete, const QByteArray& motif)
{
    QByteArray octets = tete;
    octets.reserve(k_64_mo + 64);
    for (int i = 2;; ++i) {
        QByteArray m = motif;
        m.replace("%1", QByteArray::number(i));
        if (octets.size() + m.size() > k_64_mo)
            break;
        octets += m;
    }
    const QString chemin = dossier.filePath(QString::fromLatin1(nom));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
    return chemin;
}

const QByteArray k_tete = "[General]\r\nNombre d'objets=2\r\nMarge=6\r\nNbcordes=6\r\nEcartement cordes=10\r\n"
                          "[Objet_1]\r\nActif=False\r\nType=1\r\nCaracteristiques=X=1;Y=2;X1=3;Y1=4\r\n";
const QByteArray k_spec = "[calibrage]\r\ncentrex=100\r\n[Mesures]\r\nNbvecteurs=2\r\n"
                          "[Vecteur_1]\r\nNom=un\r\nXd=1\r\nYd=2\r\nXf=3\r\nYf=4\r\n";
const QByteArray k_motifs[] = {"\r\n", "[Objet_2]\r\n", "[Objet_%1]\r\n"};
const char* const k_sortes[] = {"lignes vides", "en-tetes de section", "en-tetes tous differents"};

void mesure(benchmark::State& state, const std::function<void(const QString&)>& ouvre, const QString& chemin)
{
    double pic_mo = 0;
    for (auto _ : state) {
        const long avant = remet_pic();
        ouvre(chemin);
        pic_mo = std::max(pic_mo, double(valeur_status("VmHWM:") - avant) / 1024.0);
    }
    state.counters["pic_Mo"] = pic_mo;
}

void BM_Ouvre_tte_64Mo(benchmark::State& state)
{
    QTemporaryDir dossier;
    const QString chemin = fichier_64_mo(dossier, "gros.tte", k_tete, k_motifs[state.range(0)]);
    mesure(state, [](const QString& c) {
        kvn::DocumentTete doc;
        benchmark::DoNotOptimize(kvn::load_tete(doc, c));
    }, chemin);
    state.SetLabel(k_sortes[state.range(0)]);
}
BENCHMARK(BM_Ouvre_tte_64Mo)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Ouvre_spec_64Mo(benchmark::State& state)
{
    QTemporaryDir dossier;
    QByteArray motif = k_motifs[state.range(0)];
    motif.replace("Objet_", "Vecteur_");
    const QString chemin = fichier_64_mo(dossier, "gros.spec", k_spec, motif);
    mesure(state, [](const QString& c) {
        kvn::duplication::document_duplication doc;
        benchmark::DoNotOptimize(kvn::duplication::loadspec(doc, c));
    }, chemin);
    state.SetLabel(k_sortes[state.range(0)]);
}
BENCHMARK(BM_Ouvre_spec_64Mo)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

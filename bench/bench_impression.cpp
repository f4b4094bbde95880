// Full-size printing of a large zone to PDF: time and peak memory.
//   kvn_bench --benchmark_filter=Impression
// Counters: sheets, decoded picture (MB), the peak resident memory added by the printing
// (MB, Linux) and its ratio to the picture, the PDF's size. The side-by-side comparison with a
// poster tool on a real photo is scripts/compare_impression.sh.
#include "feuille_composee.h"
#include "impression_duplication.h"
#include "imprimante.h"
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void application()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "kvn_bench";
    static char* argv[] = {nom, nullptr};
    new QGuiApplication(argc, argv);   // lives for the whole run
}

// Peak resident memory since the last reset, in MB (0 where /proc is not there).
double pic_memoire_mo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
double memoire_actuelle_mo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
void remet_pic_a_zero()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QImage photo(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, largeur, hauteur);
    g.setColorAt(0, QColor(180, 120, 60));
    g.setColorAt(1, QColor(60, 40, 20));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(240, 220, 200), 3));
    for (int i = 0; i < 400; ++i)
        p.drawEllipse(QPoint((i * 7919) % largeur, (i * 104729) % hauteur), 40 + i % 90, 30 + i % 70);
    return image;
}

void Impression_TailleReelle_6000x4000_100x40cm_A4(benchmark::State& etat)
{
    application();
    QTemporaryDir dossier;
    kvn::destination_impression().pdf_force = dossier.filePath(QStringLiteral("bench.pdf"));
    kvn::destination_impression().marges_pdf_mm = QMarginsF(5, 5, 5, 5);
    const QImage image = photo(6000, 4000);
    // 6000 pixels make 100 cm: 60 pixels, 900 picture twips per centimetre.
    kvn::DocumentImpression doc;
    doc.image = &image;
    doc.chemin_image = QStringLiteral("/photos/guitare.jpg");
    doc.taillefinx = 90000;
    doc.taillefiny = 36000;
    doc.centrex = 45000;
    doc.centrey = 18000;
    doc.echelle_cm = 900;
    kvn::ReglagesImpression reglages;
    reglages.imprime_quadrillage = true;
    const kvn::MesurePage m = kvn::mesure_page(kvn::papier_a4, kvn::orientation_portrait);
    const kvn::FacteursCorrection f{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    const double image_mo = image.sizeInBytes() / 1048576.0;
    int feuilles = 0;
    double pic = 0;
    for (auto _ : etat) {
        const double avant = memoire_actuelle_mo();
        remet_pic_a_zero();
        const kvn::ResultatImpression r = kvn::imprime_taille_reelle(doc, reglages, f, {});
        pic = std::max(pic, pic_memoire_mo() - avant);
        feuilles = r.feuilles;
        if (!r.imprime)
            etat.SkipWithError("impression refusée");
    }
    etat.counters["feuilles"] = feuilles;
    etat.counters["image_Mo"] = image_mo;
    etat.counters["pic_en_plus_Mo"] = pic;
    etat.counters["pic_sur_image"] = pic / image_mo;
    etat.counters["pdf_Mo"] = QFile(kvn::destination_impression().pdf_force).size() / 1048576.0;
    kvn::destination_impression() = kvn::DestinationImpression{};
}
BENCHMARK(Impression_TailleReelle_6000x4000_100x40cm_A4)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

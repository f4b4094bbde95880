// The printer back end of every printout: the system's default printer, or a PDF in the
// data folder when no printer is configured.
#pragma once
#include "surface.h"
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <QSize>
#include <QByteArray>

class QPrinter;

namespace kvn {

inline constexpr int papier_a4 = 9;
inline constexpr int papier_a3 = 8;
inline constexpr int orientation_portrait = 1;
inline constexpr int orientation_paysage = 2;

// Where print jobs go. By default: the default printer, else a PDF in the data folder.
// A forced PDF (tests, "Exporter en PDF") replaces the printer for the next jobs.
struct DestinationImpression {
    QString pdf_force;          // non-empty: every job is written to this PDF file
    QMarginsF marges_pdf_mm;    // the printable area's margins of a PDF target
};
DestinationImpression& destination_impression();

// Tells the user something about a print job (the main screen shows a message box).
using Messager = std::function<void(const QString&)>;
void fixe_messager_impression(Messager m);
Messager messager_impression();

class Imprimante {
public:
    Imprimante();
    // On a printer given by the caller (a print preview): no fallback, no message.
    explicit Imprimante(QPrinter* cible);
    ~Imprimante();   // ends the job if it was not ended

    // Before the first drawing of the job.
    void fixe_taille_papier(int code);          // 9 A4, 8 A3
    void fixe_orientation(int orientation);     // 1 portrait, 2 landscape
    void fixe_titre(const QString& titre);
    // Keeps the page's margins at least this wide (mm), inside what a home printer prints.
    void fixe_marges_minimales(double mm) { marges_minimales_mm_ = mm; }
    int taille_papier() const { return taille_papier_; }
    int orientation() const { return orientation_; }

    // The page surface (twips, origin at the printable area's top-left corner).
    Surface& surface();
    double largeur_imprimable() const;   // twips
    double hauteur_imprimable() const;   // twips
    double largeur_papier() const;       // twips, whole sheet
    double hauteur_papier() const;
    int numero_page() const { return page_; }
    void nouvelle_page();
    // Ends the job. Returns false when nothing could be printed. A PDF is written to a
    // temporary file and takes the place of the target only when the job ended well: on
    // failure the previous file stays and the messenger is told the file name and why.
    bool termine();
    // Into a PDF file: the picture drawn as the stand-in of size `marque` is replaced, when
    // the job ends, by these JPEG bytes unchanged.
    void place_jpeg_d_origine(QSize marque, const QByteArray& jpeg) { jpegs_.push_back({marque, jpeg}); }
    // Why the job failed, in French ("" when it did not).
    QString erreur() const { return erreur_; }
    // The PDF written when the job went to a file (fallback or forced), else "".
    QString chemin_pdf() const { return chemin_pdf_; }
    bool vers_pdf() const { return !chemin_pdf_.isEmpty(); }
    QPrinter* qprinter() { return imprimante_; }
    // The page layout of the job (paper size and orientation applied), without drawing.
    QPageLayout mise_en_page();

private:
    void prepare();
    QString prepare_pdf();
    bool enregistre_pdf();
    std::unique_ptr<QPrinter> possede_;
    QString temporaire_;   // the PDF being written, beside the target
    std::vector<std::pair<QSize, QByteArray>> jpegs_;
    QString erreur_;
    QPrinter* imprimante_ = nullptr;
    std::unique_ptr<Surface> surface_;
    QString chemin_pdf_;
    QString titre_;
    int taille_papier_ = papier_a4;
    int orientation_ = orientation_portrait;
    int page_ = 1;
    double marges_minimales_mm_ = 0;
    bool en_cours_ = false;
    bool fini_ = false;
};

// The file name of a fallback PDF in the data folder.
QString chemin_pdf_de_secours(const QString& titre);

} // namespace kvn

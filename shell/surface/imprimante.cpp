/*
 * Runs one print job on a QPrinter: the system default printer, a PDF (a forced path or a dated
 * fallback in the data folder), or a printer handed in by a caller. prepare() sets the job up on
 * first use (resolution, paper, orientation, margins, the PDF's temporary file) and creates the
 * page Surface; every measuring and drawing method calls it first. termine() ends painting and,
 * for a PDF, checks the temporary file, swaps in original JPEG bytes when asked, and writes the
 * target in one step. Failures are kept in erreur_ and told through the program-wide messenger;
 * the destination settings are program-wide too.
 */
#include "imprimante.h"
#include "chemins.h"
#include "dossiers.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include "pdf_jpeg.h"
#include "sauvegarde.h"
#include <algorithm>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>

namespace kvn {

namespace {
// Empty until fixe_messager_impression is called; dit then says nothing.
Messager& messager()
{
    static Messager m;
    return m;
}
void dit(const QString& texte)
{
    if (messager())
        messager()(texte);
}
// Dots per inch given to every printer in prepare().
constexpr int k_resolution = 600;
} // namespace

DestinationImpression& destination_impression()
{
    static DestinationImpression d;
    return d;
}

void fixe_messager_impression(Messager m) { messager() = std::move(m); }
Messager messager_impression() { return messager(); }

// Any character other than a letter, digit, "-" or "_" becomes "_": "Plan 2/3" gives "Plan_2_3",
// followed by "-" and the current time stamp. On a clash "-2" up to "-999" is tried, and the last
// name tried is returned even if it exists.
QString chemin_pdf_de_secours(const QString& titre)
{
    QString nom = titre.isEmpty() ? QStringLiteral("impression") : titre;
    for (QChar& c : nom)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    cree_chemin(dossier_datas());
    const QString base = termine_chemin(dossier_datas()) + nom + u'-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString chemin = base + QStringLiteral(".pdf");
    for (int i = 2; QFile::exists(chemin) && i < 1000; ++i)
        chemin = base + u'-' + QString::number(i) + QStringLiteral(".pdf");
    return chemin;
}

// A forced PDF skips the printer lookup; with no default printer the job also goes to a PDF, its
// path still empty here.
Imprimante::Imprimante()
{
    const DestinationImpression& d = destination_impression();
    if (d.pdf_force.isEmpty()) {
        const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
        if (!defaut.isNull()) {
            possede_ = std::make_unique<QPrinter>(defaut, QPrinter::HighResolution);
            imprimante_ = possede_.get();
            return;
        }
    }
    possede_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante_ = possede_.get();
    imprimante_->setOutputFormat(QPrinter::PdfFormat);
    chemin_pdf_ = d.pdf_force;   // the fallback's name is chosen when the job starts (title)
}

// possede_ stays null, which prepare() and termine() use to tell a caller's printer from the
// program's own.
Imprimante::Imprimante(QPrinter* cible) : imprimante_(cible) {}

// Only a job whose painter is still active is ended here.
Imprimante::~Imprimante()
{
    // A job that never drew anything (only measured) leaves no file and says nothing.
    if (en_cours_ && !fini_ && surface_ && surface_->peintre_actif())
        termine();
    if (!temporaire_.isEmpty())
        QFile::remove(temporaire_);
}

// The temporary file of the PDF, beside the target so that the rename stays on one disk.
// "" when the folder takes no file; erreur_ then says so by name.
QString Imprimante::prepare_pdf()
{
    // The name begins with "." and keeps at most 40 characters of the target's base name;
    // setAutoRemove(false) lets the file outlive this QTemporaryFile so the printer can write into
    // it after close().
    const QFileInfo cible(chemin_pdf_);
    const QString dossier = cible.absolutePath();
    QTemporaryFile fichier(dossier + QStringLiteral("/.") + cible.completeBaseName().left(40) +
                           QStringLiteral("-XXXXXX.pdf"));
    fichier.setAutoRemove(false);
    if (!QDir(dossier).exists() || !fichier.open()) {
        erreur_ = QStringLiteral("Le fichier PDF « %1 » ne peut pas être écrit : le dossier « %2 » %3.")
                      .arg(QDir::toNativeSeparators(chemin_pdf_), QDir::toNativeSeparators(dossier),
                           QDir(dossier).exists() ? QStringLiteral("n'accepte pas d'écriture (%1)").arg(fichier.errorString())
                                                  : QStringLiteral("n'existe pas"));
        return {};
    }
    fichier.close();
    return fichier.fileName();
}

// A PDF written to its end closes with its cross-reference offset and "%%EOF"; a full disk
// cuts it before.
static bool pdf_complet(const QString& chemin, QString& raison)
{
    // Only the last 64 bytes are read: they must contain "startxref" and end with "%%EOF" once
    // trailing blanks are trimmed. A file shorter than 64 bytes is always taken as incomplete.
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        raison = f.errorString();
        return false;
    }
    const qint64 taille = f.size();
    f.seek(std::max<qint64>(0, taille - 64));
    const QByteArray fin = f.readAll();
    const int i = fin.lastIndexOf("startxref");
    if (taille < 64 || i < 0 || !fin.trimmed().endsWith("%%EOF")) {
        raison = QStringLiteral("le fichier est resté incomplet (%1 octets écrits) ; le disque est peut-être plein")
                     .arg(taille);
        return false;
    }
    return true;
}

// The temporary file is read into memory and removed before the target is written, so it is gone
// whatever happens afterwards.
bool Imprimante::enregistre_pdf()
{
    QString raison;
    bool ok = pdf_complet(temporaire_, raison);
    if (ok) {
        QFile f(temporaire_);
        ok = f.open(QIODevice::ReadOnly);
        const QByteArray octets = ok ? f.readAll() : QByteArray();
        if (!ok)
            raison = f.errorString();
        f.close();
        QFile::remove(temporaire_);
        temporaire_.clear();
        if (ok) {
            // By default the file is written back unchanged as one chunk; textes owns the new
            // bytes that the JPEG rewrite's views point into, so it must live until the atomic
            // write returns.
            std::vector<QByteArrayView> morceaux{QByteArrayView(octets)};
            std::vector<QByteArray> textes;
            // At most one photo per job is taken from its file.
            if (!jpegs_.empty()) {
                morceaux = remplace_image_par_jpeg(octets, jpegs_.front().first, jpegs_.front().second, textes);
                if (morceaux.empty()) {
                    erreur_ = QStringLiteral("Le fichier PDF « %1 » n'a pas été enregistré : la photo n'a pas pu y "
                                             "être placée telle quelle.")
                                  .arg(QDir::toNativeSeparators(chemin_pdf_));
                    return false;
                }
            }
            const ResultatSauvegarde r = ecrit_fichier_atomique(chemin_pdf_, morceaux);
            jpegs_.clear();
            if (r)
                return true;
            erreur_ = r.erreur;
            return false;
        }
    }
    QFile::remove(temporaire_);
    temporaire_.clear();
    erreur_ = QStringLiteral("Le fichier PDF « %1 » n'a pas été enregistré : %2. %3")
                  .arg(QDir::toNativeSeparators(chemin_pdf_), raison,
                       QFile::exists(chemin_pdf_) ? QStringLiteral("Le fichier précédent est conservé.") : QString());
    return false;
}

// Any code but A3 falls back to A4.
void Imprimante::fixe_taille_papier(int code) { taille_papier_ = code == papier_a3 ? papier_a3 : papier_a4; }
// Any value but landscape falls back to portrait.
void Imprimante::fixe_orientation(int o) { orientation_ = o == orientation_paysage ? orientation_paysage : orientation_portrait; }
void Imprimante::fixe_titre(const QString& titre) { titre_ = titre; }

void Imprimante::prepare()
{
    // en_cours_ is set before any work, so the const measuring methods can call this again without
    // a second set-up.
    if (en_cours_)
        return;
    en_cours_ = true;
    QPrinter& p = *imprimante_;
    p.setResolution(k_resolution);
    p.setFullPage(false);
    const QPageSize taille(taille_papier_ == papier_a3 ? QPageSize::A3 : QPageSize::A4);
    const QPageLayout::Orientation o = orientation_ == orientation_paysage ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A caller's printer keeps its own margins and only takes the paper size and orientation.
    if (!possede_) {
        p.setPageLayout(QPageLayout(taille, o, p.pageLayout().margins(QPageLayout::Millimeter), QPageLayout::Millimeter));
        // A printer given to print into a file (the preview's "print to file"): the same
        // temporary file and the same replacement at the end as the program's own PDFs.
        if (p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty() && p.paintEngine() &&
            p.paintEngine()->type() == QPaintEngine::Pdf) {
            chemin_pdf_ = p.outputFileName();
            temporaire_ = prepare_pdf();
            // With no temporary file the drawing still goes somewhere harmless; erreur_ is already
            // set and reported by termine().
            p.setOutputFileName(temporaire_.isEmpty() ? QStringLiteral("/dev/null") : temporaire_);
        }
    } else if (p.outputFormat() == QPrinter::PdfFormat) {
        if (chemin_pdf_.isEmpty())
            chemin_pdf_ = chemin_pdf_de_secours(titre_);
        temporaire_ = prepare_pdf();
        // A folder that takes no file: the job is drawn for nothing, and says why at its end.
        p.setOutputFileName(temporaire_.isEmpty() ? QStringLiteral("/dev/null") : temporaire_);
        // The program's own PDF takes its margins from the destination settings, not from the
        // printer's defaults.
        p.setPageLayout(QPageLayout(taille, o, destination_impression().marges_pdf_mm, QPageLayout::Millimeter));
    } else {
        // A real printer gets only size and orientation; its margins stay the driver's.
        p.setPageSize(taille);
        p.setPageOrientation(o);
    }
    // Each side is raised on its own: a minimum of 10 with margins 5, 12, 5, 12 gives 10, 12, 10,
    // 12.
    if (marges_minimales_mm_ > 0) {
        const QMarginsF m = p.pageLayout().margins(QPageLayout::Millimeter);
        const double a = marges_minimales_mm_;
        p.setPageMargins(QMarginsF(std::max(a, m.left()), std::max(a, m.top()), std::max(a, m.right()),
                                   std::max(a, m.bottom())),
                         QPageLayout::Millimeter);
    }
    if (!titre_.isEmpty())
        p.setDocName(titre_);
    surface_ = std::make_unique<Surface>(static_cast<QPaintDevice*>(&p));
    surface_->fixe_couleur_fond(0xFFFFFF);
}

Surface& Imprimante::surface()
{
    prepare();
    return *surface_;
}

// The printable size is the page surface's own size, so that what is measured is what
// is drawn.
double Imprimante::largeur_imprimable() const
{
    // Measuring starts the job, since the size depends on the layout that prepare() applies.
    const_cast<Imprimante*>(this)->prepare();
    return surface_->largeur_externe();
}

double Imprimante::hauteur_imprimable() const
{
    const_cast<Imprimante*>(this)->prepare();
    return surface_->hauteur_externe();
}

double Imprimante::largeur_papier() const
{
    const_cast<Imprimante*>(this)->prepare();
    // Millimetres to twips (1440 per inch): A4's 210 mm gives about 11906 twips.
    return imprimante_->pageLayout().fullRect(QPageLayout::Millimeter).width() / 25.4 * 1440.0;
}

double Imprimante::hauteur_papier() const
{
    const_cast<Imprimante*>(this)->prepare();
    return imprimante_->pageLayout().fullRect(QPageLayout::Millimeter).height() / 25.4 * 1440.0;
}

QPageLayout Imprimante::mise_en_page()
{
    prepare();
    return imprimante_->pageLayout();
}

void Imprimante::nouvelle_page()
{
    prepare();
    surface_->peintre();   // a page must have begun before the next one
    imprimante_->newPage();
    // The new page starts with the current position at the surface scale's top-left corner.
    surface_->fixe_position(surface_->echelle_gauche(), surface_->echelle_haut());
    ++page_;
}

bool Imprimante::termine()
{
    // fini_ is set before any work below, so a second call returns true without repeating the end,
    // even after a failed first one.
    if (fini_)
        return true;
    prepare();
    fini_ = true;
    // Whether painting ever started is read before the surface is ended.
    const bool actif = erreur_.isEmpty() && surface_->peintre().isActive();
    surface_->termine();
    if (!actif) {
        // The caller's printer gets its own file name back on failure too.
        if (!possede_ && !chemin_pdf_.isEmpty())
            imprimante_->setOutputFileName(chemin_pdf_);
        if (erreur_.isEmpty())
            erreur_ = QStringLiteral("L'impression n'a pas pu commencer.");
        dit(erreur_);
        return false;
    }
    if (!possede_ && !chemin_pdf_.isEmpty())
        imprimante_->setOutputFileName(chemin_pdf_);   // the caller's printer as it was given
    // The target is written only from a complete temporary file; otherwise the previous file
    // stays.
    if (!temporaire_.isEmpty() && !enregistre_pdf()) {
        dit(erreur_);
        return false;
    }
    // The message is given only for the fallback: the program's own printer writing a PDF that was
    // not forced.
    if (possede_ && vers_pdf() && destination_impression().pdf_force.isEmpty())
        dit(QStringLiteral("Aucune imprimante n'est configurée : le document a été enregistré dans le fichier « %1 ».")
                .arg(QDir::toNativeSeparators(chemin_pdf_)));
    return true;
}

} // namespace kvn

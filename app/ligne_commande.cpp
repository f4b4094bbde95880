/*
 * Turns the program's arguments into one request and, unless the windows are wanted, carries it
 * out before any window exists. The parser stops at the first help, version, export or unknown
 * long option. For help, version or an error, the handler prints the text. For an export, it sets
 * up a Qt application with no display, the French locale and the data folder, then hands off to
 * exporte_fichier. That routes by input kind to the neck or headstock exporter, whose PDFs go
 * through ecrit_pdf_atomique, which briefly redirects the shared print destination.
 */
#include "ligne_commande.h"
#include "dossiers.h"
#include "imprimante.h"
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <cstdio>

#ifndef KVN_VERSION
// Version text used when the build defines none.
#define KVN_VERSION "?"
#endif

namespace kvn {

namespace {

// Options of Qt's own that the windows take (with one or two dashes): they never stop the
// windows from starting.
bool option_de_qt(const QString& argument)
{
    // Names are compared without their leading dashes and anything from '=' on, so -style, --style
    // and --style=fusion all match "style".
    static const QStringList options = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("reverse"), QStringLiteral("session"),
        QStringLiteral("display"), QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"), QStringLiteral("qmljsdebugger"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("title"), QStringLiteral("name"),
        QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("fontengine"),
    };
    QString nom = argument;
    while (nom.startsWith(u'-'))
        nom.remove(0, 1);
    // For example "--platform=offscreen" becomes "platform". A name without '=' is kept whole.
    nom = nom.section(u'=', 0, 0);
    return options.contains(nom);
}

void ecrit(std::FILE* flux, const QString& texte)
{
    // Written as UTF-8 bytes and flushed at once, so each message is out before the next step,
    // whichever stream it goes to.
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, size_t(octets.size()), flux);
    std::fflush(flux);
}

// Qt's own diagnostics (missing runtime folder, fonts...) would mix English with the
// program's messages: on the command line only ours are written.
void sans_diagnostics_qt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Every message below fatal is dropped. A fatal one is still written, since Qt ends the
    // program after it.
    if (type == QtFatalMsg)
        ecrit(stderr, message + u'\n');
}

QString liste_formats(const QStringList& formats)
{
    QStringList points;
    for (const QString& f : formats)
        points << u'.' + f;
    // Joins with commas and " ou " before the last: svg, dxf, pdf gives ".svg, .dxf ou .pdf".
    // takeLast needs a non-empty list, and both format lists used here have three or more entries.
    const QString dernier = points.takeLast();
    return points.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + dernier;
}

} // namespace

const QStringList& formats_manche()
{
    // Order only shows in the error message that lists them. Lookups use contains.
    static const QStringList f = {QStringLiteral("svg"), QStringLiteral("dxf"), QStringLiteral("csv"),
                                  QStringLiteral("pdf")};
    return f;
}

const QStringList& formats_tete()
{
    static const QStringList f = {QStringLiteral("svg"), QStringLiteral("dxf"), QStringLiteral("pdf")};
    return f;
}

DemandeLigneCommande analyse_ligne_commande(const QStringList& arguments)
{
    DemandeLigneCommande d;
    // Arguments are read in order and the first deciding one returns at once. For example "x
    // --help --exporte a b" is help, and nothing after the decision is checked.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h") || a == QStringLiteral("--aide")) {
            d.action = DemandeLigneCommande::Action::aide;
            return d;
        }
        if (a == QStringLiteral("--version") || a == QStringLiteral("-v")) {
            d.action = DemandeLigneCommande::Action::version;
            return d;
        }
        if (a == QStringLiteral("--exporte")) {
            // Exactly two arguments must follow. "a b" is accepted and "a" gets the short message.
            // "a b c" reports 3 and quotes arguments[i + 3], the first one past the two files.
            const qsizetype reste = arguments.size() - i - 1;
            if (reste != 2) {
                d.action = DemandeLigneCommande::Action::erreur;
                d.erreur = reste < 2 ? QStringLiteral("--exporte attend deux fichiers : ENTREE SORTIE.")
                                     : QStringLiteral("--exporte attend deux fichiers, pas %1 : « %2 » est de trop.")
                                           .arg(reste)
                                           .arg(arguments[i + 3]);
                return d;
            }
            d.action = DemandeLigneCommande::Action::exporte;
            d.entree = arguments[i + 1];
            d.sortie = arguments[i + 2];
            // Empty names, such as a quoted '', are refused here rather than later as an
            // unreadable or unwritable file.
            if (d.entree.isEmpty() || d.sortie.isEmpty()) {
                d.action = DemandeLigneCommande::Action::erreur;
                d.erreur = QStringLiteral("--exporte attend deux noms de fichier non vides.");
            }
            return d;
        }
        // An unknown long option is a typing error in a script: starting the windows there
        // would leave the script waiting.
        if (a.startsWith(QStringLiteral("--")) && a.size() > 2 && !option_de_qt(a)) {
            d.action = DemandeLigneCommande::Action::erreur;
            d.erreur = QStringLiteral("option inconnue « %1 ».").arg(a);
            return d;
        }
    }
    // With no deciding argument (none at all, "--" alone, single-dash or plain ones, Qt's own long
    // options) the action stays fenetres.
    return d;
}

QString texte_aide()
{
    return QStringLiteral(
        "Usage : razuz [--exporte ENTREE SORTIE | --help | --version]\n"
        "\n"
        "Sans option, razuz ouvre l'atelier Korvane (manches, têtes, relevés d'après photo).\n"
        "\n"
        "  --exporte ENTREE SORTIE  exporte un document sans ouvrir de fenêtre ; le format\n"
        "                           vient de l'extension de SORTIE :\n"
        "                             manche (.tch) : .svg, .dxf (touche à l'échelle 1),\n"
        "                                             .csv (tableau des frettes),\n"
        "                                             .pdf (gabarit de frettes en taille réelle)\n"
        "                             tête (.tte)   : .svg, .dxf (dessin à l'échelle 1),\n"
        "                                             .pdf (impression en taille réelle)\n"
        "  -h, --help               affiche cette aide\n"
        "  -v, --version            affiche la version\n"
        "\n"
        "Code de sortie : 0 si l'export est écrit, 1 sinon (la raison est écrite sur la sortie\n"
        "d'erreur, et un fichier SORTIE existant reste tel qu'il était).\n");
}

QString texte_version() { return QStringLiteral("razuz (Korvane) %1\n").arg(QStringLiteral(KVN_VERSION)); }

ResultatSauvegarde exporte_fichier(const QString& entree, const QString& sortie, QStringList* remarques)
{
    const QFileInfo fe(entree), fs(sortie);
    // The kind comes from the input's extension, ignoring case: "Modele.TCH" is a neck, and
    // anything but tch or tte is refused before any reading.
    const QString type = fe.suffix().toLower();
    const bool manche = type == QStringLiteral("tch");
    if (!manche && type != QStringLiteral("tte"))
        return {false, QStringLiteral("« %1 » n'est ni un manche (.tch) ni une tête (.tte).").arg(entree)};
    const QStringList& formats = manche ? formats_manche() : formats_tete();
    const QString format = fs.suffix().toLower();
    // The output extension must be one offered for that kind. A missing one is reported as absent
    // and an unknown one as typed, followed by the allowed list.
    if (!formats.contains(format))
        return {false, QStringLiteral("« %1 » : extension %2 ; %3 s'exporte en %4.")
                           .arg(sortie,
                                format.isEmpty() ? QStringLiteral("absente") : QStringLiteral("inconnue « .%1 »").arg(fs.suffix()),
                                manche ? QStringLiteral("un manche") : QStringLiteral("une tête"), liste_formats(formats))};
    // Canonical paths exist only for existing files, so both are checked first. Then a target that
    // resolves to the input, through another relative path or a symbolic link, is refused.
    if (fe.exists() && fs.exists() && fe.canonicalFilePath() == fs.canonicalFilePath())
        return {false, QStringLiteral("« %1 » est le fichier d'entrée lui-même : il ne sera pas remplacé.").arg(sortie)};
    return manche ? exporte_manche(entree, sortie, format, remarques)
                  : exporte_tete_fichier(entree, sortie, format, remarques);
}

ResultatSauvegarde ecrit_pdf_atomique(const QString& sortie, const QString& titre,
                                      const std::function<bool(Imprimante&)>& dessine, const QString* raison)
{
    // The print job writes its PDF beside the target and puts it in place only once complete.
    DestinationImpression& destination = destination_impression();
    // The whole shared destination is copied, so every field and not only pdf_force is put back
    // after the job.
    const DestinationImpression avant = destination;
    // Made absolute so the job's path does not depend on the working folder when it writes.
    destination.pdf_force = QFileInfo(sortie).absoluteFilePath();
    bool ok = false;
    QString erreur;
    {
        // The block destroys the Imprimante before the destination is restored, so whatever its
        // destruction does still sees the forced path.
        Imprimante imprimante;
        imprimante.fixe_titre(titre);
        // termine runs only when the drawing reported success, through the short-circuit &&.
        ok = dessine(imprimante) && imprimante.termine();
        erreur = imprimante.erreur();
    }
    destination = avant;
    if (ok)
        return {true, {}};
    // Reason order: the drawing's own reason when non-empty, then the job's error, then a generic
    // message.
    if (raison && !raison->isEmpty())
        return {false, *raison};
    return {false, erreur.isEmpty() ? QStringLiteral("Le PDF n'a pas pu être produit.") : erreur};
}

std::optional<int> traite_ligne_commande(int& argc, char** argv)
{
    QStringList arguments;
    // argv[0], the program name, is skipped. The rest are decoded with the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const DemandeLigneCommande d = analyse_ligne_commande(arguments);
    switch (d.action) {
    case DemandeLigneCommande::Action::fenetres:
        return std::nullopt;
    case DemandeLigneCommande::Action::aide:
        ecrit(stdout, texte_aide());
        return 0;
    case DemandeLigneCommande::Action::version:
        ecrit(stdout, texte_version());
        return 0;
    case DemandeLigneCommande::Action::erreur:
        ecrit(stderr, QStringLiteral("razuz : %1\nEssayez « razuz --help ».\n").arg(d.erreur));
        return 1;
    case DemandeLigneCommande::Action::exporte:
        break;
    }

    // No window is shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application exists, so messages from its construction are filtered too.
    qInstallMessageHandler(sans_diagnostics_qt);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Korvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Korvane"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The limit is in megabytes, the same value the windowed start sets in main, so large
    // photographs decode here as well.
    QImageReader::setAllocationLimit(2048);
    // The folders the windows would use (logos stored with another computer's path are looked
    // for in the data folder), without creating anything.
    const QString programme = dossier_programme();
    fixe_dossier_appli(choisit_dossier_appli(programme, dossier_inscriptible(programme)));

    QStringList remarques;
    const ResultatSauvegarde r = exporte_fichier(d.entree, d.sortie, &remarques);
    // Remarks are written even when the export then fails, before its reason.
    for (const QString& m : remarques)
        ecrit(stderr, QStringLiteral("razuz : attention : %1\n").arg(m));
    // A ResultatSauvegarde tests false on failure, and its erreur holds the reason.
    if (!r) {
        ecrit(stderr, QStringLiteral("razuz : %1\n").arg(r.erreur));
        return 1;
    }
    return 0;
}

} // namespace kvn

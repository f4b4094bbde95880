// The command line of razuz: exports for scripts and workshops, without any window.
//
//   razuz --exporte ENTREE SORTIE   a neck (.tch) as .svg, .dxf, .csv or .pdf (the full-size
//                                   fret template), a headstock (.tte) as .svg, .dxf or .pdf
//                                   (its true-size printout); the format from SORTIE's extension
//   razuz --help | --version
//
// Without one of these options the program starts its windows as usual.
#pragma once
#include "sauvegarde.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kvn {

// What the arguments (without the program name) ask for.
struct DemandeLigneCommande {
    enum class Action { fenetres, aide, version, exporte, erreur } action = Action::fenetres;
    QString entree, sortie;   // exporte
    QString erreur;           // erreur: what is wrong, in French
};
DemandeLigneCommande analyse_ligne_commande(const QStringList& arguments);

QString texte_aide();
QString texte_version();

// Writes ENTREE's export to SORTIE (the application must exist: a QGuiApplication for the
// PDF and the texts). On failure SORTIE keeps its previous bytes and the French reason is
// returned; `remarques` receives what was read with a correction (a capped value...).
ResultatSauvegarde exporte_fichier(const QString& entree, const QString& sortie, QStringList* remarques = nullptr);

// Handles the command line before any window exists: an exit code when the arguments ask
// for something other than the windows (help, version, an export, or a wrong use), else no
// value and the caller starts the windows.
std::optional<int> traite_ligne_commande(int& argc, char** argv);

// The two halves of exporte_fichier, one per kind of document (each in its own unit).
ResultatSauvegarde exporte_manche(const QString& entree, const QString& sortie, const QString& format,
                                  QStringList* remarques);
ResultatSauvegarde exporte_tete_fichier(const QString& entree, const QString& sortie, const QString& format,
                                        QStringList* remarques);
// Formats offered for each kind of document (lower-case extensions).
const QStringList& formats_manche();
const QStringList& formats_tete();

// Writes a PDF drawn by `dessine` into `sortie`: a failed job or a failed write leaves the
// previous file as it was. The reason is `raison` when the drawing set one, else the job's.
class Imprimante;
ResultatSauvegarde ecrit_pdf_atomique(const QString& sortie, const QString& titre,
                                      const std::function<bool(Imprimante&)>& dessine,
                                      const QString* raison = nullptr);

} // namespace kvn

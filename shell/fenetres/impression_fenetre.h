// Print actions like a desktop program: direct printing (the default), a print preview,
// or an export to a PDF file, all drawing the same job.
#pragma once
#include "dialogues.h"
#include "imprimante.h"
#include <QString>
#include <functional>

class QWidget;

namespace kvn {

enum class SortieImpression { directe, apercu, pdf };
// Draws the whole job on the printer it is given; false when nothing was printed.
using TravailImpression = std::function<bool(Imprimante&)>;

// "Exporter en PDF" asks for the file through the window's dialogs: a save dialog in the
// data folder proposing the job's title + ".pdf"; a name typed without ".pdf" gets it, and
// the file it then names is only replaced once the user agrees. A chooser set here answers
// instead (the path, or "" if cancelled); an empty one gives the question back to the dialogs.
using ChoixFichierPdf = std::function<QString(QWidget* parent, const QString& nom_propose)>;
void fixe_choix_fichier_pdf(ChoixFichierPdf choix);

// While it lives, what the print jobs tell the user (the fallback PDF, a failure) is shown
// through the window's dialogs as a child of `fenetre`, so the window that printed stays in
// front; the previous messenger comes back after.
class MessagesImpressionDe {
public:
    explicit MessagesImpressionDe(QWidget* fenetre, Dialogues& dialogues = dialogues_par_defaut());
    ~MessagesImpressionDe();
    MessagesImpressionDe(const MessagesImpressionDe&) = delete;
    MessagesImpressionDe& operator=(const MessagesImpressionDe&) = delete;
private:
    Messager precedent_;
};

// Draws the job for the output chosen; its questions and messages go through `dialogues`.
bool lance_impression(QWidget* parent, const QString& titre, SortieImpression sortie, const TravailImpression& travail,
                      Dialogues& dialogues);
// The same through dialogues_par_defaut().
bool lance_impression(QWidget* parent, const QString& titre, SortieImpression sortie, const TravailImpression& travail);

// Gives a print button a context menu with "Imprimer", "Aperçu avant impression" and
// "Exporter en PDF"; a plain click keeps printing directly.
void ajoute_choix_impression(QWidget* bouton, std::function<void(SortieImpression)> lance);

}

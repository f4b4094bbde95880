// frmtete2: what leaves the window besides the headstock file: the print choices and the
// vector drawing (SVG or DXF).
#include "dossiers.h"
#include "export_tete.h"
#include "fenetres.h"
#include "frmtete2.h"
#include "impression_tete.h"
#include "sons.h"
#include <QComboBox>
#include <QFileInfo>

namespace kvn {

namespace {
// Both filters are offered in the export dialog and compared by value to choose the format, so the
// text here and the text kept in filtre_export_ must match exactly.
const QString k_filtre_svg = QStringLiteral("Dessin SVG (*.svg)");
const QString k_filtre_dxf = QStringLiteral("Dessin DXF (*.dxf)");
} // namespace

bool frmtete2::imprime(SortieImpression sortie)
{
    // Only direct printing plays the sound; preview and PDF output play none.
    if (sortie == SortieImpression::directe)
        joue_son(QStringLiteral("impression"));
    bool dessine = false;
    // dessine becomes true only if lance_impression actually runs this job, which tells a drawing
    // failure apart from an output that never started.
    const TravailImpression travail = [this, &dessine](Imprimante& imprimante) {
        dessine = true;
        return dessine_impression_tete(doc_, rendu_.logos(), imprimante);
    };
    bool ok = false;
    // The preview runs without a Sablier; the other outputs keep one for the whole
    // lance_impression call.
    if (sortie == SortieImpression::apercu) {
        ok = lance_impression(this, QStringLiteral("Tete"), sortie, travail);
    } else {
        Sablier sablier;
        ok = lance_impression(this, QStringLiteral("Tete"), sortie, travail);
    }
    // Nothing drawn: the choice of the PDF file was cancelled.
    if (!ok && dessine) {
        if (sortie == SortieImpression::pdf)
            message(QStringLiteral("Exporter en PDF"), QStringLiteral("Le fichier PDF n'a pas pu être écrit."));
        else
            dit(QStringLiteral("L'impression n'a pas pu se faire."));
    }
    Redessiner();
    return ok;
}

bool frmtete2::exporter()
{
    // completeBaseName drops only the last suffix, so "Les.Paul.tet" gives "Les.Paul"; a blank
    // name gives the title "Tête" and the file name "tete".
    QString nom = QFileInfo(Combo2->currentText()).completeBaseName().trimmed();
    const QString titre = nom.isEmpty() ? QStringLiteral("Tête") : nom;
    if (nom.isEmpty())
        nom = QStringLiteral("tete");
    // The type last exported is proposed again, SVG the first time, and the proposed file name
    // takes its extension.
    QString filtre = filtre_export_.isEmpty() ? k_filtre_svg : filtre_export_;
    const bool dxf_propose = filtre == k_filtre_dxf;
    DemandeFichier demande;
    demande.titre = QStringLiteral("Exporter le dessin de la tête.");
    demande.dossier = dossier_datas();
    demande.nom_propose = nom + (dxf_propose ? QStringLiteral(".dxf") : QStringLiteral(".svg"));
    demande.filtres = {k_filtre_svg, k_filtre_dxf};
    demande.filtre = filtre;
    demande.enregistrer = true;
    QString chemin = dialogues_.fichier(this, demande);
    // A blank path means the dialog was cancelled, and nothing is written.
    if (chemin.trimmed().isEmpty())
        return false;
    if (!demande.filtre.isEmpty())
        filtre = demande.filtre;
    // The extension decides; without one of ours, the chosen file type does and gives its own.
    FormatExportTete format = FormatExportTete::svg;
    // Example: "plan.DXF" gives DXF by its suffix; "plan.txt" with the DXF type chosen becomes
    // "plan.txt.dxf".
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == QStringLiteral("dxf")) {
        format = FormatExportTete::dxf;
    } else if (suffixe != QStringLiteral("svg")) {
        format = filtre == k_filtre_dxf ? FormatExportTete::dxf : FormatExportTete::svg;
        chemin += format == FormatExportTete::dxf ? QStringLiteral(".dxf") : QStringLiteral(".svg");
    }
    // Remembers the format actually written, which can differ from the filter when the suffix
    // decided.
    filtre_export_ = format == FormatExportTete::dxf ? k_filtre_dxf : k_filtre_svg;
    ResultatSauvegarde r;
    {
        // The Sablier ends with this block, before any message is shown.
        Sablier sablier;
        r = exporte_tete(doc_, rendu_.logos(), chemin, format, titre);
    }
    if (!r) {
        message(QStringLiteral("Exporter"), QStringLiteral("Le dessin n'a pas été exporté : %1").arg(r.erreur));
        return false;
    }
    dit(QStringLiteral("Dessin exporté dans « %1 ».").arg(QFileInfo(chemin).fileName()));
    return true;
}

} // namespace kvn

// frm_positfrettes: what leaves the window besides the definition files: the data sheet and
// the cross-sections (printer, preview or PDF) and the exports of the fret table (CSV) and
// of the fingerboard drawing (SVG, DXF).
#include "coupes_touche.h"
#include "dialogues.h"
#include "dossiers.h"
#include "export_touche.h"
#include "fenetres.h"
#include "fiche_touche.h"
#include "frm_positfrettes.h"
#include "imprimante.h"
#include "selectarcs.h"
#include "sons.h"
#include "zone_dessin.h"
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>

namespace kvn {

namespace {
struct FormatPropose {
    FormatExportTouche format;
    const char* filtre;
    const char* extension;
};
const FormatPropose k_formats[] = {
    {FormatExportTouche::csv, "Tableau des frettes (*.csv)", "csv"},
    {FormatExportTouche::svg, "Dessin SVG (*.svg)", "svg"},
    {FormatExportTouche::dxf, "Dessin DXF (*.dxf)", "dxf"},
};

const FormatPropose& format_du_filtre(const QString& filtre)
{
    for (const FormatPropose& f : k_formats)
        if (filtre == QLatin1String(f.filtre))
            return f;
    return k_formats[0];
}

const FormatPropose* format_de_l_extension(const QString& chemin)
{
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    for (const FormatPropose& f : k_formats)
        if (suffixe == QLatin1String(f.extension))
            return &f;
    return nullptr;
}
} // namespace

// ---- printouts ---------------------------------------------------------------------------

void frm_positfrettes::imprime_donnees() { imprime_donnees_vers(SortieImpression::directe); }

bool frm_positfrettes::imprime_donnees_vers(SortieImpression sortie)
{
    if (sortie == SortieImpression::directe)
        joue_son(QStringLiteral("impression"));
    Picture1_->surface().termine();
    const QImage dessin = Picture1_->image().copy();
    const DefinitionTouche d = definition();
    const QString nom = cmbficftouche_->currentText();
    const QDateTime quand = QDateTime::currentDateTime();
    bool dessine = false;
    const TravailImpression travail = [&](Imprimante& imp) {
        dessine = true;
        applique_reglages_papier(imp);
        imprime_fiche(imp, d, nom, dessin, quand);
        return true;
    };
    bool ok = false;
    if (sortie == SortieImpression::apercu) {
        ok = lance_impression(this, QStringLiteral("Données manche"), sortie, travail, dialogues_);
    } else {
        Sablier sablier;
        ok = lance_impression(this, QStringLiteral("Données manche"), sortie, travail, dialogues_);
    }
    // Not drawn: the choice of the PDF file was cancelled.
    if (!ok && dessine && sortie == SortieImpression::pdf)
        dialogues_.message(this, QStringLiteral("Exporter en PDF"), QStringLiteral("Le fichier PDF n'a pas pu être écrit."),
                           Gravite::Avertissement);
    return ok;
}

void frm_positfrettes::imprime_coupes() { imprime_coupes_vers(SortieImpression::directe); }

selectarcs* frm_positfrettes::imprime_coupes_vers(SortieImpression sortie)
{
    const DefinitionTouche d = definition();
    // Modal to the calculator without holding up the caller: it lives until it is closed.
    auto* dialogue = new selectarcs(this, d, cmbficftouche_->currentText(), dialogues_);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList positions = positions_coupes(d);
    dialogue->remplit(positions, positions_preselectionnees(int(positions.size())));
    dialogue->fixe_sortie(sortie);
    dialogue->open();
    return dialogue;
}

// ---- exports -----------------------------------------------------------------------------

bool frm_positfrettes::exporter()
{
    DemandeFichier demande;
    demande.titre = QStringLiteral("Exporter la touche.");
    demande.dossier = dossier_datas();
    for (const FormatPropose& f : k_formats)
        demande.filtres << QString::fromLatin1(f.filtre);
    demande.filtre = QString::fromLatin1(format_du_filtre(filtre_export_).filtre);   // the type chosen last time
    // No default suffix: a name typed without extension takes the type chosen in the end.
    demande.enregistrer = true;
    QString nom = QFileInfo(cmbficftouche_->currentText().trimmed()).completeBaseName().trimmed();
    const QString titre = nom.isEmpty() ? QStringLiteral("Touche") : nom;
    if (nom.isEmpty())
        nom = QStringLiteral("touche");
    demande.nom_propose = nom;
    QString chemin = dialogues_.fichier(this, demande);
    if (chemin.isEmpty() || QFileInfo(chemin).fileName().isEmpty())
        return false;
    filtre_export_ = demande.filtre;

    // The extension decides; without one of ours, the chosen file type does and gives its own.
    const FormatPropose* format = format_de_l_extension(chemin);
    if (!format) {
        format = &format_du_filtre(demande.filtre);
        chemin += u'.' + QString::fromLatin1(format->extension);
        if (QFileInfo::exists(chemin) &&
            !dialogues_.question(this, windowTitle(),
                                 QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                                     .arg(QFileInfo(chemin).fileName())))
            return false;
    }
    ResultatSauvegarde r;
    {
        Sablier sablier;
        r = exporte_touche(definition(), chemin, format->format, titre);
    }
    if (!r) {
        dialogues_.message(this, windowTitle(), QStringLiteral("L'export n'a pas été enregistré.\n%1").arg(r.erreur),
                           Gravite::Avertissement);
        return false;
    }
    return true;
}

} // namespace kvn

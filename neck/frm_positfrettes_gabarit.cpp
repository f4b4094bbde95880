// frm_positfrettes: "Imprimer le gabarit de frettes", the fingerboard at 1:1 over as many
// sheets as needed, with its plan, check bar and crosses (gabarit_frettes.h).
#include "dialogues.h"
#include "fenetres.h"
#include "frm_positfrettes.h"
#include "gabarit_frettes.h"
#include "imprimante.h"
#include "reglages_impression.h"
#include "sons.h"
#include <QComboBox>
#include <QFileInfo>

namespace kvn {

// Names the template after the file chosen in the list, without folder or last extension
// ("Manches/Ma touche.tch" gives "Ma touche"), or "Touche" when nothing is left. It warns and
// returns false when gabarit_frettes cannot build the template; otherwise it returns what
// lance_impression reports.
bool frm_positfrettes::imprime_gabarit_vers(SortieImpression sortie)
{
    const QString titre_fenetre = QStringLiteral("Imprimer le gabarit de frettes");
    QString nom = QFileInfo(cmbficftouche_->currentText().trimmed()).completeBaseName().trimmed();
    if (nom.isEmpty())
        nom = QStringLiteral("Touche");
    // Holds the reason from gabarit_frettes, then any reason imprime_gabarit gives during the job,
    // for the final warning.
    QString erreur;
    const std::optional<Gabarit> g = gabarit_frettes(definition(), nom, &erreur);
    if (!g) {
        dialogues_.message(this, titre_fenetre, QStringLiteral("Le gabarit ne peut pas être dessiné.\n%1").arg(erreur),
                           Gravite::Avertissement);
        return false;
    }
    if (sortie == SortieImpression::directe)
        joue_son(QStringLiteral("impression"));
    bool dessine = false;
    // The paper size is read once, before the job; inside it, the orientation is the one
    // orientation_gabarit finds needing fewer sheets on that paper.
    const int papier = reglages_impression().taille_papier;
    const TravailImpression travail = [&](Imprimante& imp) {
        // Set only when the job actually runs, so a failure before any drawing gives no second
        // message.
        dessine = true;
        imp.fixe_taille_papier(papier);
        imp.fixe_orientation(orientation_gabarit(*g, papier));
        return imprime_gabarit(imp, *g, &erreur);
    };
    bool ok = false;
    if (sortie == SortieImpression::apercu) {
        ok = lance_impression(this, QStringLiteral("Gabarit de frettes"), sortie, travail, dialogues_);
    } else {
        Sablier sablier;
        ok = lance_impression(this, QStringLiteral("Gabarit de frettes"), sortie, travail, dialogues_);
    }
    // Not drawn at all: the choice of the PDF file was cancelled.
    if (!ok && dessine)
        dialogues_.message(this, titre_fenetre,
                           erreur.isEmpty() ? QStringLiteral("Le gabarit n'a pas pu être imprimé.") : erreur,
                           Gravite::Avertissement);
    return ok;
}

} // namespace kvn

/*
 * Reads and writes the printer correction factors and the assembly-aid choices in the settings
 * file, and picks the factor pair for a given paper and orientation. facteurs_correction keeps one
 * copy for the whole process, which charge_facteurs_correction refills from the file.
 * derive_paire_facteurs copies the pair chosen from those factors into the print settings.
 */
#include "facteurs_correction.h"
#include "imprimante.h"
#include "ini.h"
#include "texte.h"

namespace kvn {

namespace {
const QString k_section = QStringLiteral("Corrections");
// A missing key reads as 1.0, and the value always goes through val_nombre.
double lit_facteur(const QString& cle) { return val_nombre(lit_param(k_section, cle, 1.0)); }
void ecrit_facteur(const QString& cle, double valeur)
{
    // The value is passed through val_nombre before being turned into text, the same step used
    // when reading.
    ecrit_param(k_section, cle, texte_nombre(val_nombre(valeur)));
}
} // namespace

FacteursCorrection& facteurs_correction()
{
    // This function-local static is built on the first call; every factor stays 1.0 until
    // charge_facteurs_correction runs.
    static FacteursCorrection f;
    return f;
}

FacteursCorrection lit_facteurs()
{
    FacteursCorrection f;
    f.rectifx_a4 = lit_facteur(QStringLiteral("RectifxA4"));
    f.rectify_a4 = lit_facteur(QStringLiteral("RectifyA4"));
    f.rectifx_a3 = lit_facteur(QStringLiteral("RectifxA3"));
    f.rectify_a3 = lit_facteur(QStringLiteral("RectifyA3"));
    return f;
}

void charge_facteurs_correction() { facteurs_correction() = lit_facteurs(); }

void sauve_facteurs(const FacteursCorrection& f)
{
    ecrit_facteur(QStringLiteral("RectifxA4"), f.rectifx_a4);
    ecrit_facteur(QStringLiteral("RectifyA4"), f.rectify_a4);
    ecrit_facteur(QStringLiteral("RectifxA3"), f.rectifx_a3);
    ecrit_facteur(QStringLiteral("RectifyA3"), f.rectify_a3);
}

namespace {
const QString k_section_impression = QStringLiteral("Impression");
// A missing key reads as 1.0, which makes each aid on by default; any nonzero stored value counts
// as on.
bool lit_choix(const QString& cle) { return val_nombre(lit_param(k_section_impression, cle, 1.0)) != 0; }
void ecrit_choix(const QString& cle, bool oui)
{
    ecrit_param(k_section_impression, cle, oui ? QStringLiteral("1") : QStringLiteral("0"));
}
} // namespace

AidesAssemblage lit_aides_assemblage()
{
    AidesAssemblage a;
    a.plan = lit_choix(QStringLiteral("PlanAssemblage"));
    a.barre = lit_choix(QStringLiteral("BarreControle"));
    a.croix = lit_choix(QStringLiteral("CroixAlignement"));
    return a;
}

void sauve_aides_assemblage(const AidesAssemblage& a)
{
    ecrit_choix(QStringLiteral("PlanAssemblage"), a.plan);
    ecrit_choix(QStringLiteral("BarreControle"), a.barre);
    ecrit_choix(QStringLiteral("CroixAlignement"), a.croix);
}

PaireFacteurs paire_facteurs(const FacteursCorrection& f, int taille_papier, int orientation)
{
    // Any paper value other than papier_a3 uses the A4 factors.
    const bool a3 = taille_papier == papier_a3;
    const double x = a3 ? f.rectifx_a3 : f.rectifx_a4;
    const double y = a3 ? f.rectify_a3 : f.rectify_a4;
    // Example: A4 with x 1.01 and y 0.99 in landscape returns {0.99, 1.01}.
    if (orientation == orientation_paysage)
        return {y, x};
    return {x, y};
}

void derive_paire_facteurs(ReglagesImpression& reglages, const FacteursCorrection& f, int taille_papier,
                           int orientation)
{
    const PaireFacteurs p = paire_facteurs(f, taille_papier, orientation);
    reglages.rectifx = p.rectifx;
    reglages.rectify = p.rectify;
}

} // namespace kvn

#include "facteurs_correction.h"
#include "imprimante.h"
#include "ini.h"
#include "texte.h"

namespace kvn {

namespace {
const QString k_section = QStringLiteral("Corrections");
double lit_facteur(const QString& cle) { return val_nombre(lit_param(k_section, cle, 1.0)); }
void ecrit_facteur(const QString& cle, double valeur)
{
    ecrit_param(k_section, cle, texte_nombre(val_nombre(valeur)));
}
} // namespace

FacteursCorrection& facteurs_correction()
{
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

PaireFacteurs paire_facteurs(const FacteursCorrection& f, int taille_papier, int orientation)
{
    const bool a3 = taille_papier == papier_a3;
    const double x = a3 ? f.rectifx_a3 : f.rectifx_a4;
    const double y = a3 ? f.rectify_a3 : f.rectify_a4;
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

// Loading and saving a raised button's properties in its property bag.
#include "donnees.h"
#include "texte.h"
#include <QApplication>
#include <QRegularExpression>
#include <cmath>

namespace tamblet {

namespace {
// Persisted names.
const QString k_enabled = QStringLiteral("Enabled");
const QString k_state = QStringLiteral("StateButton");
const QString k_value = QStringLiteral("Value");
const QString k_bevel = QStringLiteral("BevelPourcent");
const QString k_fond = QStringLiteral("BackColor");
const QString k_texte = QStringLiteral("ForeColor");
const QString k_police = QStringLiteral("Font");
const QString k_bordure = QStringLiteral("BorderStyle");
// Saved in lower case; reads still find it, because bag lookups ignore case.
const QString k_legende = QStringLiteral("caption");
const QString k_defaut = QStringLiteral("Default");
const QString k_annulation = QStringLiteral("Cancel");

QString texte_booleen(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

bool ressemble_nombre(const QString& t)
{
    // Accepts a text that starts like a number: optional blanks and sign, then a digit, a
    // separator followed by a digit, or &H/&O followed by a hex digit. "-1", " .5" and "&HFF"
    // match; "abc" does not.
    static const QRegularExpression motif(QStringLiteral(R"(^\s*[-+]?\s*(\d|[.,]\d|&[hHoO][0-9a-fA-F]))"));
    return motif.match(t).hasMatch();
}

// A boolean as the bag may hold it: True/False, Vrai/Faux, -1/0, any number (non-zero true).
bool lit_booleen(const SacProprietes& sac, const QString& nom, bool defaut)
{
    if (!sac.contient(nom))
        return defaut;
    const QString t = sac.lit(nom).trimmed().toLower();
    if (t == u"true" || t == u"vrai" || t == u"oui" || t == u"yes")
        return true;
    if (t == u"false" || t == u"faux" || t == u"non" || t == u"no")
        return false;
    // Only text accepted as a number reaches val_nombre, so an unknown word such as "maybe" falls
    // through to the default.
    if (ressemble_nombre(t))
        return kvn::val_nombre(t) != 0;
    return defaut;
}

// A whole number within [mini, maxi], else the default.
int lit_entier(const SacProprietes& sac, const QString& nom, int defaut, int mini, int maxi)
{
    const QString t = sac.lit(nom);
    if (!ressemble_nombre(t))
        return defaut;
    // Rounds before the range check: "255.4" gives 255 and is kept within 0..255, while "300",
    // NaN, infinity or a missing property give the default.
    const double v = std::round(kvn::val_nombre(t));
    if (!std::isfinite(v) || v < mini || v > maxi)
        return defaut;
    return int(v);
}

// Font text: name;points;bold;italic;underline;strike-out.
QString texte_police(const QFont& f)
{
    // A pixel-sized font is converted at 96 pixels per inch: 16 px gives 12 points.
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    return f.family() + u';' + kvn::texte_nombre(points) + u';' + b(f.bold()) + u';' + b(f.italic()) +
           u';' + b(f.underline()) + u';' + b(f.strikeOut());
}

bool lit_police(const QString& texte, const QFont& ambiante, QFont& police)
{
    const QString sep = QStringLiteral(";");
    const QString nom = kvn::get_champ(texte, sep, 1).trimmed();
    if (nom.isEmpty())
        return false;
    police = QFont(nom);
    const double points = kvn::val_nombre(kvn::get_champ(texte, sep, 2));
    // A size outside (0, 500] takes the ambient size, or 8.25 when the ambient font is
    // pixel-sized.
    police.setPointSizeF(points > 0 && points <= 500 ? points
                         : ambiante.pointSizeF() > 0 ? ambiante.pointSizeF() : 8.25);
    auto drapeau = [&](int n) { return kvn::val_nombre(kvn::get_champ(texte, sep, n)) != 0; };
    police.setBold(drapeau(3));
    police.setItalic(drapeau(4));
    police.setUnderline(drapeau(5));
    police.setStrikeOut(drapeau(6));
    return true;
}

QFont police_ambiante(const QWidget* w)
{
    // The ambient font is the parent's font, or the application's font for this widget when there
    // is no parent.
    return w->parentWidget() ? w->parentWidget()->font() : QApplication::font(w);
}
} // namespace

void Tamblet::charge_proprietes(const SacProprietes& sac)
{
    // Stays true until every field is set, so the load reports nothing; the single repaint comes
    // after it is cleared.
    d_->chargement = true;
    if (!sac.nom_controle().isEmpty())
        setObjectName(sac.nom_controle());
    // A bag without "Enabled" loads the control disabled.
    setEnabled(lit_booleen(sac, k_enabled, false));
    d_->bouton_etat = lit_booleen(sac, k_state, false);
    // Only a state button keeps a pressed state between two mouse events.
    d_->valeur = d_->bouton_etat && lit_booleen(sac, k_value, false);
    d_->bevel = lit_entier(sac, k_bevel, bevel_defaut, 0, 255);
    // Colours are held to 24 bits: 16777216 loads as the default grey.
    d_->couleur_fond = lit_entier(sac, k_fond, couleur_fond_defaut, 0, 0xFFFFFF);
    d_->couleur_texte = lit_entier(sac, k_texte, couleur_texte_defaut, 0, 0xFFFFFF);
    QFont police;
    if (lit_police(sac.lit(k_police), police_ambiante(this), police))
        setFont(police);
    else
        setFont(QFont());              // back to the container's font
    d_->bordure = lit_entier(sac, k_bordure, bordure_defaut, 0, 1);
    // A missing caption gives "Bouton", but an empty stored caption stays empty.
    d_->legende = sac.lit(k_legende, legende_defaut());
    setDefault(lit_booleen(sac, k_defaut, false));
    setCancel(lit_booleen(sac, k_annulation, false));
    // Counts the loaded enabled state as already reported, so later changes are compared with it.
    d_->enabled_rapporte = Enabled();
    d_->chargement = false;
    peint();
}

SacProprietes Tamblet::sauve_proprietes() const
{
    // An empty object name gives a bag that Disposition::range refuses.
    SacProprietes sac(objectName());
    // Written even when true: a bag without it would load the control disabled.
    sac.ecrit(k_enabled, texte_booleen(Enabled()));
    if (d_->bouton_etat)
        sac.ecrit(k_state, texte_booleen(true));
    // Saved whenever true, even on a normal button; loading drops it unless StateButton is also
    // true.
    if (d_->valeur)
        sac.ecrit(k_value, texte_booleen(true));
    if (d_->bevel != bevel_defaut)
        sac.ecrit(k_bevel, kvn::texte_nombre(d_->bevel));
    if (d_->couleur_fond != couleur_fond_defaut)
        sac.ecrit(k_fond, kvn::texte_nombre(d_->couleur_fond));
    if (d_->couleur_texte != couleur_texte_defaut)
        sac.ecrit(k_texte, kvn::texte_nombre(d_->couleur_texte));
    // Only an explicitly set font that differs from the ambient one is saved, so a control that
    // follows its container still follows it after a reload.
    if (testAttribute(Qt::WA_SetFont) && font() != police_ambiante(this))
        sac.ecrit(k_police, texte_police(font()));
    if (d_->bordure != bordure_defaut)
        sac.ecrit(k_bordure, kvn::texte_nombre(d_->bordure));
    if (d_->legende != legende_defaut())
        sac.ecrit(k_legende, d_->legende);
    if (d_->defaut)
        sac.ecrit(k_defaut, texte_booleen(true));
    if (d_->annulation)
        sac.ecrit(k_annulation, texte_booleen(true));
    return sac;
}

} // namespace tamblet

/*
 * Keeps each headstock object as a text record of "key=value" fields separated by ";" and turns it
 * into a typed shape. get_carac and set_carac read and rewrite single fields, and ObjetTete
 * reparses its record in analyse after every change, so the typed shape follows the text.
 * DocumentTete holds the objects in a vector whose index 0 is a placeholder, builds the records of
 * new shapes from view coordinates through RepereTete, and reads or edits fields by index. It also
 * keeps the drawing order in "Zo" fields, renumbers the strings of tuning machines on deletion and
 * lays out tuning machines for a number of strings.
 */
#include "objets_tete.h"
#include "texte.h"
#include <QStringView>
#include <string_view>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kvn {

// ---- the characteristics record --------------------------------------------------------

namespace {
struct Champ {
    qsizetype debut = 0, fin = 0;   // the field is [debut, fin)
};

// The key of a field (its text before the first "=").
QStringView cle_de(QStringView champ)
{
    // A field without "=" is all key: "Visible" gives "Visible", and "X=12" gives "X".
    const qsizetype eg = champ.indexOf(u'=');
    return eg < 0 ? champ : champ.left(eg);
}

// The value of a field: between the first and the second "=".
QStringView valeur_de(QStringView champ)
{
    // No "=" gives an empty view; text after a second "=" is dropped, so "txt=a=b" yields "a".
    const qsizetype eg = champ.indexOf(u'=');
    if (eg < 0)
        return {};
    QStringView v = champ.mid(eg + 1);
    const qsizetype eg2 = v.indexOf(u'=');
    return eg2 < 0 ? v : v.left(eg2);
}

// Walks the fields up to the first empty one; `fin_parcours` receives where the walk stopped.
template <class F>
void parcourt(const QString& texte, F&& f, qsizetype* fin_parcours = nullptr)
{
    // The callback returning false also ends the walk. Example "X=1;;Y=2": only "X=1" is visited,
    // and the walk stops at 4, the empty field. For "X=1" or "X=1;" it stops at the end of the
    // text; an empty text gives no field and stops at 0.
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    while (debut <= n) {
        qsizetype fin = texte.indexOf(u';', debut);
        if (fin < 0)
            fin = n;
        if (fin == debut)
            break;
        if (!f(QStringView(texte).mid(debut, fin - debut)))
            break;
        debut = fin + 1;
    }
    if (fin_parcours)
        *fin_parcours = std::min(debut, n);
}
} // namespace

QString get_carac(const QString& caracteristiques, const QString& cle)
{
    QString resultat;
    // Only the first field whose key matches without regard to case is read; a missing key, a
    // field without "=" or a key after an empty field all give an empty string.
    parcourt(caracteristiques, [&](QStringView champ) {
        if (cle_de(champ).compare(cle, Qt::CaseInsensitive) == 0) {
            resultat = valeur_de(champ).toString();
            return false;
        }
        return true;
    });
    return resultat;
}

void set_carac(QString& caracteristiques, const QString& cle, const QString& valeur)
{
    QString nouveau;
    bool trouve = false;
    qsizetype arret = 0;
    parcourt(
        caracteristiques,
        [&](QStringView champ) {
            const QStringView c = cle_de(champ);
            // Every field before the stop is copied with a ";" after it. Each field whose key
            // matches is rewritten and keeps its own spelling of the key, so duplicates all take
            // the new value.
            if (c.compare(cle, Qt::CaseInsensitive) == 0) {
                nouveau += c;
                nouveau += u'=';
                nouveau += valeur;
                trouve = true;
            } else {
                nouveau += champ;
            }
            nouveau += u';';
            return true;
        },
        &arret);
    // What lies after an empty field is kept as it is (the pairs there are not read, but
    // they belong to the record).
    const QString reste = caracteristiques.mid(arret);
    if (trouve) {
        // Examples: setting X to 5 turns "X=1;;Y=2" into "X=5;;Y=2"; a leftover of only ";" is
        // dropped, so "X=1;;" becomes "X=5;"; and "X=1" becomes "X=5;".
        caracteristiques = nouveau + (reste == QStringLiteral(";") ? QString() : reste);
        return;
    }
    const QString paire = cle + u'=' + valeur;
    if (arret < caracteristiques.size()) {
        // An empty field stops every reader (also a record ";" or one ending ";;"): the pair
        // goes before it, where it can be read.
        caracteristiques = nouveau + paire + u';' + reste;
        return;
    }
    // Otherwise the pair is appended: "X=1" and "X=1;" both become "X=1;Z=5", and an empty record
    // becomes "Z=5".
    if (!caracteristiques.trimmed().isEmpty() && !caracteristiques.endsWith(u';'))
        caracteristiques += u';';
    caracteristiques += paire;
}

QString texte_sur(const QString& texte)
{
    QString t = texte;
    // The field separator, the pair separator and line breaks become spaces so a free text cannot
    // split the record: "a;b=c" becomes "a b c".
    for (QChar& c : t)
        if (c == u';' || c == u'=' || c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

double nombre_sur(const QString& texte, double limite)
{
    // A non-finite number becomes 0, and any other is clamped to plus or minus limite; 5e13 under
    // the 1e12 limit that analyse uses becomes 1e12.
    const double v = val_nombre(texte);
    if (!std::isfinite(v))
        return 0;
    return std::clamp(v, -limite, limite);
}

int entier_sur(double valeur, int mini, int maxi, int defaut)
{
    if (!std::isfinite(valeur))
        return defaut;
    // Rounded with nearbyint; a value outside [mini, maxi] then gives defaut rather than being
    // clamped. With 0..100 and a default of 1, 3.6 gives 4 and 150 gives 1.
    const double r = std::nearbyint(valeur);
    if (r < mini || r > maxi)
        return defaut;
    return int(r);
}

bool vrai_sur(const QString& texte)
{
    const QString t = texte.trimmed();
    // Only "true" or "vrai", in any case, count as words; anything else is true only when
    // val_nombre gives a finite non-zero number.
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || t.compare(QStringLiteral("vrai"), Qt::CaseInsensitive) == 0)
        return true;
    const double v = val_nombre(t);
    return std::isfinite(v) && v != 0;
}

int couleur_sur(const QString& texte)
{
    const double v = val_nombre(texte);
    // Signed and unsigned 32-bit values are both accepted, and only the low 24 bits are kept: -1
    // and 4294967295 both give 0xFFFFFF, while out-of-range or non-finite values give 0.
    if (!std::isfinite(v) || v < -2147483648.0 || v > 4294967295.0)
        return 0;
    return int(static_cast<long long>(std::nearbyint(v)) & 0xFFFFFF);
}

double echelle_valide(const QString& texte)
{
    const double v = val_nombre(texte);
    // 0 stands for an invalid scale; callers test for a positive result.
    if (!std::isfinite(v) || v <= 0 || v > k_echelle_max)
        return 0;
    return v;
}

// Converts points into the record's fntsize unit at the given scale: 12 points at scale 50 gives
// 12 / 7500 = 0.0016, and a scale of 0 or less gives 0.
double fntsize_pour_points(double points, double echelle) { return echelle > 0 ? points / (150.0 * echelle) : 0; }

// ---- the typed record ----------------------------------------------------------------------

namespace {
// The keys the program reads, in one table: the first pair of each key (without regard to
// case) is the one read, as get_carac does.
enum Cle : int {
    // Each enumerator indexes k_cles, so a key added to one must go at the same place in the
    // other; c_nombre is their count.
    c_X, c_Y, c_X0, c_Y0, c_X1, c_Y1, c_X2, c_Y2, c_X3, c_Y3, c_Rayon, c_AngleDeb, c_AngleFin, c_Symetrie,
    c_Couleur, c_ETrait, c_Steps, c_Orientation, c_Numcorde, c_txt, c_Fntname, c_fntsize, c_Fntbold, c_w, c_h,
    c_fic, c_Width, c_Height, c_Zo, c_nombre
};
constexpr std::array<std::u16string_view, c_nombre> k_cles = {
    u"X", u"Y", u"X0", u"Y0", u"X1", u"Y1", u"X2", u"Y2", u"X3", u"Y3", u"Rayon", u"AngleDeb", u"AngleFin",
    u"Symetrie", u"Couleur", u"ETrait", u"Steps", u"Orientation", u"Numcorde", u"txt", u"Fntname", u"fntsize",
    u"Fntbold", u"w", u"h", u"fic", u"Width", u"Height", u"Zo"};

int cle_connue(QStringView c)
{
    // Exact match without regard to case, with the lengths compared first; -1 means a key analyse
    // does not read, such as Visible or Orien.
    for (int i = 0; i < c_nombre; ++i)
        if (c.size() == qsizetype(k_cles[size_t(i)].size()) &&
            c.compare(QStringView(k_cles[size_t(i)].data(), qsizetype(k_cles[size_t(i)].size())), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int orientation_de(const QString& texte)
{
    const QString o = texte.trimmed();
    // Only a non-empty text can give 0, and 2 gives 2; a missing text or any other value gives 1.
    // These are the values get_orientation names Gauche, Droite and Auto.
    if (!o.isEmpty() && val_nombre(o) == 0)
        return 0;
    if (val_nombre(o) == 2)
        return 2;
    return 1;
}
} // namespace

ObjetTete::ObjetTete(int type, QString caracteristiques, bool actif)
    : Actif(actif), type_(type), texte_(std::move(caracteristiques))
{
    // Parsed at once, so the typed getters match the text from construction on.
    analyse();
}

void ObjetTete::fixe_caracteristiques(const QString& texte)
{
    // Each change replaces the text and reparses it; in this file the typed fields are set only by
    // analyse.
    texte_ = texte;
    analyse();
}

void ObjetTete::fixe_carac(const QString& cle, const QString& valeur)
{
    set_carac(texte_, cle, valeur);
    analyse();
}

void ObjetTete::analyse()
{
    // v holds views into texte_, which stays unchanged for the rest of analyse.
    std::array<QStringView, c_nombre> v{};
    std::array<bool, c_nombre> vu{};
    parcourt(texte_, [&](QStringView champ) {
        const int i = cle_connue(cle_de(champ));
        if (i >= 0 && !vu[size_t(i)]) {
            vu[size_t(i)] = true;
            v[size_t(i)] = valeur_de(champ);
        }
        return true;
    });
    auto texte = [&](Cle c) { return v[size_t(c)].toString(); };
    // A missing or empty value gives 0. Numbers are clamped to plus or minus 1e12, except angles,
    // which are clamped to 1e6.
    auto nombre = [&](Cle c, double limite = 1e12) { return v[size_t(c)].isEmpty() ? 0.0 : nombre_sur(texte(c), limite); };
    auto point = [&](Cle x, Cle y) { return PointTete{nombre(x), nombre(y)}; };

    couleur_ = v[c_Couleur].isEmpty() ? 0 : couleur_sur(texte(c_Couleur));
    etrait_ = nombre(c_ETrait);
    symetrie_ = !v[c_Symetrie].isEmpty() && vrai_sur(texte(c_Symetrie));
    // a_zo_ records only a non-empty value, so "Zo=" counts as no z-order, and zorder_effectif
    // falls back to the index.
    a_zo_ = !v[c_Zo].isEmpty();
    zo_ = nombre(c_Zo);
    // Each type reads only its own keys; for example, a trait uses X, Y and X1, Y1. A type not
    // listed becomes FormeInconnue.
    switch (type_) {
    case type_trait: forme_ = FormeTrait{point(c_X, c_Y), point(c_X1, c_Y1)}; break;
    case type_cercle:
        forme_ = FormeCercle{point(c_X, c_Y), nombre(c_Rayon), nombre(c_AngleDeb, 1e6), nombre(c_AngleFin, 1e6)};
        break;
    case type_texte:
        forme_ = FormeTexte{point(c_X, c_Y), texte(c_txt), texte(c_Fntname), nombre(c_fntsize),
                            !v[c_Fntbold].isEmpty() && vrai_sur(texte(c_Fntbold))};
        break;
    case type_rectangle: forme_ = FormeRectangle{point(c_X, c_Y), nombre(c_Width), nombre(c_Height)}; break;
    case type_mecanique:
        forme_ = FormeMecanique{point(c_X, c_Y), nombre(c_Rayon), nombre(c_Numcorde), orientation_de(texte(c_Orientation))};
        break;
    case type_bezier: {
        // A missing, zero or out-of-range Steps gives 100 segments: "Steps=20000" and no Steps
        // both give 100, while "Steps=12.4" gives 12.
        int segments = entier_sur(nombre(c_Steps), 0, 10000, 100);
        forme_ = FormeBezier{{point(c_X0, c_Y0), point(c_X1, c_Y1), point(c_X2, c_Y2), point(c_X3, c_Y3)},
                             segments == 0 ? 100 : segments};
        break;
    }
    case type_logo: forme_ = FormeLogo{point(c_X, c_Y), nombre(c_w), nombre(c_h), texte(c_fic)}; break;
    default: forme_ = FormeInconnue{}; break;
    }
}

// ---- document ----------------------------------------------------------------------------

double DocumentTete::echelle() const
{
    // A missing or invalid scale text gives 50.
    const double e = echelle_valide(echelle_texte);
    return e > 0 ? e : 50.0;
}

const ObjetTete& DocumentTete::objet(int k) const
{
    // An index out of range returns one shared default-constructed object instead of failing.
    static const ObjetTete vide;
    return k >= 0 && k < int(objets.size()) ? objets[size_t(k)] : vide;
}

void DocumentTete::fixe_echelle(const QString& texte)
{
    // An invalid text is ignored and the previous scale is kept; the text, not the number, is
    // stored.
    if (echelle_valide(texte) > 0)
        echelle_texte = texte;
}

QString DocumentTete::carac(int k, const QString& cle) const
{
    // An out-of-range index reads as empty; index 0 is in range and reaches the placeholder.
    if (k < 0 || k >= int(objets.size()))
        return {};
    return objets[size_t(k)].carac(cle);
}

void DocumentTete::fixe_carac(int k, const QString& cle, const QString& valeur)
{
    // A write to an out-of-range index is dropped without notice.
    if (k < 0 || k >= int(objets.size()))
        return;
    objets[size_t(k)].fixe_carac(cle, valeur);
}

namespace {
bool a_un_point(int type)
{
    // These types are placed by a single anchor point; traits and Bézier curves have several
    // points and are left out.
    return type == type_cercle || type == type_texte || type == type_rectangle || type == type_mecanique ||
           type == type_logo;
}
} // namespace

bool DocumentTete::get_centre(int k, double& x, double& y) const
{
    if (!existe(k) || !a_un_point(type(k)))
        return false;
    // Takes the first of the members centre, point, poste and coin that the shape's type has; a
    // shape with none of them yields the default point.
    const PointTete p = std::visit(
        [](const auto& f) -> PointTete {
            if constexpr (requires { f.centre; })
                return f.centre;
            else if constexpr (requires { f.point; })
                return f.point;
            else if constexpr (requires { f.poste; })
                return f.poste;
            else if constexpr (requires { f.coin; })
                return f.coin;
            else
                return {};
        },
        objet(k).forme());
    x = p.x;
    y = p.y;
    return true;
}

void DocumentTete::modifie_centre(int k, double x, double y)
{
    if (!existe(k) || !a_un_point(type(k)))
        return;
    // X and Y are the anchor keys of every type a_un_point accepts; each call reparses the record.
    fixe_carac(k, QStringLiteral("X"), texte_nombre(x));
    fixe_carac(k, QStringLiteral("Y"), texte_nombre(y));
}

double DocumentTete::get_rayon(int k) const
{
    // Circles and tuning machines answer from their parsed shape; any other type reads its Rayon
    // field through nombre_carac.
    if (const auto* c = objet(k).comme<FormeCercle>())
        return c->rayon;
    if (const auto* m = objet(k).comme<FormeMecanique>())
        return m->rayon;
    return nombre_carac(k, QStringLiteral("Rayon"));
}

void DocumentTete::modifie_rayon(int k, double rayon)
{
    // Only circles and tuning machines take a radius; other types are left unchanged.
    if (type(k) == type_cercle || type(k) == type_mecanique)
        fixe_carac(k, QStringLiteral("Rayon"), texte_nombre(rayon));
}

bool DocumentTete::get_angles_cercle(int k, QString& debut, QString& fin) const
{
    if (type(k) != type_cercle)
        return false;
    // The raw texts are returned, so a missing angle comes back empty rather than 0.
    debut = carac(k, QStringLiteral("AngleDeb"));
    fin = carac(k, QStringLiteral("AngleFin"));
    return true;
}

void DocumentTete::modifie_angles_cercle(int k, const double* debut, const double* fin)
{
    if (!existe(k))
        return;
    // A null pointer leaves that angle as it is; the type is not checked here.
    if (debut)
        fixe_carac(k, QStringLiteral("AngleDeb"), texte_nombre(*debut));
    if (fin)
        fixe_carac(k, QStringLiteral("AngleFin"), texte_nombre(*fin));
}

int DocumentTete::get_symetrie(int k) const { return objet(k).symetrie() ? 1 : 0; }

void DocumentTete::modifie_symetrie(int k, int valeur)
{
    const int t = type(k);
    // Only traits, circles and Bézier curves take Symetrie, stored as 0 or 1 whatever the non-zero
    // value passed.
    if (t == type_trait || t == type_cercle || t == type_bezier)
        fixe_carac(k, QStringLiteral("Symetrie"), QString::number(valeur ? 1 : 0));
}

int DocumentTete::get_epaisseurtrait(int k) const
{
    // ETrait is rounded, and out-of-range values or 0 read as 1: a missing value gives 1, 3.6
    // gives 4, and 150 gives 1.
    const int e = entier_sur(objet(k).etrait(), 0, 100, 1);
    return e == 0 ? 1 : std::max(1, e);
}

void DocumentTete::modifie_EpaisseurTrait(int k, int largeur)
{
    // The width is stored as given; its range is enforced only when it is read back.
    if (existe(k))
        fixe_carac(k, QStringLiteral("ETrait"), QString::number(largeur));
}

QString DocumentTete::get_couleur(int k) const { return carac(k, QStringLiteral("Couleur")); }

void DocumentTete::modifie_couleur(int k, int couleur)
{
    // Only the low 24 bits are stored, so -1 becomes 16777215.
    if (existe(k))
        fixe_carac(k, QStringLiteral("Couleur"), QString::number(couleur & 0xFFFFFF));
}

QString DocumentTete::get_orientation(int k) const
{
    // Returns empty for anything but a tuning machine.
    const auto* m = objet(k).comme<FormeMecanique>();
    if (!m)
        return {};
    return m->orientation == 0 ? QStringLiteral("Gauche") : m->orientation == 2 ? QStringLiteral("Droite") : QStringLiteral("Auto");
}

QString DocumentTete::get_Zorder(int k) const { return carac(k, QStringLiteral("Zo")); }

// ---- adding --------------------------------------------------------------------------------

int DocumentTete::ajoute_objet(int type, const QString& caracteristiques)
{
    if (objets.empty())
        objets.emplace_back();   // slot 0, never an object
    // The first object gets index 1. The size is tested before the push, so indexes reach
    // k_objets_max and the next call returns -1 without adding. New objects start inactive.
    if (int(objets.size()) > k_objets_max)
        return -1;
    objets.emplace_back(type, caracteristiques, false);
    return int(objets.size()) - 1;
}

namespace {
QString nb(double v) { return texte_nombre(v); }
QString paire(const QString& cle, const QString& valeur) { return cle + u'=' + valeur; }
} // namespace

namespace {
QString caracteristiques_mecanique(double X, double Y, double rayon, int couleur, const QString& cote, int numcorde)
{
    QStringList p;
    p << paire(QStringLiteral("X"), nb(X)) << paire(QStringLiteral("Y"), nb(Y)) << paire(QStringLiteral("Rayon"), nb(rayon));
    // The side is matched without regard to case; any other text writes no Orientation, which
    // orientation_de reads as 1, named Auto.
    if (cote.compare(QStringLiteral("Gauche"), Qt::CaseInsensitive) == 0)
        p << paire(QStringLiteral("Orientation"), QStringLiteral("0"));
    else if (cote.compare(QStringLiteral("Auto"), Qt::CaseInsensitive) == 0)
        p << paire(QStringLiteral("Orientation"), QStringLiteral("1"));
    else if (cote.compare(QStringLiteral("Droite"), Qt::CaseInsensitive) == 0)
        p << paire(QStringLiteral("Orientation"), QStringLiteral("2"));
    // Every new tuning machine is written with Visible=1 and ETrait=2; Visible stays in the text,
    // but analyse does not read it.
    p << paire(QStringLiteral("Couleur"), QString::number(couleur & 0xFFFFFF))
      << paire(QStringLiteral("Numcorde"), QString::number(numcorde)) << QStringLiteral("Visible=1")
      << QStringLiteral("ETrait=2");
    return p.join(u';');
}
} // namespace

int DocumentTete::ajoute_mecanique(const RepereTete& repere, double x, double y, double rayon, int couleur,
                                  const QString& cote, int numcorde)
{
    // Only the position goes through repere into headstock coordinates; the radius is stored as
    // given.
    return ajoute_objet(type_mecanique, caracteristiques_mecanique(repere.vers_tete_x(x), repere.vers_tete_y(y), rayon,
                                                                   couleur, cote, numcorde));
}

int DocumentTete::ajoute_cercle(const RepereTete& repere, double x, double y, double rayon, int couleur, double debut,
                                double fin, int symetrie)
{
    QStringList p;
    p << paire(QStringLiteral("X"), nb(repere.vers_tete_x(x))) << paire(QStringLiteral("Y"), nb(repere.vers_tete_y(y)))
      << paire(QStringLiteral("Rayon"), nb(rayon)) << paire(QStringLiteral("Couleur"), QString::number(couleur & 0xFFFFFF))
      << paire(QStringLiteral("AngleDeb"), nb(debut)) << paire(QStringLiteral("AngleFin"), nb(fin))
      << paire(QStringLiteral("Symetrie"), QString::number(symetrie ? 1 : 0));
    return ajoute_objet(type_cercle, p.join(u';'));
}

int DocumentTete::ajoute_Trait(const RepereTete& repere, double x, double y, double x1, double y1, int couleur,
                               int symetrie)
{
    QStringList p;
    p << paire(QStringLiteral("X"), nb(repere.vers_tete_x(x))) << paire(QStringLiteral("Y"), nb(repere.vers_tete_y(y)))
      << paire(QStringLiteral("X1"), nb(repere.vers_tete_x(x1))) << paire(QStringLiteral("Y1"), nb(repere.vers_tete_y(y1)))
      << paire(QStringLiteral("Couleur"), QString::number(couleur & 0xFFFFFF))
      << paire(QStringLiteral("Symetrie"), QString::number(symetrie ? 1 : 0));
    return ajoute_objet(type_trait, p.join(u';'));
}

int DocumentTete::ajoute_Bezier(const RepereTete& repere, int couleur, int symetrie, int segments,
                                const std::array<QPoint, 4>& c)
{
    QStringList p;
    // Control points i = 0..3 become X0/Y0 to X3/Y3, the keys analyse reads for a Bézier curve.
    for (int i = 0; i < 4; ++i)
        p << paire(u'X' + QString::number(i), nb(repere.vers_tete_x(c[size_t(i)].x())))
          << paire(u'Y' + QString::number(i), nb(repere.vers_tete_y(c[size_t(i)].y())));
    p << paire(QStringLiteral("Couleur"), QString::number(couleur & 0xFFFFFF))
      << paire(QStringLiteral("Symetrie"), QString::number(symetrie ? 1 : 0))
      << paire(QStringLiteral("Steps"), QString::number(segments));
    return ajoute_objet(type_bezier, p.join(u';'));
}

int DocumentTete::ajoute_texte(const RepereTete& repere, const QString& texte, const QString& fonte,
                               double taille_points, bool gras, double x, double y, int couleur, int orientation)
{
    QStringList p;
    // The text and font name go through texte_sur. The size is converted with the current scale,
    // so a later change of scale does not rewrite it. Orien is stored, but analyse does not read
    // it.
    p << paire(QStringLiteral("txt"), texte_sur(texte)) << paire(QStringLiteral("X"), nb(repere.vers_tete_x(x)))
      << paire(QStringLiteral("Y"), nb(repere.vers_tete_y(y)))
      << paire(QStringLiteral("Couleur"), QString::number(couleur & 0xFFFFFF))
      << paire(QStringLiteral("Orien"), QString::number(orientation))
      << paire(QStringLiteral("Fntname"), texte_sur(fonte))
      << paire(QStringLiteral("fntsize"), nb(fntsize_pour_points(taille_points, echelle())))
      << paire(QStringLiteral("Fntbold"), gras ? QStringLiteral("True") : QStringLiteral("False"));
    return ajoute_objet(type_texte, p.join(u';'));
}

int DocumentTete::ajoute_logo(const RepereTete& repere, const QString& fichier, double x, double y, double largeur,
                              double hauteur)
{
    // Find_Max_Zorder first compacts the existing levels, so the logo gets the level just above
    // all of them.
    const int zo = Find_Max_Zorder() + 1;
    QStringList p;
    p << paire(QStringLiteral("X"), nb(repere.vers_tete_x(x))) << paire(QStringLiteral("Y"), nb(repere.vers_tete_y(y)))
      << paire(QStringLiteral("w"), nb(largeur)) << paire(QStringLiteral("h"), nb(hauteur))
      << paire(QStringLiteral("Zo"), QString::number(zo)) << paire(QStringLiteral("fic"), texte_sur(fichier));
    return ajoute_objet(type_logo, p.join(u';'));
}

// ---- deleting ----------------------------------------------------------------------------------

void DocumentTete::Supprimerobjet(int k)
{
    if (!existe(k))
        return;
    if (type(k) == type_mecanique) {
        // Every other tuning machine with a higher string number moves down by one, so deleting
        // string 3 of 6 turns 4, 5 and 6 into 3, 4 and 5.
        const double s = nombre_carac(k, QStringLiteral("Numcorde"));
        for (int i = 1; i <= indice_max(); ++i) {
            if (i == k || type(i) != type_mecanique)
                continue;
            const double c = nombre_carac(i, QStringLiteral("Numcorde"));
            if (c > s)
                fixe_carac(i, QStringLiteral("Numcorde"), texte_nombre(c - 1));
        }
        nbcordes = std::max(0, nbcordes - 1);
    }
    // Later objects shift down one index; their records are left as they are.
    objets.erase(objets.begin() + k);
    // With no object left the vector is emptied, so the next ajoute_objet creates the placeholder
    // again.
    if (indice_max() < 0)
        objets.clear();
}

// ---- z-order -------------------------------------------------------------------------------------

void DocumentTete::complete_zorder()
{
    // Starts at 0, the placeholder included. An object without Zo gets its index, which
    // zorder_effectif already assumed, so the drawing order stays the same.
    for (int i = 0; i <= indice_max(); ++i)
        if (!objets[size_t(i)].a_zorder())
            fixe_carac(i, QStringLiteral("Zo"), QString::number(i));
}

void DocumentTete::normalise()
{
    complete_zorder();
    // A tuning machine with radius 0 gets 7.
    for (int i = 1; i <= indice_max(); ++i)
        if (type(i) == type_mecanique && get_rayon(i) == 0)
            fixe_carac(i, QStringLiteral("Rayon"), QStringLiteral("7"));
}

double DocumentTete::zorder_effectif(int k) const
{
    const ObjetTete& o = objet(k);
    return o.a_zorder() ? o.zorder() : double(k);
}

int DocumentTete::Find_Max_Zorder()
{
    const int n = indice_max();
    if (n < 0)
        return -1;
    complete_zorder();
    // Closing the gaps z = 0 .. n one after the other: a value that falls below z is never
    // touched again, and every value still at or above z moves down by the same amount, so
    // the whole pass is one walk over the sorted values.
    struct Valeur {
        double z;
        int i;
    };
    std::vector<Valeur> v;
    v.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        v.push_back({objets[size_t(i)].zorder(), i});
    std::stable_sort(v.begin(), v.end(), [](const Valeur& a, const Valeur& b) { return a.z < b.z; });
    std::vector<double> finale(size_t(n) + 1, 0);
    double baisse = 0;
    size_t actif = 0;   // v[actif..] are still at or above z
    // Example with the values 0 at index 0, then 2, 5 and 5: level 0 holds only index 0, so
    // everything drops by one, and level 2 is then empty, so the rest drop again. The result is
    // -1, 1, 3 and 3, and the return value is 3.
    for (int z = 0; z <= n; ++z) {
        while (actif < v.size() && v[actif].z - baisse < z) {
            finale[size_t(v[actif].i)] = v[actif].z - baisse;
            ++actif;
        }
        bool present = false;
        for (size_t j = actif; j < v.size() && v[j].z - baisse == z; ++j)
            if (v[j].i != 0) {
                present = true;
                break;
            }
        if (!present)
            baisse += 1;
    }
    for (size_t j = actif; j < v.size(); ++j)
        finale[size_t(v[j].i)] = v[j].z - baisse;
    double maxi = -std::numeric_limits<double>::infinity();
    for (const Valeur& e : v) {
        const double f = finale[size_t(e.i)];
        // Only changed values are written back, and each write reparses that record.
        if (f != e.z)
            fixe_carac(e.i, QStringLiteral("Zo"), texte_nombre(f));
        maxi = std::max(maxi, f);
    }
    // Clamped before rounding so a huge level cannot overflow the conversion.
    return int(std::llround(std::clamp(maxi, -1e9, 1e9)));
}

void DocumentTete::modifie_zorder(int k, int z)
{
    if (!existe(k))
        return;
    complete_zorder();
    for (int i = 0; i <= indice_max(); ++i) {
        const double zi = objets[size_t(i)].zorder();
        // Every level from z up, k's own included, moves up by one, which opens z for k. Example:
        // levels 0, 1 and 2 with index 1 moved to 0 become 1, 0 and 3.
        if (zi >= z)
            fixe_carac(i, QStringLiteral("Zo"), texte_nombre(zi + 1));
    }
    fixe_carac(k, QStringLiteral("Zo"), QString::number(z));
}

void DocumentTete::premier_plan(int k)
{
    if (!existe(k))
        return;
    // Find_Max_Zorder compacts the levels before the highest one is passed on.
    modifie_zorder(k, Find_Max_Zorder());
}

// Level 0: every object at 0 or above first moves up by one.
void DocumentTete::arriere_plan(int k) { modifie_zorder(k, 0); }

namespace {
QString cle_tri(double zo, int i)
{
    // Rounded, clamped to plus or minus 999999 and padded to six digits so that non-negative
    // levels compared as text sort like numbers. Level 12 at index 7 gives "000012 7", and level
    // -3 gives "-000003 7".
    long long z = std::isfinite(zo) ? std::llround(std::clamp(zo, -999999.0, 999999.0)) : 0;
    QString t = QStringLiteral("%1").arg(std::llabs(z), 6, 10, QChar(u'0'));
    if (z < 0)
        t.prepend(u'-');
    return t + u' ' + QString::number(i);
}
} // namespace

std::vector<int> DocumentTete::ordre_dessin(bool avec_zero) const
{
    QStringList cles;
    // avec_zero also puts index 0 in the order.
    const int premier = avec_zero ? 0 : 1;
    for (int i = premier; i <= indice_max(); ++i)
        cles << cle_tri(zorder_effectif(i), i);
    cles.prepend(QString());   // tri_liste works on a 1-based list
    tri_liste(cles, int(cles.size()) - 1, 0, 1);
    std::vector<int> ordre;
    ordre.reserve(size_t(cles.size()));
    for (qsizetype j = 1; j < cles.size(); ++j)
        ordre.push_back(cles[j].mid(cles[j].lastIndexOf(u' ') + 1).toInt());
    return ordre;
}

// ---- names ---------------------------------------------------------------------------------------

QString DocumentTete::nom_liste(int k, bool reconstruite) const
{
    const QString n = QString::number(k);
    switch (type(k)) {
    case type_trait: return QStringLiteral("Trait #") + n;
    case type_cercle: return QStringLiteral("Cercle #") + n;
    case type_texte: return QStringLiteral("Texte #") + n;
    case type_rectangle: return QStringLiteral("Rectangle #") + n;
    case type_mecanique:
        // The label shows the raw Numcorde text.
        return QStringLiteral("Mecanique (corde ") + carac(k, QStringLiteral("Numcorde")) + QStringLiteral(")   #") + n;
    // reconstruite picks the spelling without an accent.
    case type_bezier: return (reconstruite ? QStringLiteral("Bezier #") : QStringLiteral("Bézier #")) + n;
    case type_logo: return QStringLiteral("Logo #") + n;
    default: return QStringLiteral("Objet (type %1) #").arg(type(k)) + n;
    }
}

// ---- tuning-machine layout ---------------------------------------------------------------------------

QString question_moins_de_cordes()
{
    return QStringLiteral("Vous voulez diminuer le nombre de cordes, des mécaniques vont disparaitre !\r"
                          "Voulez-vous poursuivre ?");
}

bool creermecaniques(DocumentTete& doc, int cordes, const std::function<bool()>& confirme)
{
    // A call made while another runs, for instance from confirme, returns true at once and changes
    // nothing; Fin clears the flag on every return.
    static bool en_cours = false;
    if (en_cours)
        return true;
    en_cours = true;
    struct Fin {
        ~Fin() { en_cours = false; }
    } fin;

    // n is limited to 0..255, and c becomes the highest string number among the existing tuning
    // machines.
    const int n = std::clamp(cordes, 0, 255);
    const int moitie = (n + 1) / 2;
    double c = 0;
    for (int i = 1; i <= doc.indice_max(); ++i)
        if (const auto* m = doc.objet(i).comme<FormeMecanique>())
            c = std::max(c, m->numcorde);
    // Asks only when machines would be removed; with no callback there is no question, and a
    // refusal returns false with nothing changed.
    if (c > n && confirme && !confirme())
        return false;
    const double ecart = doc.ecartement_mm();
    // Only strings above the highest existing number are added, starting at floor(c) + 1.
    const int depart = int(std::clamp(std::floor(c), 0.0, 255.0)) + 1;
    for (int j = depart; j <= n; ++j) {
        // Machines are spread evenly around x = 0, and y steps down from -25 by 30 to the middle
        // and back up. With n = 6 and a spacing of 10, x runs from -25 to 25 and y is -25, -55,
        // -85, -85, -55, -25. These are already headstock coordinates, so no repere is used.
        const double x = ecart * (j - (n + 1) / 2.0);
        const double y = j <= moitie ? -25.0 - 30.0 * (j - 1) : -25.0 - 30.0 * (2 * moitie - j);
        doc.ajoute_objet(type_mecanique, caracteristiques_mecanique(x, y, 5, 0xFF0000, QStringLiteral("Auto"), j));
    }
    if (c > n) {
        // The search restarts after each deletion, because indexes shift and higher string numbers
        // drop by one; it ends when no machine is above n.
        for (bool encore = true; encore;) {
            encore = false;
            for (int i = 1; i <= doc.indice_max(); ++i)
                if (doc.type(i) == type_mecanique && doc.nombre_carac(i, QStringLiteral("Numcorde")) > n) {
                    doc.Supprimerobjet(i);
                    encore = true;
                    break;
                }
        }
    }
    // Set last, so it overrides the decrements made by Supprimerobjet.
    doc.nbcordes = n;
    return true;
}

} // namespace kvn

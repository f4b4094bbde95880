// The calculator's edit reactions: which edit derives which field, and how the fields and
// the drawing are marked and redrawn.
#include "dessin_touche.h"
#include "fenetres.h"
#include "frm_positfrettes.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QLineEdit>

namespace kvn {

namespace {
// Sets the update flag for the life of the object, unless it was already set: then the
// reaction must do nothing.
class Garde {
public:
    explicit Garde(bool& drapeau) : drapeau_(drapeau), actif_(!drapeau) { drapeau_ = true; }
    ~Garde()
    {
        if (actif_)
            drapeau_ = false;
    }
    Garde(const Garde&) = delete;
    Garde& operator=(const Garde&) = delete;
    explicit operator bool() const { return actif_; }

private:
    bool& drapeau_;
    bool actif_;
};
} // namespace

void frm_positfrettes::relie_reactions()
{
    for (auto it = champs_.cbegin(); it != champs_.cend(); ++it) {
        const QString nom = it.key();
        connect(it.value(), &QLineEdit::textChanged, this, [this, nom] { reagit(nom); });
    }
}

void frm_positfrettes::reagit(const QString& nom)
{
    if (nom == cle::diapason) diapason_change();
    else if (nom == cle::diapason_pouces) diapason_pouces_change();
    else if (nom == cle::distance_frette) distance_frette_change();
    else if (nom == cle::entraxe_sillet) entraxe_sillet_change();
    else if (nom == cle::ecart_sillet) ecart_sillet_change();
    else if (nom == cle::largeur_sillet) largeur_sillet_change();
    else if (nom == cle::marge) marge_change();
    else if (nom == cle::nb_cordes) nb_cordes_change();
    else if (nom == cle::entraxe_pont) entraxe_pont_change();
    else if (nom == cle::ecart_pont) ecart_pont_change();
    else if (nom == cle::frette_largeur) frette_largeur_change();
    else if (nom == cle::largeur_frette) largeur_frette_change();
    else if (nom == cle::rayon_sillet) rayon_change(cle::rayon_sillet, cle::rayon_pouces_sillet, true);
    else if (nom == cle::rayon_pouces_sillet) rayon_change(cle::rayon_pouces_sillet, cle::rayon_sillet, false);
    else if (nom == cle::rayon_frette) rayon_change(cle::rayon_frette, cle::rayon_pouces_frette, true);
    else if (nom == cle::rayon_pouces_frette) rayon_change(cle::rayon_pouces_frette, cle::rayon_frette, false);
    else if (nom == cle::nb_frettes) nb_frettes_change();
    else if (nom == cle::diviseur || nom == cle::epaisseur_touche || nom == cle::epaisseur_sillet ||
             nom == cle::epaisseur_frette || nom == cle::frette_epaisseur)
        dessine_frettes();
    // txtnbfretterayon: no reaction.
}

// ---- helpers -----------------------------------------------------------------------------

double frm_positfrettes::val(const QString& nom) const
{
    const QLineEdit* c = champ(nom);
    return c ? val_nombre(c->text()) : 0;
}

void frm_positfrettes::ecrit(const QString& nom, const Mesure& m)
{
    if (m)
        if (QLineEdit* c = champ(nom))
            c->setText(texte_derive(*m));
}

void frm_positfrettes::colore_controles(const QWidget* controle, const QColor& couleur, bool reset)
{
    const QString cible = controle ? controle->objectName() : QString();
    for (QLineEdit* c : std::as_const(champs_)) {
        if (!c->objectName().startsWith(QStringLiteral("txt"), Qt::CaseInsensitive))
            continue;
        QPalette p = c->palette();
        if (reset)
            p.setColor(QPalette::Base, couleur_blanche());
        if (controle && c->objectName().compare(cible, Qt::CaseInsensitive) == 0)
            p.setColor(QPalette::Base, couleur);
        c->setPalette(p);
    }
}

void frm_positfrettes::grise(const QString& nom) { colore_controles(champ(nom), couleur_face_bouton(), false); }
void frm_positfrettes::jaune_focus(bool reset) { colore_controles(focusWidget(), couleur_jaune(), reset); }
void frm_positfrettes::jaune(const QString& nom) { colore_controles(champ(nom), couleur_jaune(), true); }

// ---- reactions ---------------------------------------------------------------------------

void frm_positfrettes::diapason_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    grise(cle::diapason_pouces);
    ecrit(cle::diapason_pouces, derive::en_pouces(val(cle::diapason)));
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::diapason_pouces_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    grise(cle::diapason);
    ecrit(cle::diapason, derive::en_mm(val(cle::diapason_pouces)));
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::distance_frette_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    champ(cle::frette_largeur)->setText(QStringLiteral("???"));
    champ(cle::largeur_frette)->setText(QStringLiteral("???"));
}

void frm_positfrettes::entraxe_sillet_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    grise(cle::ecart_sillet);
    grise(cle::largeur_sillet);
    const double entraxe = val(cle::entraxe_sillet);
    ecrit(cle::ecart_sillet, derive::ecart_depuis_entraxe(entraxe, val(cle::nb_cordes)));
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(entraxe, val(cle::marge)));
    calcule_largeurtouche();
}

void frm_positfrettes::ecart_sillet_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    ecrit(cle::entraxe_sillet, derive::entraxe_depuis_ecart(val(cle::ecart_sillet), val(cle::nb_cordes)));
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(val(cle::entraxe_sillet), val(cle::marge)));
    calcule_largeurtouche();
}

void frm_positfrettes::largeur_sillet_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    const double c = val(cle::nb_cordes);
    ecrit(cle::ecart_sillet, derive::ecart_depuis_largeur(val(cle::largeur_sillet), val(cle::marge), c));
    ecrit(cle::entraxe_sillet, derive::entraxe_depuis_ecart(val(cle::ecart_sillet), c));
    grise(cle::ecart_sillet);
    grise(cle::entraxe_sillet);
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::marge_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    colore_controles(champ(cle::largeur_sillet), couleur_face_bouton(), true);
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(val(cle::entraxe_sillet), val(cle::marge)));
    calcule_largeurtouche();
}

void frm_positfrettes::nb_cordes_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune(cle::nb_cordes);
    const double c = val(cle::nb_cordes);
    ecrit(cle::entraxe_sillet, derive::entraxe_depuis_ecart(val(cle::ecart_sillet), c));
    ecrit(cle::entraxe_pont, derive::entraxe_depuis_ecart(val(cle::ecart_pont), c));
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(val(cle::entraxe_sillet), val(cle::marge)));
    calcule_largeurtouche();
    grise(cle::entraxe_sillet);
    grise(cle::entraxe_pont);
    grise(cle::largeur_sillet);
    dessine_frettes();
}

void frm_positfrettes::entraxe_pont_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    grise(cle::ecart_pont);
    ecrit(cle::ecart_pont, derive::ecart_depuis_entraxe(val(cle::entraxe_pont), val(cle::nb_cordes)));
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::ecart_pont_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune(cle::ecart_pont);
    ecrit(cle::entraxe_pont, derive::entraxe_depuis_ecart(val(cle::ecart_pont), val(cle::nb_cordes)));
    grise(cle::entraxe_pont);
    calcule_largeurtouche();
}

void frm_positfrettes::frette_largeur_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune(cle::frette_largeur);
    grise(cle::distance_frette);
    const DefinitionTouche d = definition();
    ecrit(cle::distance_frette, fini(distance_from_nut(d, val(cle::diapason), val(cle::frette_largeur))));
    calcule_largeurtouche();
}

void frm_positfrettes::largeur_frette_change()
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    calcule_largeurtouche();
}

void frm_positfrettes::rayon_change(const QString& source, const QString& jumeau, bool vers_pouces)
{
    Garde g(maj_en_cours_);
    if (!g)
        return;
    jaune_focus();
    grise(jumeau);
    const double v = val(source);
    ecrit(jumeau, vers_pouces ? derive::en_pouces(v) : derive::en_mm(v));
}

void frm_positfrettes::nb_frettes_change()
{
    grise(cle::frette_largeur);
    ecrit(cle::frette_largeur, derive::frette_suivante(val(cle::nb_frettes)));   // starts that field's reaction
    jaune_focus(false);
    grise(cle::frette_largeur);
    dessine_frettes();
}

// ---- computations and drawing ------------------------------------------------------------

void frm_positfrettes::calcule_largeurtouche()
{
    ecrit(cle::largeur_frette, largeur_a_distance(definition(), val(cle::distance_frette)));
    colore_controles(champ(cle::largeur_frette), couleur_face_bouton(), false);
    dessine_frettes();
}

void frm_positfrettes::dessine_frettes()
{
    if (maj_en_cours_ || !Picture1_)
        return;
    Sablier sablier;
    Picture1_->ajuste_image();
    // The scale length in its default text (this may start that field's reaction).
    const QString texte = texte_derive(val(cle::diapason));
    if (champ(cle::diapason)->text() != texte)
        champ(cle::diapason)->setText(texte);
    if (const Mesure e = dessine_touche(Picture1_->surface(), definition(), RGB(255, 255, 255)))
        echelle_ = float(*e);
    Picture1_->rafraichit();
}

} // namespace kvn

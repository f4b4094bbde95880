// The calculator's edit reactions: which edit derives which field, and how the fields and
// the drawing are marked and redrawn.
#include "dessin_touche.h"
#include "fenetres.h"
#include "frm_positfrettes.h"
#include "saisie.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QLineEdit>
#include <algorithm>

namespace kvn {

namespace {
using Reaction = void (frm_positfrettes::*)();
// Which edit derives which field. A guarded reaction does nothing while another edit or a
// file operation runs, and holds the update flag for its own duration, so that the fields
// it writes start no further guarded reaction.
enum class Sorte { gardee, libre, gardee_puis_dessin };
// Holds its key by reference, so the string it names must live at least as long as the array built
// from it.
struct Liaison {
    const QString& cle;
    Reaction reaction;
    Sorte sorte;
};
} // namespace

// Qt calls the slots of one signal in the order they were connected, so each field's mark and
// title asterisk are settled before its reaction reads any field.
void frm_positfrettes::relie_reactions()
{
    using F = frm_positfrettes;
    const Liaison liaisons[] = {
        {cle::diapason, &F::diapason_change, Sorte::gardee},
        {cle::diapason_pouces, &F::diapason_pouces_change, Sorte::gardee},
        {cle::distance_frette, &F::distance_frette_change, Sorte::gardee},
        {cle::entraxe_sillet, &F::entraxe_sillet_change, Sorte::gardee},
        {cle::ecart_sillet, &F::ecart_sillet_change, Sorte::gardee},
        {cle::largeur_sillet, &F::largeur_sillet_change, Sorte::gardee},
        {cle::marge, &F::marge_change, Sorte::gardee},
        {cle::nb_cordes, &F::nb_cordes_change, Sorte::gardee},
        {cle::entraxe_pont, &F::entraxe_pont_change, Sorte::gardee},
        {cle::ecart_pont, &F::ecart_pont_change, Sorte::gardee},
        {cle::frette_largeur, &F::frette_largeur_change, Sorte::gardee},
        {cle::largeur_frette, &F::largeur_frette_change, Sorte::gardee},
        {cle::rayon_sillet, &F::rayon_sillet_change, Sorte::gardee},
        {cle::rayon_pouces_sillet, &F::rayon_pouces_sillet_change, Sorte::gardee},
        {cle::rayon_frette, &F::rayon_frette_change, Sorte::gardee},
        {cle::rayon_pouces_frette, &F::rayon_pouces_frette_change, Sorte::gardee},
        {cle::nb_frettes, &F::nb_frettes_change, Sorte::libre},
        {cle::diviseur, &F::dessine_frettes, Sorte::libre},
        {cle::epaisseur_touche, &F::dessine_frettes, Sorte::libre},
        {cle::epaisseur_sillet, &F::dessine_frettes, Sorte::libre},
        {cle::epaisseur_frette, &F::dessine_frettes, Sorte::libre},
        {cle::frette_epaisseur, &F::dessine_frettes, Sorte::libre},
        {cle::diapason_grave, &F::diapason_grave_change, Sorte::gardee_puis_dessin},
        {cle::diapason_grave_pouces, &F::diapason_grave_pouces_change, Sorte::gardee_puis_dessin},
        {cle::frette_perpendiculaire, &F::dessine_frettes, Sorte::libre},
        // txtnbfretterayon: no reaction.
    };
    // Every field first gets its mark and its title asterisk, then its reaction.
    for (QLineEdit* c : std::as_const(champs_))
        connect(c, &QLineEdit::textChanged, this, [this, c] { champ_change(c); });
    for (const Liaison& l : liaisons) {
        const Reaction r = l.reaction;
        QLineEdit* c = champ(l.cle);
        switch (l.sorte) {
        // A guarded reaction runs through reagit_garde, so it does nothing while another guarded
        // reaction holds the flag.
        case Sorte::gardee: connect(c, &QLineEdit::textChanged, this, [this, r] { reagit_garde(r); }); break;
        // A free reaction is connected directly and runs even inside a guarded one;
        // dessine_frettes then returns at once on its own test of the flag.
        case Sorte::libre: connect(c, &QLineEdit::textChanged, this, r); break;
        case Sorte::gardee_puis_dessin:
            // The fan of the frets shows at once.
            connect(c, &QLineEdit::textChanged, this, [this, r] {
                // The drawing comes after reagit_garde has cleared the flag, since dessine_frettes
                // does nothing while it is set; when the edit came from inside another guarded
                // reaction, both steps are skipped.
                reagit_garde(r);
                dessine_frettes();
            });
            break;
        }
    }
}

// While the flag is set, every field the reaction writes still gets its mark, but their guarded
// reactions return at once and dessine_frettes draws nothing.
void frm_positfrettes::reagit_garde(Reaction reaction)
{
    if (maj_en_cours_)
        return;
    maj_en_cours_ = true;
    (this->*reaction)();
    maj_en_cours_ = false;
}

// ---- helpers -----------------------------------------------------------------------------

double frm_positfrettes::val(const QString& nom) const
{
    // A key with no field reads as 0; otherwise the text goes through val_nombre.
    const QLineEdit* c = champ(nom);
    return c ? val_nombre(c->text()) : 0;
}

// Writing goes through setText, so textChanged fires: the target gets its mark and, outside a
// guarded reaction, its own reaction runs. Nothing is written when the measure holds no value or
// any entry fails its check.
void frm_positfrettes::ecrit(const QString& nom, const Mesure& m, std::initializer_list<QString> entrees)
{
    // A value derived from a text that is not what it should be would be a fake result: the
    // field keeps its text, and the faulty entry carries its mark.
    if (m && champs_valides(entrees))
        if (QLineEdit* c = champ(nom))
            c->setText(texte_derive(*m));
}

bool frm_positfrettes::champ_valide(const QString& nom) const
{
    const QLineEdit* c = champ(nom);
    // False both for a key with no field and for a text that verifie_saisie does not find correct.
    return c && verifie_saisie(nom, c->text()) == Saisie::correcte;
}

bool frm_positfrettes::champs_valides(std::initializer_list<QString> noms) const
{
    // An empty list counts as valid, since all_of is true on an empty range.
    return std::all_of(noms.begin(), noms.end(), [this](const QString& n) { return champ_valide(n); });
}

void frm_positfrettes::verifie_champ(QLineEdit* c)
{
    const QString t = c->text();
    // The explanation quotes the value that will actually be used, the text read by val_nombre and
    // written back in its derived form.
    const QString utilise = texte_derive(val_nombre(t));
    switch (verifie_saisie(c->objectName(), t)) {
    case Saisie::correcte: efface_marque(c); break;
    case Saisie::pas_un_nombre: marque_champ(c, explication_pas_un_nombre(t, utilise)); break;
    case Saisie::pas_positif: marque_champ(c, explication_pas_positif(t, utilise)); break;
    }
}

void frm_positfrettes::champ_change(QLineEdit* c)
{
    verifie_champ(c);
    // A value written by the program shows its beginning, not its last digits.
    if (!c->hasFocus())
        c->setCursorPosition(0);
    montre_modifie();
}

// Only fields whose name starts with "txt" are touched. With reset, they all turn white first; the
// target, matched by name regardless of case, then takes the colour. With a null control and
// reset, everything turns white.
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

// grise marks a field as derived and leaves the other colours alone; jaune_focus paints the
// focused widget; jaune whitens all the fields before painting the named one.
void frm_positfrettes::grise(const QString& nom) { colore_controles(champ(nom), couleur_face_bouton(), false); }
void frm_positfrettes::jaune_focus(bool reset) { colore_controles(focusWidget(), couleur_jaune(), reset); }
void frm_positfrettes::jaune(const QString& nom) { colore_controles(champ(nom), couleur_jaune(), true); }

// ---- reactions ---------------------------------------------------------------------------

void frm_positfrettes::diapason_change()
{
    jaune_focus();
    grise(cle::diapason_pouces);
    // Inches are written only when the millimetre text passes its check; otherwise the inch field
    // keeps its old text.
    ecrit(cle::diapason_pouces, derive::en_pouces(val(cle::diapason)), {cle::diapason});
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::diapason_pouces_change()
{
    jaune_focus();
    grise(cle::diapason);
    ecrit(cle::diapason, derive::en_mm(val(cle::diapason_pouces)), {cle::diapason_pouces});
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::distance_frette_change()
{
    champ(cle::frette_largeur)->setText(QStringLiteral("???"));
    champ(cle::largeur_frette)->setText(QStringLiteral("???"));
}

void frm_positfrettes::entraxe_sillet_change()
{
    jaune_focus();
    grise(cle::ecart_sillet);
    grise(cle::largeur_sillet);
    const double entraxe = val(cle::entraxe_sillet);
    ecrit(cle::ecart_sillet, derive::ecart_depuis_entraxe(entraxe, val(cle::nb_cordes)), {cle::entraxe_sillet, cle::nb_cordes});
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(entraxe, val(cle::marge)), {cle::entraxe_sillet, cle::marge});
    calcule_largeurtouche();
}

void frm_positfrettes::ecart_sillet_change()
{
    // The order matters: val reads the centre distance just written back, so the nut width is
    // derived from the new value, not the old one.
    ecrit(cle::entraxe_sillet, derive::entraxe_depuis_ecart(val(cle::ecart_sillet), val(cle::nb_cordes)), {cle::ecart_sillet, cle::nb_cordes});
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(val(cle::entraxe_sillet), val(cle::marge)), {cle::entraxe_sillet, cle::marge});
    calcule_largeurtouche();
}

void frm_positfrettes::largeur_sillet_change()
{
    jaune_focus();
    const double c = val(cle::nb_cordes);
    // The string spacing comes from the width, then the centre distance from that fresh spacing.
    ecrit(cle::ecart_sillet, derive::ecart_depuis_largeur(val(cle::largeur_sillet), val(cle::marge), c), {cle::largeur_sillet, cle::marge, cle::nb_cordes});
    ecrit(cle::entraxe_sillet, derive::entraxe_depuis_ecart(val(cle::ecart_sillet), c), {cle::ecart_sillet, cle::nb_cordes});
    grise(cle::ecart_sillet);
    grise(cle::entraxe_sillet);
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::marge_change()
{
    // With reset, every field first turns white, then the nut width is greyed as the one the
    // margin derives.
    colore_controles(champ(cle::largeur_sillet), couleur_face_bouton(), true);
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(val(cle::entraxe_sillet), val(cle::marge)), {cle::entraxe_sillet, cle::marge});
    calcule_largeurtouche();
}

void frm_positfrettes::nb_cordes_change()
{
    jaune(cle::nb_cordes);
    const double c = val(cle::nb_cordes);
    // The nut width below is derived from the centre distance written here, so these writes must
    // keep their order.
    ecrit(cle::entraxe_sillet, derive::entraxe_depuis_ecart(val(cle::ecart_sillet), c), {cle::ecart_sillet, cle::nb_cordes});
    ecrit(cle::entraxe_pont, derive::entraxe_depuis_ecart(val(cle::ecart_pont), c), {cle::ecart_pont, cle::nb_cordes});
    ecrit(cle::largeur_sillet, derive::largeur_depuis_entraxe(val(cle::entraxe_sillet), val(cle::marge)), {cle::entraxe_sillet, cle::marge});
    calcule_largeurtouche();
    grise(cle::entraxe_sillet);
    grise(cle::entraxe_pont);
    grise(cle::largeur_sillet);
    dessine_frettes();
}

void frm_positfrettes::entraxe_pont_change()
{
    jaune_focus();
    grise(cle::ecart_pont);
    ecrit(cle::ecart_pont, derive::ecart_depuis_entraxe(val(cle::entraxe_pont), val(cle::nb_cordes)), {cle::entraxe_pont, cle::nb_cordes});
    calcule_largeurtouche();
    dessine_frettes();
}

void frm_positfrettes::ecart_pont_change()
{
    jaune(cle::ecart_pont);
    ecrit(cle::entraxe_pont, derive::entraxe_depuis_ecart(val(cle::ecart_pont), val(cle::nb_cordes)), {cle::ecart_pont, cle::nb_cordes});
    grise(cle::entraxe_pont);
    calcule_largeurtouche();
}

// The distance is that of the fret whose number is typed here, on the scale length from the
// current fields; it needs the divisor to be valid as well.
void frm_positfrettes::frette_largeur_change()
{
    jaune(cle::frette_largeur);
    grise(cle::distance_frette);
    const DefinitionTouche d = definition();
    ecrit(cle::distance_frette, fini(distance_from_nut(d, val(cle::diapason), val(cle::frette_largeur))),
          {cle::frette_largeur, cle::diapason, cle::diviseur});
    calcule_largeurtouche();
}

void frm_positfrettes::largeur_frette_change()
{
    jaune_focus();
    calcule_largeurtouche();
}

void frm_positfrettes::rayon_change(const QString& source, const QString& jumeau, bool vers_pouces)
{
    // Shared by the four radius fields: the edited field is yellow, its twin grey and converted in
    // the direction vers_pouces gives.
    jaune_focus();
    grise(jumeau);
    const double v = val(source);
    ecrit(jumeau, vers_pouces ? derive::en_pouces(v) : derive::en_mm(v), {source});
}

void frm_positfrettes::rayon_sillet_change() { rayon_change(cle::rayon_sillet, cle::rayon_pouces_sillet, true); }
void frm_positfrettes::rayon_pouces_sillet_change() { rayon_change(cle::rayon_pouces_sillet, cle::rayon_sillet, false); }
void frm_positfrettes::rayon_frette_change() { rayon_change(cle::rayon_frette, cle::rayon_pouces_frette, true); }
void frm_positfrettes::rayon_pouces_frette_change() { rayon_change(cle::rayon_pouces_frette, cle::rayon_frette, false); }

void frm_positfrettes::diapason_grave_change()
{
    jaune_focus();
    grise(cle::diapason_grave_pouces);
    // An empty field clears its twin instead of converting; this runs under the guard, so clearing
    // the twin starts no reaction back.
    if (champ(cle::diapason_grave)->text().trimmed().isEmpty())
        champ(cle::diapason_grave_pouces)->clear();   // back to a single scale length
    else
        ecrit(cle::diapason_grave_pouces, derive::en_pouces(val(cle::diapason_grave)), {cle::diapason_grave});
}

void frm_positfrettes::diapason_grave_pouces_change()
{
    jaune_focus();
    grise(cle::diapason_grave);
    if (champ(cle::diapason_grave_pouces)->text().trimmed().isEmpty())
        champ(cle::diapason_grave)->clear();
    else
        ecrit(cle::diapason_grave, derive::en_mm(val(cle::diapason_grave_pouces)), {cle::diapason_grave_pouces});
}

void frm_positfrettes::nb_frettes_change()
{
    grise(cle::frette_largeur);
    // This reaction is free, so outside a guarded one the write starts frette_largeur_change,
    // which turns frette_largeur yellow and greys the distance. jaune_focus(false) then repaints
    // the focused field without whitening, and the second grise marks frette_largeur as derived
    // again.
    ecrit(cle::frette_largeur, derive::frette_suivante(val(cle::nb_frettes)), {cle::nb_frettes});   // starts that field's reaction
    jaune_focus(false);
    grise(cle::frette_largeur);
    dessine_frettes();
}

// ---- computations and drawing ------------------------------------------------------------

void frm_positfrettes::calcule_largeurtouche()
{
    // Nothing is written unless all five fields the width depends on pass their checks.
    ecrit(cle::largeur_frette, largeur_a_distance(definition(), val(cle::distance_frette)),
          {cle::largeur_sillet, cle::entraxe_sillet, cle::entraxe_pont, cle::diapason, cle::distance_frette});
    colore_controles(champ(cle::largeur_frette), couleur_face_bouton(), false);
    dessine_frettes();
}

void frm_positfrettes::dessine_frettes()
{
    // Drawing is skipped while a guarded reaction runs; the gardee_puis_dessin connections draw
    // once it is over.
    if (maj_en_cours_ || !Picture1_)
        return;
    Sablier sablier;
    Picture1_->ajuste_image();
    // The scale length in its default text (this may start that field's reaction).
    // Rewriting the text is no change of the user's: a document without unsaved work stays so.
    const QString texte = texte_derive(val(cle::diapason));
    // When the text differs from the standard form of its own value, setText here runs
    // diapason_change under the guard, whose drawing calls return at once, then this drawing
    // continues.
    if (champ(cle::diapason)->text() != texte) {
        const bool propre = !modifie();
        champ(cle::diapason)->setText(texte);
        // Marks the rewritten fields as the saved state again, so rewriting the text alone leaves
        // no unsaved work.
        if (propre)
            note_document();
    }
    // The scale changes only when dessine_touche returns a value; otherwise the last scale is
    // kept.
    if (const Mesure e = dessine_touche(Picture1_->surface(), definition(), RGB(255, 255, 255)))
        echelle_ = float(*e);
    Picture1_->rafraichit();
}

} // namespace kvn

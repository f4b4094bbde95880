/*
 * Undo commands that swap the tracing between two saved states: the constructor takes the earlier
 * one from the caller and the current one from doc.etat(). QUndoStack calls redo on push, which
 * fait_ turns into a no-op once; later undo and redo go through retablit_etat and then the refresh
 * callback.
 */
#include "annulation_trace.h"
#include "calibrage.h"

namespace kvn::duplication {

void retablit_etat(document_duplication& doc, const EtatTrace& e)
{
    // The mirror runs before the copy because inverse_image flips doc.inverse itself.
    if (doc.inverse != e.inverse)
        inverse_image(doc);
    doc.centrex = e.centrex;
    doc.centrey = e.centrey;
    doc.inverse = e.inverse;
    doc.vecteurs = e.vecteurs;
    doc.liste_effacee = e.liste_effacee;
    doc.echelle_cm = e.echelle_cm;
    doc.echelle_calibree = e.echelle_calibree;
    // Any selected vector index is dropped, since the vector list was replaced.
    doc.vecteur_selectionne = -1;
}

bool meme_etat(const EtatTrace& a, const EtatTrace& b)
{
    auto meme_vecteur = [](const vecteur& u, const vecteur& v) {
        return u.Nom == v.Nom && u.quadrillage == v.quadrillage && u.LargeurTrait == v.LargeurTrait && u.Xd == v.Xd
               && u.Yd == v.Yd && u.Xf == v.Xf && u.Yf == v.Yf;
    };
    // The four-iterator std::equal also demands equal vector counts.
    return a.centrex == b.centrex && a.centrey == b.centrey && a.inverse == b.inverse && a.liste_effacee == b.liste_effacee && a.echelle_cm == b.echelle_cm
           && a.echelle_calibree == b.echelle_calibree
           && std::equal(a.vecteurs.begin(), a.vecteurs.end(), b.vecteurs.begin(), b.vecteurs.end(), meme_vecteur);
}

ModificationTrace::ModificationTrace(document_duplication& doc, EtatTrace avant, const QString& texte,
                                     std::function<void()> rafraichit)
    : QUndoCommand(texte), doc_(doc), avant_(std::move(avant)), apres_(doc.etat()), rafraichit_(std::move(rafraichit))
{
}

void ModificationTrace::undo()
{
    retablit_etat(doc_, avant_);
    if (rafraichit_)
        rafraichit_();
}

void ModificationTrace::redo()
{
    if (fait_) {
        fait_ = false;
        return;
    }
    retablit_etat(doc_, apres_);
    if (rafraichit_)
        rafraichit_();
}

} // namespace kvn::duplication

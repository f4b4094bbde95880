/*
 * Keeps the tracing's vector list and its emptied flag consistent. Adding or removing a vector
 * clears the flag, emptying the list sets it, and the count written to the file is derived from
 * both. Vectors are numbered from 1, so number n is element n - 1, and etat copies the undoable
 * fields into an EtatTrace.
 */
#include "document_duplication.h"
#include "chemins.h"
#include <algorithm>

namespace kvn::duplication {

EtatTrace document_duplication::etat() const
{
    EtatTrace e;
    e.centrex = centrex;
    e.centrey = centrey;
    e.inverse = inverse;
    e.vecteurs = vecteurs;
    e.liste_effacee = liste_effacee;
    e.echelle_cm = echelle_cm;
    e.echelle_calibree = echelle_calibree;
    return e;
}

vecteur* document_duplication::vecteur_no(int n)
{
    // Any number outside 1..count, 0 and negatives included, gives nullptr; supprime_vecteur
    // relies on this check before it erases.
    return n >= 1 && n <= nombre_vecteurs() ? &vecteurs[size_t(n - 1)] : nullptr;
}

const vecteur* document_duplication::vecteur_no(int n) const
{
    return n >= 1 && n <= nombre_vecteurs() ? &vecteurs[size_t(n - 1)] : nullptr;
}

int document_duplication::ajoute_vecteur(float xd, float yd, float xf, float yf, int largeur)
{
    if (nombre_vecteurs() >= k_max_vecteurs)
        return 0;
    vecteur v;
    // The name takes the number the vector gets, so with 3 vectors the new one is "Vecteur #4";
    // removing a vector renames none of the others.
    v.Nom = QStringLiteral("Vecteur #%1").arg(nombre_vecteurs() + 1);
    v.LargeurTrait = quint8(std::clamp(largeur, 0, 255));
    v.Xd = xd;
    v.Yd = yd;
    v.Xf = xf;
    v.Yf = yf;
    vecteurs.push_back(v);
    liste_effacee = false;
    return nombre_vecteurs();
}

bool document_duplication::supprime_vecteur(int n)
{
    if (!vecteur_no(n))
        return false;
    vecteurs.erase(vecteurs.begin() + (n - 1));
    liste_effacee = false;
    return true;
}

void document_duplication::efface_vecteurs()
{
    vecteurs.clear();
    liste_effacee = true;
}

int document_duplication::nbvecteurs_fichier() const
{
    if (!vecteurs.empty())
        return nombre_vecteurs();
    // An empty list gives -1 after efface_vecteurs and 0 when it was emptied by removals, which
    // leave liste_effacee false.
    return liste_effacee ? -1 : 0;
}

QString document_duplication::chemin_spec() const
{
    if (!image_ouverte || nom.isEmpty())
        return {};
    return termine_chemin(dossier) + nom + QStringLiteral(".spec");
}

} // namespace kvn::duplication

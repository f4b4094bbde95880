// The state of one raised button, shared by the files of its implementation.
#pragma once
#include "pic.h"
#include "tamblet/tamblet.h"
#include <QList>
#include <QShortcut>

namespace tamblet {

inline QString legende_defaut() { return QStringLiteral("Bouton"); }

struct Tamblet::Donnees {
    ZonePic* pic = nullptr;
    bool bouton_etat = false;                 // StateButton
    bool valeur = false;                      // Value: drawn pressed
    int bevel = bevel_defaut;
    int couleur_fond = couleur_fond_defaut;
    int couleur_texte = couleur_texte_defaut;
    int bordure = bordure_defaut;
    QString legende = legende_defaut();
    bool defaut = false, annulation = false;
    bool conception = false;
    bool enabled_rapporte = true;             // the own enabled state last reported
    bool chargement = false;                  // loading a bag reports nothing
    bool en_clic = false;                     // a click of this control is running
    bool relachement_double = false;          // the release that ends a double click
    QList<QShortcut*> raccourcis_defaut, raccourcis_annulation;
};

}

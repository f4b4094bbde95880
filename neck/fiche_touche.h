// The printed neck data sheet: page 1 every dimension in labelled lines, page 2 the
// calculator's fingerboard drawing stretched over the page, both under the title line.
#pragma once
#include "geometrie_touche.h"
#include <QDateTime>
#include <QImage>
#include <QStringList>

namespace kvn {

class Imprimante;
class Surface;

// Date and time as the sheets show them (short date, then hours, minutes, seconds).
QString date_generale(const QDateTime& quand);
// "¤B Fichier ¤S" + file name + "¤n édité le " + date.
QString titre_fiche(const QString& nom_fichier, const QDateTime& quand);
// The lines of page 1 after the title and its empty line, with their "¤" codes.
QStringList lignes_fiche(const DefinitionTouche& d);

// Paper size and orientation of the program's print settings.
void applique_reglages_papier(Imprimante& imprimante);

// Font size of a surface, its face and styles kept.
void fixe_taille_police(Surface& s, double points);

// Prints both pages on the printer's job; the caller ends the job.
void imprime_fiche(Imprimante& imprimante, const DefinitionTouche& d, const QString& nom_fichier,
                   const QImage& dessin, const QDateTime& quand);

} // namespace kvn

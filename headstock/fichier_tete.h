// The ".tte" headstock file: an INI-format text (Windows-1252) with the section "General"
// (object count, margin, strings, spacing) and one section "Objet_" + i per object.
#pragma once
#include "objets_tete.h"
#include "sauvegarde.h"
#include <QStringList>

namespace kvn {

struct ResultatChargement {
    bool lu = false;            // false: the file could not be read and the document is unchanged
    bool tete = true;           // false: no key of a headstock file was found (nothing is loaded)
    QStringList remarques;      // what was capped or skipped, in French
};

// Whether an INI text holds at least one key of a headstock file (in "General" or in an
// object section).
class FichierIni;
bool est_fichier_tete(const FichierIni& ini);

// The path read for a name of the file list: a bare name lies in the data folder.
QString chemin_fichier_tete(const QString& nom);
// Loads the file into the document (values are read whole, however long).
ResultatChargement load_tete(DocumentTete& doc, const QString& nom);
// The same from the bytes of a file.
ResultatChargement lit_tete(DocumentTete& doc, const QByteArray& octets);
// Writes the document into the file, keeping whatever else the file held (sections of
// objects beyond the new count stay and are ignored when reading). Atomic.
ResultatSauvegarde sauve_tete(const DocumentTete& doc, const QString& chemin);
// The names (without folder) of the ".tte" files of the data folder.
QStringList charge_lstfics();

} // namespace kvn

// Paths: "/" is the separator the program writes; "\" and drive letters ("C:") are
// accepted on input, so paths stored on Windows still split.
#pragma once
#include <QString>
#include <QStringList>

namespace kvn {
// The path ending in a separator ("/" added when it ends in neither "/" nor "\").
QString termine_chemin(const QString& dossier);
// Splits a path into folder (with its final separator), name and extension (without the
// point). With no point at all, `extension` is left as the caller set it.
void decoupe_chemin(const QString& chemin, QString& dossier, QString& nom, QString& extension);
// Creates each missing folder of the path from the top down; every error is ignored.
void cree_chemin(const QString& dossier);
// The folders cree_chemin creates, from the top down.
QStringList dossiers_de_chemin(const QString& dossier);
// The path with every "\" turned into "/".
QString chemin_natif(const QString& chemin);
}

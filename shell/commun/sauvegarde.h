// The one atomic-save path of the program: the previous file survives any failure.
#pragma once
#include <QByteArray>
#include <QString>

namespace kvn {
struct ResultatSauvegarde {
    bool ok = false;
    QString erreur;      // French text, empty on success
    explicit operator bool() const { return ok; }
};

// Writes the bytes to a temporary file beside the target, then renames it over the target.
ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const QByteArray& octets);
}

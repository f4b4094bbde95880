// Reading a whole file the program owns (settings, documents, themes, layouts): only a
// regular file, only up to a size that a file of that kind can have.
#pragma once
#include <QByteArray>
#include <QString>

namespace kvn {

struct FichierLu {
    enum Etat { lu, absent, pas_un_fichier, trop_gros, illisible };
    Etat etat = absent;
    QByteArray octets;     // the whole file when lu, else empty
    bool ok() const { return etat == lu; }
    // Why the file was not read, in French ("" when it was).
    QString probleme(const QString& chemin) const;
};

// The bytes of a regular file of at most taille_max bytes. A pipe or a device is refused
// before it is opened (opening one could wait forever, reading one might never end), and a
// file that grows past the limit while it is read is refused too.
FichierLu lit_fichier_borne(const QString& chemin, qint64 taille_max);

} // namespace kvn

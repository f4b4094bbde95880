#include "sauvegarde.h"
#include <QFileInfo>
#include <QSaveFile>

namespace kvn {
ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const QByteArray& octets)
{
    ResultatSauvegarde r;
    if (chemin.isEmpty()) {
        r.erreur = QStringLiteral("Aucun nom de fichier.");
        return r;
    }
    if (QFileInfo(chemin).isDir()) {
        r.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : c'est un dossier.").arg(chemin);
        return r;
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) {
        r.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : %2").arg(chemin, f.errorString());
        return r;
    }
    if (f.write(octets) != octets.size() || !f.commit()) {
        r.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : %2").arg(chemin, f.errorString());
        f.cancelWriting();
        return r;
    }
    r.ok = true;
    return r;
}
}

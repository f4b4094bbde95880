#include "sauvegarde.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kvn {
namespace {
ResultatSauvegarde echec(const QString& chemin, const QString& raison)
{
    ResultatSauvegarde r;
    r.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : %2").arg(QDir::toNativeSeparators(chemin), raison);
    return r;
}

// Why the file cannot even be created, in words the user can act on.
QString raison_ouverture(const QString& chemin, const QSaveFile& f)
{
    const QFileInfo dossier(QFileInfo(chemin).absolutePath());
    if (!dossier.exists())
        return QStringLiteral("le dossier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(dossier.filePath()));
    if (!dossier.isDir())
        return QStringLiteral("« %1 » n'est pas un dossier.").arg(QDir::toNativeSeparators(dossier.filePath()));
    return QStringLiteral("le dossier refuse l'écriture (protégé ou en lecture seule). Détail : %1").arg(f.errorString());
}
} // namespace

ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const QByteArray& octets)
{
    if (chemin.isEmpty()) {
        ResultatSauvegarde r;
        r.erreur = QStringLiteral("Aucun nom de fichier.");
        return r;
    }
    if (QFileInfo(chemin).isDir())
        return echec(chemin, QStringLiteral("c'est un dossier."));
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return echec(chemin, raison_ouverture(chemin, f));
    // The bytes must all be on disk before the rename: a refused or partial flush of the
    // write buffer is not always reported by commit(), which would then put a cut file in
    // place of the previous one.
    if (f.write(octets) != octets.size() || !f.flush() || f.error() != QFileDevice::NoError || !f.commit()) {
        const QString raison = f.error() == QFileDevice::ResourceError
            ? QStringLiteral("le disque est plein ; le fichier précédent est conservé.")
            : QStringLiteral("l'écriture a échoué, le fichier précédent est conservé. Détail : %1").arg(f.errorString());
        f.cancelWriting();
        return echec(chemin, raison);
    }
    ResultatSauvegarde r;
    r.ok = true;
    return r;
}
}

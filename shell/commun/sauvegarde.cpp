#include "sauvegarde.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvn {
namespace {
ResultatSauvegarde echec(const QString& chemin, const QString& raison)
{
    ResultatSauvegarde r;
    r.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : %2").arg(QDir::toNativeSeparators(chemin), raison);
    return r;
}

// Why the file cannot even be created, in words the user can act on.
QString raison_ouverture(const QString& dossier, int code)
{
    const QFileInfo d(dossier);
    if (!d.exists())
        return QStringLiteral("le dossier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(dossier));
    if (!d.isDir())
        return QStringLiteral("« %1 » n'est pas un dossier.").arg(QDir::toNativeSeparators(dossier));
    if (code == EACCES || code == EPERM)
        return QStringLiteral("le dossier refuse l'écriture (protégé ou en lecture seule).");
    return raison_systeme(code) + u'.';
}

// A name of 17 bytes beside the target, unused so far, created for this process only. The
// target's own name may already take all the bytes a name may have.
int cree_temporaire(const QByteArray& dossier, QByteArray& nom)
{
    for (int essai = 0; essai < 100; ++essai) {
        nom = dossier + "/.kvn-" + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') + ".tmp";
        const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int ferme(int fd)
{
    // A close interrupted by a signal has released the descriptor on Linux: not retried.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}
} // namespace

QString raison_systeme(int code)
{
    switch (code) {
    case ENOSPC: return QStringLiteral("le disque est plein");
    case EDQUOT: return QStringLiteral("le quota de place sur le disque est atteint");
    case EFBIG: return QStringLiteral("le fichier dépasse la taille permise");
    case EACCES:
    case EPERM: return QStringLiteral("l'accès est refusé (droits insuffisants)");
    case EROFS: return QStringLiteral("le disque est en lecture seule");
    case ENAMETOOLONG: return QStringLiteral("le nom du fichier est trop long");
    case ENOENT: return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR: return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR: return QStringLiteral("c'est un dossier");
    case EIO: return QStringLiteral("le disque signale une erreur de lecture ou d'écriture");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers sont ouverts");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("le fichier est occupé par un autre programme");
    case ELOOP: return QStringLiteral("le chemin tourne en rond par des liens symboliques");
    case ENOMEM: return QStringLiteral("la mémoire manque");
    case EXDEV: return QStringLiteral("le fichier est sur un autre disque que son dossier");
    default: break;
    }
    return QStringLiteral("erreur du système n° %1").arg(code);
}

int ecrit_tout(int descripteur, const char* octets, qint64 taille)
{
    while (taille > 0) {
        const ssize_t n = ::write(descripteur, octets, size_t(std::min<qint64>(taille, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;   // nothing taken and no error: the device has no room
        octets += n;
        taille -= n;
    }
    return 0;
}

ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const QByteArray& octets)
{
    return ecrit_fichier_atomique(chemin, std::vector<QByteArrayView>{QByteArrayView(octets)});
}

ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const std::vector<QByteArrayView>& morceaux)
{
    if (chemin.isEmpty()) {
        ResultatSauvegarde r;
        r.erreur = QStringLiteral("Aucun nom de fichier.");
        return r;
    }
    const QFileInfo info(chemin);
    if (info.isDir())
        return echec(chemin, QStringLiteral("c'est un dossier."));
    // A link is followed: the file it points to is the one replaced.
    QString cible = QFileInfo(chemin).absoluteFilePath();
    if (info.isSymLink()) {
        const QString canonique = info.canonicalFilePath();
        const QString lien = canonique.isEmpty() ? info.symLinkTarget() : canonique;
        if (!lien.isEmpty())
            cible = lien;
        if (QFileInfo(cible).isDir())
            return echec(chemin, QStringLiteral("c'est un dossier."));
    }
    const QString dossier = QFileInfo(cible).absolutePath();
    const QByteArray dossier_local = QFile::encodeName(dossier);
    const QByteArray cible_locale = QFile::encodeName(cible);

    struct stat avant {};
    const bool existait = ::stat(cible_locale.constData(), &avant) == 0;
    const QString conserve = existait ? QStringLiteral(" ; le fichier précédent est conservé.") : QStringLiteral(".");

    QByteArray temporaire;
    const int fd = cree_temporaire(dossier_local, temporaire);
    if (fd < 0)
        return echec(chemin, raison_ouverture(dossier, errno));

    int code = 0;
    // The file keeps the permissions it had (a new file takes the usual ones).
    if (existait && ::fchmod(fd, avant.st_mode & 07777) != 0)
        code = errno == EPERM ? 0 : errno;   // not the owner: the usual permissions
    if (code == 0)
        for (const QByteArrayView& m : morceaux)
            if (code == 0)
                code = ecrit_tout(fd, m.data(), m.size());
    // On the disk before the rename: a cut file must never take the place of the previous.
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    const int code_fermeture = ferme(fd);
    if (code == 0)
        code = code_fermeture;
    if (code == 0 && ::rename(temporaire.constData(), cible_locale.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporaire.constData());
        return echec(chemin, raison_systeme(code) + conserve);
    }
    // The rename itself is only lasting once the folder is on the disk.
    const int d = ::open(dossier_local.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        const int r = ::fsync(d);
        const int erreur_dossier = r == 0 ? 0 : errno;
        ferme(d);
        // Some file systems cannot flush a folder (EINVAL): nothing is lost there.
        if (erreur_dossier != 0 && erreur_dossier != EINVAL && erreur_dossier != EROFS)
            return echec(chemin, QStringLiteral("le fichier est écrit, mais le disque n'a pas confirmé son "
                                                 "enregistrement (%1).").arg(raison_systeme(erreur_dossier)));
    }
    ResultatSauvegarde r;
    r.ok = true;
    return r;
}
}

/*
 * Reads a whole file into memory only when it is a regular file within a size the caller gives,
 * and turns the outcome into a French message. lit_fichier_borne checks existence, kind and size
 * from the file's metadata before opening, then reads with a cap and records the result in
 * FichierLu::etat. probleme maps that state back to text for the same path.
 */
#include "lecture.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kvn {

QString FichierLu::probleme(const QString& chemin) const
{
    // Native separators, so the message shows the path as the platform writes it.
    const QString nom = QDir::toNativeSeparators(chemin);
    switch (etat) {
    case lu: return {};
    case absent: return QStringLiteral("Le fichier « %1 » est introuvable.").arg(nom);
    case pas_un_fichier: return QStringLiteral("« %1 » n'est pas un fichier ordinaire.").arg(nom);
    case trop_gros: return QStringLiteral("Le fichier « %1 » est trop gros pour être un fichier du programme.").arg(nom);
    // illisible falls through to the message below, which also catches any value outside the
    // enumerators.
    case illisible: break;
    }
    return QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nom);
}

FichierLu lit_fichier_borne(const QString& chemin, qint64 taille_max)
{
    FichierLu r;
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.exists()) {
        r.etat = FichierLu::absent;
        return r;
    }
    if (!info.isFile()) {
        r.etat = FichierLu::pas_un_fichier;
        return r;
    }
    // The metadata size can change before the read, so the loop below checks again on the bytes
    // actually read.
    if (info.size() > taille_max) {
        r.etat = FichierLu::trop_gros;
        return r;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        r.etat = FichierLu::illisible;
        return r;
    }
    // The size found, plus whatever the file gained meanwhile, up to one byte more than
    // allowed (which tells a file grown past the limit).
    QByteArray octets = f.read(std::min(f.size(), taille_max) + 1);
    while (octets.size() <= taille_max && f.error() == QFileDevice::NoError) {
        // Reads chunks of at most 1 MiB and never asks past taille_max + 1 bytes in total: with
        // taille_max 10 and 4 bytes read, at most 7 more are requested, so a growing file stops at
        // 11.
        const QByteArray suite = f.read(std::min<qint64>(1 << 20, taille_max + 1 - octets.size()));
        if (suite.isEmpty())
            break;
        octets += suite;
    }
    // A read error wins even when some bytes arrived, so a partial file is never returned as lu.
    if (f.error() != QFileDevice::NoError) {
        r.etat = FichierLu::illisible;
        return r;
    }
    if (octets.size() > taille_max) {
        r.etat = FichierLu::trop_gros;
        return r;
    }
    r.etat = FichierLu::lu;
    r.octets = std::move(octets);
    return r;
}

} // namespace kvn

// The one atomic-save path of the program: the previous file survives any failure.
#pragma once
#include <QByteArray>
#include <QString>
#include <QByteArrayView>
#include <vector>

namespace kvn {
struct ResultatSauvegarde {
    bool ok = false;
    QString erreur;      // French text, empty on success
    explicit operator bool() const { return ok; }
};

// Writes the bytes to a temporary file of a short name beside the target (so any name the
// file system takes can be saved), flushes it to the disk, renames it over the target and
// flushes the folder. A symbolic link stays a link: the file it points to is replaced. The
// target keeps its permissions. On failure the target keeps its bytes, the temporary file
// is removed and the message names the cause.
ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const QByteArray& octets);
// The same for a file given in pieces, written one after the other (a large file assembled
// from parts is never copied whole in memory).
ResultatSauvegarde ecrit_fichier_atomique(const QString& chemin, const std::vector<QByteArrayView>& morceaux);

// Writes every byte to the descriptor, resuming after interruptions: 0, or the system's
// error number (ENOSPC when the disk is full).
int ecrit_tout(int descripteur, const char* octets, qint64 taille);
// The cause of a system error number, in French ("le disque est plein").
QString raison_systeme(int code);
}

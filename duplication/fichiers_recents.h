// What the duplication screen remembers in kvn.ini (section "Duplication"): the folder of
// the last picture opened and the last eight pictures; and the picture types it can read.
#pragma once
#include <QString>
#include <QStringList>

namespace kvn::duplication {

inline constexpr int k_nombre_recents = 8;

// Most recent first; only the paths kvn.ini can hold whole (its code page, 149 characters).
QStringList lit_recents();
void ajoute_recent(const QString& chemin);
void retire_recent(const QString& chemin);
// The folder the open dialog starts in: that of the last picture opened while it still
// exists, else the data folder.
QString dossier_images();
void retient_dossier_images(const QString& dossier);

// The open dialog's filters: every picture type the installed readers take, then all files.
QStringList filtres_images();

} // namespace kvn::duplication

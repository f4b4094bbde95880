// Event sounds of the current theme, played through the main screen's media player.
//
// A theme is a folder under dossier_musiques() holding <theme>.thm, an INI file whose
// section "Musiques" maps keys "_0" to "_50" to lines "event;file". The sound settings
// ("Theme", "Actif" in section "Sons" of kvn.ini) and the current theme's event table are
// program-wide state for the whole run. Every routine here is silent: a missing theme, a
// missing file or a failing player only mean no sound.
#pragma once
#include <QString>
#include <QStringList>
#include <array>

class QMediaPlayer;

namespace kvn {

inline constexpr int k_nombre_sons = 51;             // table entries, keys "_0" to "_50"
inline constexpr const char* k_theme_defaut = "korvane";
using TableSons = std::array<QString, k_nombre_sons>;

// The player that every sound goes through (owned by the main screen); nullptr: silent.
void fixe_lecteur_sons(QMediaPlayer* lecteur);
QMediaPlayer* lecteur_sons();
// Whether a media player may be created: the multimedia back end that Qt would use (the
// one named by QT_MEDIA_BACKEND, else any installed one) is present and loads. Without
// one, Qt aborts the program when a player is created, so the program stays silent.
bool multimedia_disponible();

// --- program-wide sound settings ------------------------------------------------------
const QString& theme_courant();
bool son_actif();
// The current theme's valid event lines ("event;file"), packed from entry 0, rest empty.
const TableSons& table_sons();

// --- themes -------------------------------------------------------------------------
// dossier_musiques()/theme and dossier_musiques()/theme/theme.thm.
QString dossier_theme(const QString& theme);
QString fichier_theme(const QString& theme);
// The valid event lines of a theme, in key order, packed: a line is kept when it is not
// empty and its second ";" field names a file of the theme folder.
TableSons lit_table_sons(const QString& theme);
// The full path of a sound file named by a theme line, or "" when there is no such file
// (a name written on Windows with "\" or another letter case is found too).
QString chemin_son(const QString& theme, const QString& fichier);

// Reads "Theme" and "Actif" from kvn.ini, checks the theme file and fills the table. A
// theme without its file means no theme and no sound for the run.
void charge_theme();
// Writes "Theme" and "Actif" ("1" or "0") into kvn.ini.
void sauve_theme(const QString& theme, bool actif);
// What the options dialog applies: the new settings, stopped player when sounds go off,
// kvn.ini written at once, and the table reloaded from the new theme.
void applique_sons(const QString& theme, bool actif);

// The file (name inside the theme folder) of an event in the current table, or "": event
// names match without regard to case and the last matching entry wins.
QString fichier_evenement(const QString& evenement);
// Plays the sound of an event of the current theme, when sounds are on.
void joue_son(const QString& evenement);
// Plays a file on the player whatever the sound switch (the options dialog's preview);
// a new sound replaces the one playing.
void joue_fichier(const QString& chemin);
void arrete_son();

}

// Event sounds of the current theme, played through the main screen's media player.
#pragma once
#include <QString>

class QMediaPlayer;

namespace kvn {
// The player that every sound goes through (owned by the main screen); nullptr: silent.
void fixe_lecteur_sons(QMediaPlayer* lecteur);
QMediaPlayer* lecteur_sons();
// Reads the "Sons" settings and the current theme's event table.
void charge_theme();
// Plays the sound of an event of the current theme, when sounds are on.
void joue_son(const QString& evenement);
}

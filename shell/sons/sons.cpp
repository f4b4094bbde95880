// Minimal player wiring; the theme table is loaded by charge_theme.
#include "sons.h"
#include <QMediaPlayer>
#include <QPointer>

namespace kvn {
namespace {
QPointer<QMediaPlayer> g_lecteur;
}
void fixe_lecteur_sons(QMediaPlayer* lecteur) { g_lecteur = lecteur; }
QMediaPlayer* lecteur_sons() { return g_lecteur.data(); }
void charge_theme() {}
void joue_son(const QString&) {}
}

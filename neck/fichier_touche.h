// Neck definition files (".tch"): one line per field, name "=" text, Windows-1252, CR LF.
#pragma once
#include "geometrie_touche.h"
#include "sauvegarde.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kvn {

// What is read of a definition file: the first bytes only, each value at most as long as a
// text field holds. A real definition is under one kilobyte.
inline constexpr qint64 k_octets_touche_max = 1024 * 1024;
inline constexpr int k_longueur_valeur_max = 32767;

struct LigneTouche {
    QString nom;
    QString texte;
};

// A name without folder is taken in the data folder.
QString chemin_touche(const QString& nom);
// The names (without folder) of the definition files of the data folder, by name.
QStringList fichiers_touche();

// The bytes of a definition file: every field in the writing order; the fields of fanned
// frets follow only for a multiscale neck, so a single-scale file is what it always was.
QByteArray octets_touche(const DefinitionTouche& d);
// Writes the file atomically: on failure the previous file is left as it was.
ResultatSauvegarde ecrit_touche(const QString& chemin, const DefinitionTouche& d);
// The lines of a definition file in file order: the name before the first "=", the text up
// to the next "=" or the end of the line. Lines without "=" are skipped. No value when the
// file cannot be opened.
std::optional<QList<LigneTouche>> lit_touche(const QString& chemin);
// The definition a file's lines give over `base`: each line naming a field (without regard
// to case) sets its text; fields no line names keep theirs, except those of fanned frets,
// which go back to a single-scale neck when the file has no bass scale length. No value when
// no line names a field: the file is not a neck definition.
std::optional<DefinitionTouche> definition_lue(const QList<LigneTouche>& lignes, const DefinitionTouche& base);

} // namespace kvn

// The property bag of a control and a window's stored layout (one bag per control).
//
// Text form: an INI section named after the control, key=value lines, Windows-1252 on
// disk. Property names match without regard to case. Values are texts; a value with blanks
// at its ends is written between quotation marks, and line breaks and backslashes are
// written as \n, \r and \\ so that every text comes back as it was stored.
#pragma once
#include "export.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace tamblet {

class TAMBLET_EXPORT SacProprietes {
public:
    SacProprietes() = default;
    explicit SacProprietes(const QString& nom_controle) : nom_(nom_controle) {}

    // The name under which the container knows the control.
    const QString& nom_controle() const { return nom_; }
    void fixe_nom_controle(const QString& nom) { nom_ = nom; }

    bool contient(const QString& propriete) const;
    // The stored text, or `defaut` when the property is missing.
    QString lit(const QString& propriete, const QString& defaut = {}) const;
    // Stores the value under that name (an entry of the same name in another case is
    // replaced). A name that cannot be a key (empty, "=", a line break...) is refused: false.
    bool ecrit(const QString& propriete, const QString& valeur);
    void retire(const QString& propriete);
    QStringList proprietes() const;          // in the order they were written
    bool est_vide() const { return valeurs_.isEmpty(); }

    // The INI section: "[name]" followed by the key=value lines (line ends "\r\n").
    QString en_texte() const;

private:
    friend class Disposition;   // reads a layout in one pass
    qsizetype indice(const QString& propriete) const;
    QString nom_;
    QList<QPair<QString, QString>> valeurs_;
};

// A window's stored layout: the bags of its controls, in an INI-format text.
class TAMBLET_EXPORT Disposition {
public:
    // Read by the program's INI reader: a damaged or foreign text gives what can be read of
    // it; lines that are not a section or key=value are skipped, keys before the first
    // section are ignored, and of two sections (or two keys of a section) of the same name
    // the first is read. At most 1000 controls of at most 256 properties each are read.
    // A text is read as its Windows-1252 bytes (characters outside it read as "?").
    static Disposition depuis_texte(const QString& texte);
    static Disposition depuis_octets(const QByteArray& octets);        // Windows-1252
    // A missing, unreadable or oversized file gives an empty layout.
    static Disposition charge(const QString& chemin);

    QString en_texte() const;
    QByteArray octets() const;                                          // Windows-1252
    // Atomic save: the previous file survives any failure; `erreur` receives a French text.
    bool sauve(const QString& chemin, QString* erreur = nullptr) const;

    QStringList controles() const;
    bool contient(const QString& nom_controle) const;
    // The bag of that control (names compared without regard to case), empty when missing.
    SacProprietes sac(const QString& nom_controle) const;
    // Replaces the bag of the same control, or adds it at the end. A bag whose name cannot
    // head a section (empty, blanks at its ends, "]", "=", a line break) is refused: false.
    bool range(const SacProprietes& sac);

private:
    std::vector<SacProprietes> sacs_;
};

} // namespace tamblet

// INI-format files (kvn.ini, .tte, .spec, .thm): sections in brackets, key=value lines,
// Windows-1252 on disk. Names match without regard to case; lines the program does not
// touch keep their bytes.
#pragma once
#include "sauvegarde.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kvn {

// The 150-character buffer of the profile reader: at most 149 characters come back.
inline constexpr int k_longueur_max_ini = 149;

class FichierIni {
public:
    FichierIni() = default;
    // A missing or unreadable file gives an empty document.
    static FichierIni charge(const QString& chemin);
    static FichierIni depuis_octets(const QByteArray& octets);

    // The stored value (blanks and one pair of quotes stripped), cut to longueur_max
    // characters when longueur_max >= 0, or the default when the section or key is missing.
    QString valeur(const QString& section, const QString& cle, const QString& defaut = {},
                   int longueur_max = k_longueur_max_ini) const;
    bool contient(const QString& section, const QString& cle) const;
    bool contient_section(const QString& section) const;
    QStringList sections() const;
    QStringList cles(const QString& section) const;

    // Replaces the value in place, or adds the key at the end of its section, or the
    // section at the end of the file.
    void ecrit(const QString& section, const QString& cle, const QString& valeur);

    QByteArray octets() const;
    ResultatSauvegarde sauve(const QString& chemin) const;
    // True when the text had more lines than are read (a million): the rest is kept as one
    // block of bytes, and its keys are neither read nor found by ecrit().
    bool tronque() const { return tronque_; }

private:
    struct Ligne {
        QByteArray brut;        // without its line end
        QByteArray fin;         // "\r\n", "\n" or "" for the last line
        enum Sorte { Autre, Section, Entree } sorte = Autre;
        QString nom;            // section name or key, lower case
    };
    std::vector<Ligne> lignes_;
    bool tronque_ = false;
    void analyse(Ligne& l) const;
    qsizetype trouve_section(const QString& section) const;            // index of its header or -1
    qsizetype trouve_cle(qsizetype debut_section, const QString& cle) const;
    qsizetype fin_section(qsizetype debut_section) const;              // one past its last entry
};

QString lit_ini(const QString& chemin, const QString& section, const QString& cle, const QString& defaut);
// Silent like the profile functions; the result says whether the file was written.
bool ecrit_ini(const QString& chemin, const QString& section, const QString& cle, const QString& valeur);

// The same on kvn.ini in the application folder.
QString lit_param(const QString& section, const QString& cle, const QString& defaut);
QString lit_param(const QString& section, const QString& cle, double defaut);
bool ecrit_param(const QString& section, const QString& cle, const QString& valeur);
bool ecrit_param(const QString& section, const QString& cle, double valeur);
QString chemin_param();

} // namespace kvn

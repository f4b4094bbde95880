// INI-format files (kvn.ini, .tte, .spec, .thm, Tamblet layouts): sections in brackets,
// key=value lines, Windows-1252 on disk. This is the program's only reader of the format.
// It reads as the Windows profile functions do: names match without regard to case, the
// first section of a name and the first key of a section are the ones read, blanks and one
// pair of quotes around a value are dropped. Lines the program does not touch keep their
// bytes when the file is written back.
#pragma once
#include "sauvegarde.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace kvn {

// The 150-character buffer of the profile reader: at most 149 characters come back.
inline constexpr int k_longueur_max_ini = 149;
// Files beyond this size are not INI files the program wrote: they read as empty, and are
// never rewritten by a one-key update.
inline constexpr qint64 k_taille_max_ini = 64ll * 1024 * 1024;
// Lines read one by one; what follows is kept as one block of bytes, unread but written
// back as it was. The largest file the program writes has some 40 000 lines.
inline constexpr qsizetype k_lignes_max_ini = 1000000;

class FichierIni {
public:
    FichierIni() = default;
    // A missing, unreadable, oversized or non-regular file gives an empty document.
    static FichierIni charge(const QString& chemin);
    static FichierIni depuis_octets(const QByteArray& octets);

    // The stored value (blanks and one pair of quotes stripped), cut to longueur_max
    // characters when longueur_max >= 0, or the default when the section or key is missing.
    QString valeur(const QString& section, const QString& cle, const QString& defaut = {},
                   int longueur_max = k_longueur_max_ini) const;
    bool contient(const QString& section, const QString& cle) const;
    bool contient_section(const QString& section) const;
    // Every section header as written, in file order (a repeated name appears each time).
    QStringList sections() const;
    void pour_chaque_section(const std::function<void(const QString&)>& f) const;
    // The same names in the file's bytes (Windows-1252, blanks dropped), without building a
    // text for each: for readers that look at every header of a large file.
    void pour_chaque_section_octets(const std::function<void(QByteArrayView)>& f) const;
    // The keys of the section as written, in file order (a repeated key appears each time).
    QStringList cles(const QString& section) const;
    // The keys as written and their whole values, in file order, at most `nombre_max`.
    std::vector<std::pair<QString, QString>> entrees(const QString& section, qsizetype nombre_max = -1) const;

    // Replaces the value in place (the key keeps its spelling in the file), or adds the key
    // at the end of its section, or the section at the end of the file.
    void ecrit(const QString& section, const QString& cle, const QString& valeur);

    QByteArray octets() const;
    ResultatSauvegarde sauve(const QString& chemin) const;
    // True when the text had more lines than are read: the rest is kept as one block of
    // bytes, and its keys are neither read nor found by ecrit().
    bool tronque() const { return tronque_; }

private:
    enum Sorte : quint8 { Autre, Section, Entree };
    // A line, or a run of lines that are neither section nor entry, held as a place in the
    // bytes read (or in ajouts_ once written), so that a file of a million lines costs a
    // few bytes per line.
    struct Ligne {
        qsizetype debut = 0;
        qsizetype longueur = 0;     // without its line end
        qint32 ajout = -1;          // index in ajouts_ of its bytes, or -1: in source_
        quint32 empreinte = 0;      // hash of the lower-case name (Section, Entree)
        quint8 fin = 0;             // line end: 0 none, 1 "\n", 2 "\r\n"
        Sorte sorte = Autre;
    };
    struct Bloc {                   // a section header and the lines up to the next one
        Ligne tete;
        std::vector<Ligne> lignes;
    };

    QByteArray source_;
    std::vector<QByteArray> ajouts_;
    std::vector<Ligne> preambule_;              // lines before the first header
    std::vector<Bloc> blocs_;                   // every section, in file order
    // The first block of each name, by the hash of its lower-case name; a name whose hash
    // is taken by another name is found by its text.
    QHash<quint32, qint32> index_;
    QHash<QString, qint32> index_collisions_;
    bool tronque_ = false;

    QByteArrayView brut(const Ligne& l) const;
    Ligne nouvelle_ligne(const QByteArray& octets);
    void analyse(Ligne& l) const;
    QString nom_section(const Bloc& b) const;   // lower case
    void indexe(qint32 i);
    std::vector<Ligne>& derniere_suite();       // the lines that end the file
    qint32 bloc(const QString& section) const;  // index in blocs_ or -1
    qsizetype trouve_cle(const Bloc& b, const QString& cle) const;  // index in b.lignes or -1
    QString nom_entree(const Ligne& l) const;   // the key as written
    QString valeur_entree(const Ligne& l, int longueur_max) const;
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

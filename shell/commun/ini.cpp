/*
 * Keeps an INI file as its original bytes plus records that point into them, so lines the program
 * never touches are written back byte for byte. depuis_octets splits the bytes into a preamble and
 * one block per section header, and indexes each block by a 32-bit hash of its lower-case name;
 * bloc() looks up the hash, checks the name's text, then falls back to the collision table. ecrit
 * edits records in place or adds new ones whose bytes live in ajouts_, and octets() writes every
 * record back in order with its own line end.
 */
#include "ini.h"
#include "cp1252.h"
#include "chemins.h"
#include "dossiers.h"
#include "lecture.h"
#include "texte.h"
#include <QFileInfo>
#include <QVarLengthArray>
#include <cstring>

namespace kvn {
namespace {
const char* const k_fins[] = {"", "\n", "\r\n"};
constexpr qsizetype k_longueurs_fins[] = {0, 1, 2};

// The bytes whose Windows-1252 character is a blank to QString::trimmed().
bool blanc(char c)
{
    const auto o = static_cast<unsigned char>(c);
    // 0x09..0x0D covers tab, line feed, vertical tab, form feed and carriage return; 0xA0 is the
    // no-break space.
    return o == 0x20 || (o >= 0x09 && o <= 0x0D) || o == 0xA0;
}

QByteArrayView sans_blancs(QByteArrayView v)
{
    qsizetype a = 0, z = v.size();
    while (a < z && blanc(v[a]))
        ++a;
    while (z > a && blanc(v[z - 1]))
        --z;
    return v.sliced(a, z - a);
}

// qHash gives a size_t; its high half is folded into the low one so a 64-bit hash still spreads
// over the 32 bits kept in Ligne::empreinte.
quint32 replie(size_t h) { return quint32(h ^ (quint64(h) >> 32)); }

bool ascii(QByteArrayView v)
{
    for (const char c : v)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The hash of a lower-case name. A name of plain ASCII letters is hashed on its bytes, so
// that the lines of a file are indexed without building a text for each (no Windows-1252
// letter outside ASCII has an ASCII lower case, so both ways agree).
quint32 empreinte(const QString& nom_minuscule)
{
    QVarLengthArray<char, 128> b;
    for (const QChar c : nom_minuscule) {
        // One character beyond ASCII sends the whole name to qHash on its text, as
        // empreinte_octets does for a name that is not ASCII.
        if (c.unicode() >= 0x80)
            return replie(qHash(nom_minuscule));
        b.append(char(c.unicode()));
    }
    return replie(qHash(QByteArrayView(b.data(), b.size())));
}

// The same from the name's bytes in the file (blanks already dropped).
quint32 empreinte_octets(QByteArrayView nom)
{
    if (!ascii(nom))
        return empreinte(depuis_cp1252(nom).toLower());
    // ASCII letters are lowered byte by byte and other bytes kept, giving the same bytes as
    // toLower on the decoded name.
    QVarLengthArray<char, 128> b(nom.size());
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const char c = nom[i];
        b[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return replie(qHash(QByteArrayView(b.data(), b.size())));
}

// Two names of the file, without regard to case.
bool meme_nom(QByteArrayView a, QByteArrayView b)
{
    // qstrnicmp folds only ASCII letters, so it is used only when both names are ASCII; otherwise
    // both are decoded and lowered.
    if (ascii(a) && ascii(b))
        return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
    return depuis_cp1252(a).toLower() == depuis_cp1252(b).toLower();
}

// The name of a section header line (blanks dropped), as written.
QByteArrayView nom_tete(QByteArrayView ligne)
{
    // The text between "[" and the first "]", or to the line's end with no "]": "[ Son ]x" gives
    // "Son".
    const QByteArrayView t = sans_blancs(ligne);
    const qsizetype fin = t.indexOf(']');
    return sans_blancs(fin < 0 ? t.sliced(1) : t.sliced(1, fin - 1));
}

QString minuscules(const QString& nom) { return nom.trimmed().toLower(); }
} // namespace

FichierIni FichierIni::charge(const QString& chemin)
{
    FichierLu lu = lit_fichier_borne(chemin, k_taille_max_ini);
    return lu.ok() ? depuis_octets(lu.octets) : FichierIni();
}

FichierIni FichierIni::depuis_octets(const QByteArray& octets)
{
    FichierIni ini;
    // Every Ligne read from the file is an offset and a length into source_.
    ini.source_ = octets;
    const char* const d = octets.constData();
    const qsizetype n = octets.size();
    qsizetype debut = 0, lues = 0;
    // Where the next line that is not a header goes: the preamble until the first header, then the
    // lines of the latest block.
    std::vector<Ligne>* suite = &ini.preambule_;
    while (debut < n) {
        Ligne l;
        l.debut = debut;
        if (lues + 1 >= k_lignes_max_ini) {
            // The rest in one block, its last line end apart (a key added after it keeps
            // the file's line ends).
            qsizetype fin = n;
            // debut < n here, so n - 1 is a valid index.
            if (d[n - 1] == '\n') {
                const bool crlf = n - 1 > debut && d[n - 2] == '\r';
                fin -= crlf ? 2 : 1;
                l.fin = crlf ? 2 : 1;
            }
            l.longueur = fin - debut;
            suite->push_back(l);
            ini.tronque_ = true;
            break;
        }
        // The "\r" before a line feed is taken off the text and kept in fin, so each line end is
        // written back as it was read.
        const void* nl = std::memchr(d + debut, '\n', size_t(n - debut));
        qsizetype suivant = n;
        // A last line with no line feed keeps fin 0, and octets() adds none after it.
        if (!nl) {
            l.longueur = n - debut;
        } else {
            const qsizetype pos = static_cast<const char*>(nl) - d;
            qsizetype fin = pos;
            l.fin = 1;
            // fin > debut keeps the "\r" test inside this line.
            if (fin > debut && d[fin - 1] == '\r') {
                --fin;
                l.fin = 2;
            }
            l.longueur = fin - debut;
            suivant = pos + 1;
        }
        ++lues;
        debut = suivant;
        ini.analyse(l);
        // The header is indexed at once, so a later section of the same name finds its name taken.
        if (l.sorte == Section) {
            ini.blocs_.push_back({l, {}});
            ini.indexe(qint32(ini.blocs_.size() - 1));
            suite = &ini.blocs_.back().lignes;
            continue;
        }
        // Lines that are neither section nor entry run together into one, so that a file of
        // blank lines costs no more than its bytes.
        if (l.sorte == Autre && !suite->empty() && suite->back().sorte == Autre && suite->back().ajout < 0) {
            Ligne& p = suite->back();
            p.longueur = l.debut + l.longueur - p.debut;
            p.fin = l.fin;
            continue;
        }
        suite->push_back(l);
    }
    return ini;
}

QByteArrayView FichierIni::brut(const Ligne& l) const
{
    if (l.ajout >= 0)
        return QByteArrayView(ajouts_[size_t(l.ajout)]);
    return QByteArrayView(source_).sliced(l.debut, l.longueur);
}

void FichierIni::analyse(Ligne& l) const
{
    l.sorte = Autre;
    // Blanks go first, so " [a]" is a header and "  ;x" a comment.
    const QByteArrayView t = sans_blancs(brut(l));
    if (t.isEmpty())
        return;
    if (t.front() == '[') {
        l.sorte = Section;
        l.empreinte = empreinte_octets(nom_tete(t));
        return;
    }
    if (t.front() == ';')
        return;
    const qsizetype eg = t.indexOf('=');
    // A line without "=", or starting with it, stays Autre: "=x" is never an entry with an empty
    // key.
    if (eg <= 0)
        return;
    l.sorte = Entree;
    l.empreinte = empreinte_octets(sans_blancs(t.first(eg)));
}

FichierIni::Ligne FichierIni::nouvelle_ligne(const QByteArray& octets)
{
    Ligne l;
    l.ajout = qint32(ajouts_.size());
    ajouts_.push_back(octets);
    l.longueur = octets.size();
    // Each line this adds is written back ending in "\r\n", whatever the file uses.
    l.fin = 2;
    analyse(l);
    return l;
}

QString FichierIni::nom_section(const Bloc& b) const { return depuis_cp1252(nom_tete(brut(b.tete))).toLower(); }

void FichierIni::indexe(qint32 i)
{
    const Bloc& b = blocs_[size_t(i)];
    // The first block to own a hash keeps its slot in index_.
    const auto it = index_.constFind(b.tete.empreinte);
    if (it == index_.constEnd()) {
        index_.insert(b.tete.empreinte, i);
        return;
    }
    // A later section of a name already seen is never read; another name of the same hash
    // is kept apart.
    if (*it == i || meme_nom(nom_tete(brut(blocs_[size_t(*it)].tete)), nom_tete(brut(b.tete))))
        return;
    const QString nom = nom_section(b);
    // As in index_, only the first block of a colliding name is recorded.
    if (!index_collisions_.contains(nom))
        index_collisions_.insert(nom, i);
}

qint32 FichierIni::bloc(const QString& section) const
{
    const QString nom = minuscules(section);
    const auto it = index_.constFind(empreinte(nom));
    if (it == index_.constEnd())
        return -1;
    // The owner's header is decoded and lowered, to tell another name sharing the same hash from
    // this one.
    if (nom_section(blocs_[size_t(*it)]) == nom)
        return *it;
    return index_collisions_.value(nom, -1);
}

QString FichierIni::nom_entree(const Ligne& l) const
{
    const QByteArrayView t = brut(l);
    // Called only on Entree lines, which analyse gave only to text holding an "=".
    return depuis_cp1252(sans_blancs(t.first(t.indexOf('='))));
}

QString FichierIni::valeur_entree(const Ligne& l, int longueur_max) const
{
    const QByteArrayView t = brut(l);
    QByteArrayView v = sans_blancs(t.sliced(t.indexOf('=') + 1));
    // One pair of matching quotes of either kind is dropped: "'x'" gives x, while "'x" keeps its
    // quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    // One byte is one character in Windows-1252: the cut is made before decoding.
    if (longueur_max >= 0 && v.size() > longueur_max)
        v.truncate(longueur_max);
    return depuis_cp1252(v);
}

qsizetype FichierIni::trouve_cle(const Bloc& b, const QString& cle) const
{
    const QString c = minuscules(cle);
    const quint32 h = empreinte(c);
    for (size_t i = 0; i < b.lignes.size(); ++i) {
        const Ligne& l = b.lignes[i];
        // The hash turns away most other keys before any name is decoded; the text settles
        // collisions. The first match returns, so a repeated key's later lines are never read.
        if (l.sorte == Entree && l.empreinte == h && nom_entree(l).toLower() == c)
            return qsizetype(i);
    }
    return -1;
}

QString FichierIni::valeur(const QString& section, const QString& cle, const QString& defaut, int longueur_max) const
{
    const qint32 s = bloc(section);
    if (s < 0)
        return defaut;
    const Bloc& b = blocs_[size_t(s)];
    const qsizetype k = trouve_cle(b, cle);
    return k < 0 ? defaut : valeur_entree(b.lignes[size_t(k)], longueur_max);
}

bool FichierIni::contient(const QString& section, const QString& cle) const
{
    const qint32 s = bloc(section);
    return s >= 0 && trouve_cle(blocs_[size_t(s)], cle) >= 0;
}

bool FichierIni::contient_section(const QString& section) const { return bloc(section) >= 0; }

void FichierIni::pour_chaque_section(const std::function<void(const QString&)>& f) const
{
    for (const Bloc& b : blocs_)
        f(depuis_cp1252(nom_tete(brut(b.tete))));
}

void FichierIni::pour_chaque_section_octets(const std::function<void(QByteArrayView)>& f) const
{
    for (const Bloc& b : blocs_)
        f(nom_tete(brut(b.tete)));
}

QStringList FichierIni::sections() const
{
    QStringList r;
    r.reserve(qsizetype(blocs_.size()));
    pour_chaque_section([&r](const QString& s) { r << s; });
    return r;
}

QStringList FichierIni::cles(const QString& section) const
{
    QStringList r;
    for (const auto& e : entrees(section))
        r << e.first;
    return r;
}

std::vector<std::pair<QString, QString>> FichierIni::entrees(const QString& section, qsizetype nombre_max) const
{
    std::vector<std::pair<QString, QString>> r;
    const qint32 s = bloc(section);
    if (s < 0)
        return r;
    for (const Ligne& l : blocs_[size_t(s)].lignes) {
        // nombre_max counts entries kept, not lines scanned.
        if (nombre_max >= 0 && qsizetype(r.size()) >= nombre_max)
            break;
        if (l.sorte == Entree)
            r.emplace_back(nom_entree(l), valeur_entree(l, -1));
    }
    return r;
}

std::vector<FichierIni::Ligne>& FichierIni::derniere_suite()
{
    // With no section yet, every line sits in the preamble.
    return blocs_.empty() ? preambule_ : blocs_.back().lignes;
}

void FichierIni::ecrit(const QString& section, const QString& cle, const QString& valeur)
{
    const QByteArray octets_valeur = vers_cp1252(valeur);
    const qint32 s = bloc(section);
    if (s >= 0) {
        Bloc& b = blocs_[size_t(s)];
        const qsizetype k = trouve_cle(b, cle);
        if (k >= 0) {
            // In place, written as a new key is (key=value), the key spelt as in the file.
            Ligne& l = b.lignes[size_t(k)];
            const QByteArrayView t = brut(l);
            // The key keeps its spelling but loses its blanks and the old spacing: "  Vol = 3"
            // written with 5 becomes "Vol=5".
            QByteArray nouveau = sans_blancs(t.first(t.indexOf('='))).toByteArray() + '=' + octets_valeur;
            // A line already rewritten reuses its slot in ajouts_, so writing a key many times
            // does not add slots.
            if (l.ajout >= 0) {
                ajouts_[size_t(l.ajout)] = std::move(nouveau);
            } else {
                l.ajout = qint32(ajouts_.size());
                ajouts_.push_back(std::move(nouveau));
            }
            l.longueur = ajouts_[size_t(l.ajout)].size();
            // A last line that had no line end gains "\r\n", like every line this writes.
            if (l.fin == 0)
                l.fin = 2;
            return;
        }
        const Ligne entree = nouvelle_ligne(vers_cp1252(cle.trimmed()) + '=' + octets_valeur);
        // After the section's last entry: the lines that follow it stay after it.
        size_t pos = b.lignes.size();
        // Blank and comment lines after the last entry stay below the new key: with a=1, ;c and a
        // blank line, the key goes between a=1 and ;c.
        while (pos > 0 && b.lignes[pos - 1].sorte != Entree)
            --pos;
        Ligne& precedente = pos == 0 ? b.tete : b.lignes[pos - 1];
        // The line before the insertion point needs a line end, or the new key would be joined to
        // it on output.
        if (precedente.fin == 0)
            precedente.fin = 2;
        b.lignes.insert(b.lignes.begin() + qsizetype(pos), entree);
        return;
    }
    Ligne entree = nouvelle_ligne(vers_cp1252(cle.trimmed()) + '=' + octets_valeur);
    std::vector<Ligne>& fin = derniere_suite();
    // The file's last line takes a line end before the new header; an empty one without any is
    // removed instead of becoming a blank line.
    if (!fin.empty() && fin.back().fin == 0) {
        if (fin.back().longueur == 0)
            fin.pop_back();
        else
            fin.back().fin = 2;
    } else if (fin.empty() && !blocs_.empty() && blocs_.back().tete.fin == 0) {
        blocs_.back().tete.fin = 2;
    }
    // The header is written from the section as given, trimmed, in its own case.
    const Ligne tete = nouvelle_ligne(vers_cp1252(u'[' + section.trimmed() + u']'));
    blocs_.push_back({tete, {entree}});
    // Indexing makes the new section found by the next bloc() call.
    indexe(qint32(blocs_.size() - 1));
}

QByteArray FichierIni::octets() const
{
    qsizetype taille = source_.size();
    // Room for the source and for each added line with a "\r\n".
    for (const QByteArray& a : ajouts_)
        taille += a.size() + 2;
    QByteArray r;
    r.reserve(taille);
    auto ajoute = [&](const Ligne& l) {
        r += brut(l);
        r.append(k_fins[l.fin], k_longueurs_fins[l.fin]);
    };
    // Preamble, then each header followed by its lines: file order, with added lines where ecrit
    // placed them.
    for (const Ligne& l : preambule_)
        ajoute(l);
    for (const Bloc& b : blocs_) {
        ajoute(b.tete);
        for (const Ligne& l : b.lignes)
            ajoute(l);
    }
    return r;
}

ResultatSauvegarde FichierIni::sauve(const QString& chemin) const { return ecrit_fichier_atomique(chemin, octets()); }

QString lit_ini(const QString& chemin, const QString& section, const QString& cle, const QString& defaut)
{
    return FichierIni::charge(chemin).valeur(section, cle, defaut);
}

bool ecrit_ini(const QString& chemin, const QString& section, const QString& cle, const QString& valeur)
{
    FichierIni ini;
    // A missing file starts from an empty document, so the first write makes a file of one
    // section.
    if (QFileInfo::exists(chemin)) {
        // Too large, unreadable or not a regular file: not ours to rewrite (writing one key
        // would lose the rest).
        const FichierLu lu = lit_fichier_borne(chemin, k_taille_max_ini);
        if (!lu.ok())
            return false;
        ini = FichierIni::depuis_octets(lu.octets);
    }
    if (ini.tronque())
        return false;   // a key added there could not be read back: leave it whole
    ini.ecrit(section, cle, valeur);
    return bool(ini.sauve(chemin));
}

QString chemin_param() { return termine_chemin(dossier_appli()) + QStringLiteral("kvn.ini"); }

QString lit_param(const QString& section, const QString& cle, const QString& defaut)
{
    return lit_ini(chemin_param(), section, cle, defaut);
}

QString lit_param(const QString& section, const QString& cle, double defaut)
{
    // The default is turned into text, so the result is the stored text or that number's text.
    return lit_param(section, cle, texte_nombre(defaut));
}

bool ecrit_param(const QString& section, const QString& cle, const QString& valeur)
{
    return ecrit_ini(chemin_param(), section, cle, valeur);
}

bool ecrit_param(const QString& section, const QString& cle, double valeur)
{
    // The number is stored as the text texte_nombre gives.
    return ecrit_param(section, cle, texte_nombre(valeur));
}

} // namespace kvn

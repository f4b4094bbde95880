#include "ini.h"
#include "cp1252.h"
#include "chemins.h"
#include "dossiers.h"
#include "texte.h"
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kvn {
namespace {
// Files beyond this size are not INI files the program wrote: they read as empty, and are
// never rewritten by a one-key update.
constexpr qint64 k_taille_max = 64ll * 1024 * 1024;
// Lines read one by one; what follows is kept as one block of bytes, unread but rewritten
// as it was (ecrit_ini leaves such a file alone). The largest file the program writes has
// some 40 000 lines.
constexpr size_t k_lignes_max = 1000000;

QString nettoie_valeur(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}
} // namespace

// The bytes of a regular file of at most k_taille_max bytes (a pipe or a device is no
// settings file: opening one could wait forever, reading one might never end).
static std::optional<QByteArray> lit_octets_ini(const QString& chemin)
{
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || f.size() > k_taille_max || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

FichierIni FichierIni::charge(const QString& chemin)
{
    const std::optional<QByteArray> octets = lit_octets_ini(chemin);
    return octets ? depuis_octets(*octets) : FichierIni();
}

FichierIni FichierIni::depuis_octets(const QByteArray& octets)
{
    FichierIni ini;
    qsizetype debut = 0;
    while (debut < octets.size()) {
        qsizetype nl = octets.indexOf('\n', debut);
        Ligne l;
        if (ini.lignes_.size() + 1 >= k_lignes_max) {
            // The rest in one block, its last line end apart (a key added after it keeps
            // the file's line ends).
            qsizetype fin = octets.size();
            if (octets.endsWith('\n'))
                fin -= octets.endsWith("\r\n") ? 2 : 1;
            l.brut = octets.mid(debut, fin - debut);
            l.fin = octets.mid(fin);
            ini.lignes_.push_back(std::move(l));
            ini.tronque_ = true;
            break;
        }
        if (nl < 0) {
            l.brut = octets.mid(debut);
            debut = octets.size();
        } else {
            qsizetype fin = nl;
            if (fin > debut && octets[fin - 1] == '\r')
                --fin;
            l.brut = octets.mid(debut, fin - debut);
            l.fin = octets.mid(fin, nl + 1 - fin);
            debut = nl + 1;
        }
        ini.analyse(l);
        ini.lignes_.push_back(std::move(l));
    }
    return ini;
}

void FichierIni::analyse(Ligne& l) const
{
    const QString t = depuis_cp1252(l.brut).trimmed();
    l.sorte = Ligne::Autre;
    if (t.startsWith(u'[')) {
        qsizetype fin = t.indexOf(u']');
        l.sorte = Ligne::Section;
        l.nom = (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed().toLower();
        return;
    }
    if (t.startsWith(u';'))
        return;
    qsizetype eg = t.indexOf(u'=');
    if (eg <= 0)
        return;
    l.sorte = Ligne::Entree;
    l.nom = t.left(eg).trimmed().toLower();
}

qsizetype FichierIni::trouve_section(const QString& section) const
{
    const QString s = section.trimmed().toLower();
    for (size_t i = 0; i < lignes_.size(); ++i)
        if (lignes_[i].sorte == Ligne::Section && lignes_[i].nom == s)
            return qsizetype(i);
    return -1;
}

qsizetype FichierIni::trouve_cle(qsizetype debut_section, const QString& cle) const
{
    const QString c = cle.trimmed().toLower();
    for (size_t i = size_t(debut_section) + 1; i < lignes_.size(); ++i) {
        if (lignes_[i].sorte == Ligne::Section)
            break;
        if (lignes_[i].sorte == Ligne::Entree && lignes_[i].nom == c)
            return qsizetype(i);
    }
    return -1;
}

qsizetype FichierIni::fin_section(qsizetype debut_section) const
{
    qsizetype derniere = debut_section;
    for (size_t i = size_t(debut_section) + 1; i < lignes_.size(); ++i) {
        if (lignes_[i].sorte == Ligne::Section)
            break;
        if (lignes_[i].sorte == Ligne::Entree)
            derniere = qsizetype(i);
    }
    return derniere + 1;
}

QString FichierIni::valeur(const QString& section, const QString& cle, const QString& defaut, int longueur_max) const
{
    const qsizetype s = trouve_section(section);
    if (s < 0)
        return defaut;
    const qsizetype k = trouve_cle(s, cle);
    if (k < 0)
        return defaut;
    const QString t = depuis_cp1252(lignes_[size_t(k)].brut);
    QString v = nettoie_valeur(t.mid(t.indexOf(u'=') + 1));
    if (longueur_max >= 0 && v.size() > longueur_max)
        v.truncate(longueur_max);
    return v;
}

bool FichierIni::contient(const QString& section, const QString& cle) const
{
    const qsizetype s = trouve_section(section);
    return s >= 0 && trouve_cle(s, cle) >= 0;
}

bool FichierIni::contient_section(const QString& section) const { return trouve_section(section) >= 0; }

QStringList FichierIni::sections() const
{
    QStringList r;
    for (const Ligne& l : lignes_)
        if (l.sorte == Ligne::Section) {
            const QString t = depuis_cp1252(l.brut).trimmed();
            const qsizetype fin = t.indexOf(u']');
            r << (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
        }
    return r;
}

QStringList FichierIni::cles(const QString& section) const
{
    QStringList r;
    const qsizetype s = trouve_section(section);
    if (s < 0)
        return r;
    for (size_t i = size_t(s) + 1; i < lignes_.size() && lignes_[i].sorte != Ligne::Section; ++i)
        if (lignes_[i].sorte == Ligne::Entree) {
            const QString t = depuis_cp1252(lignes_[i].brut);
            r << t.left(t.indexOf(u'=')).trimmed();
        }
    return r;
}

void FichierIni::ecrit(const QString& section, const QString& cle, const QString& valeur)
{
    Ligne entree;
    entree.brut = vers_cp1252(cle.trimmed() + u'=' + valeur);
    entree.fin = "\r\n";
    analyse(entree);
    const qsizetype s = trouve_section(section);
    if (s >= 0) {
        const qsizetype k = trouve_cle(s, cle);
        if (k >= 0) {
            entree.fin = lignes_[size_t(k)].fin;
            if (entree.fin.isEmpty())
                entree.fin = "\r\n";
            lignes_[size_t(k)] = std::move(entree);
            return;
        }
        const qsizetype pos = fin_section(s);
        if (lignes_[size_t(pos - 1)].fin.isEmpty())
            lignes_[size_t(pos - 1)].fin = "\r\n";
        lignes_.insert(lignes_.begin() + pos, std::move(entree));
        return;
    }
    if (!lignes_.empty() && lignes_.back().fin.isEmpty()) {
        if (lignes_.back().brut.isEmpty())
            lignes_.pop_back();
        else
            lignes_.back().fin = "\r\n";
    }
    Ligne tete;
    tete.brut = vers_cp1252(u'[' + section.trimmed() + u']');
    tete.fin = "\r\n";
    analyse(tete);
    lignes_.push_back(std::move(tete));
    lignes_.push_back(std::move(entree));
}

QByteArray FichierIni::octets() const
{
    QByteArray b;
    for (const Ligne& l : lignes_) {
        b += l.brut;
        b += l.fin;
    }
    return b;
}

ResultatSauvegarde FichierIni::sauve(const QString& chemin) const { return ecrit_fichier_atomique(chemin, octets()); }

QString lit_ini(const QString& chemin, const QString& section, const QString& cle, const QString& defaut)
{
    return FichierIni::charge(chemin).valeur(section, cle, defaut);
}

bool ecrit_ini(const QString& chemin, const QString& section, const QString& cle, const QString& valeur)
{
    FichierIni ini;
    if (QFileInfo::exists(chemin)) {
        // Too large, unreadable or not a regular file: not ours to rewrite (writing one key
        // would lose the rest).
        const std::optional<QByteArray> octets = lit_octets_ini(chemin);
        if (!octets)
            return false;
        ini = FichierIni::depuis_octets(*octets);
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
    return lit_param(section, cle, texte_nombre(defaut));
}

bool ecrit_param(const QString& section, const QString& cle, const QString& valeur)
{
    return ecrit_ini(chemin_param(), section, cle, valeur);
}

bool ecrit_param(const QString& section, const QString& cle, double valeur)
{
    return ecrit_param(section, cle, texte_nombre(valeur));
}

} // namespace kvn

#include "tamblet/sac_proprietes.h"
#include "cp1252.h"
#include "ini.h"
#include "lecture.h"
#include "sauvegarde.h"
#include <QSet>

namespace tamblet {

namespace {
// A stored layout is a few lines per control: anything larger is not one of ours.
constexpr qint64 k_taille_max = 16ll * 1024 * 1024;
// A window has a few dozen controls of a few dozen properties: beyond these counts a text
// is damaged or foreign, and the rest of it is not read.
constexpr size_t k_controles_max = 1000;
constexpr qsizetype k_proprietes_max = 256;

bool nom_valide(const QString& nom)
{
    const QString t = nom.trimmed();
    return !t.isEmpty() && t == nom && !nom.contains(u'=') && !nom.contains(u'\n') &&
           !nom.contains(u'\r') && !nom.contains(u']') && !nom.startsWith(u'[') && !nom.startsWith(u';');
}

bool entre_guillemets(const QString& v)
{
    return v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
}

QString code_valeur(const QString& valeur)
{
    QString v;
    v.reserve(valeur.size());
    for (const QChar c : valeur) {
        if (c == u'\\')
            v += QStringLiteral("\\\\");
        else if (c == u'\n')
            v += QStringLiteral("\\n");
        else if (c == u'\r')
            v += QStringLiteral("\\r");
        else
            v += c;
    }
    if (v.trimmed() != v || entre_guillemets(v))
        v = u'"' + v + u'"';
    return v;
}

// The value as the INI reader gives it (blanks and one pair of quotes already dropped), its
// escapes undone.
QString decode_valeur(const QString& brut)
{
    QString v;
    v.reserve(brut.size());
    for (qsizetype i = 0; i < brut.size(); ++i) {
        const QChar c = brut[i];
        if (c == u'\\' && i + 1 < brut.size()) {
            const QChar s = brut[i + 1];
            if (s == u'\\') { v += u'\\'; ++i; continue; }
            if (s == u'n') { v += u'\n'; ++i; continue; }
            if (s == u'r') { v += u'\r'; ++i; continue; }
        }
        v += c;
    }
    return v;
}
} // namespace

// ---- bag ---------------------------------------------------------------------------------

qsizetype SacProprietes::indice(const QString& propriete) const
{
    for (qsizetype i = 0; i < valeurs_.size(); ++i)
        if (valeurs_[i].first.compare(propriete, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool SacProprietes::contient(const QString& propriete) const { return indice(propriete.trimmed()) >= 0; }

QString SacProprietes::lit(const QString& propriete, const QString& defaut) const
{
    const qsizetype i = indice(propriete.trimmed());
    return i < 0 ? defaut : valeurs_[i].second;
}

bool SacProprietes::ecrit(const QString& propriete, const QString& valeur)
{
    if (!nom_valide(propriete))
        return false;
    const qsizetype i = indice(propriete);
    if (i < 0)
        valeurs_.append({propriete, valeur});
    else
        valeurs_[i] = {propriete, valeur};
    return true;
}

void SacProprietes::retire(const QString& propriete)
{
    const qsizetype i = indice(propriete.trimmed());
    if (i >= 0)
        valeurs_.removeAt(i);
}

QStringList SacProprietes::proprietes() const
{
    QStringList noms;
    for (const auto& v : valeurs_)
        noms << v.first;
    return noms;
}

QString SacProprietes::en_texte() const
{
    QString t = u'[' + nom_ + QStringLiteral("]\r\n");
    for (const auto& v : valeurs_)
        t += v.first + u'=' + code_valeur(v.second) + QStringLiteral("\r\n");
    return t;
}

// ---- layout ------------------------------------------------------------------------------

Disposition Disposition::depuis_texte(const QString& texte)
{
    // Stored layouts are Windows-1252: a text is read as its bytes on disk would be.
    return depuis_octets(kvn::vers_cp1252(texte));
}

Disposition Disposition::depuis_octets(const QByteArray& octets)
{
    // The program's INI reader: the first section of a name and the first entry of a key
    // are the ones read, as the profile reader does.
    const kvn::FichierIni ini = kvn::FichierIni::depuis_octets(octets);
    Disposition d;
    QSet<QString> vus;
    ini.pour_chaque_section([&](const QString& nom) {
        if (d.sacs_.size() >= k_controles_max || !nom_valide(nom) || vus.contains(nom.toLower()))
            return;
        vus.insert(nom.toLower());
        SacProprietes sac(nom);
        QSet<QString> cles;
        // Entries that cannot be keys are skipped without counting: a bounded look past them.
        for (auto& [cle, valeur] : ini.entrees(nom, 16 * k_proprietes_max)) {
            if (sac.valeurs_.size() >= k_proprietes_max)
                break;
            if (!nom_valide(cle) || cles.contains(cle.toCaseFolded()))
                continue;
            cles.insert(cle.toCaseFolded());
            sac.valeurs_.append({cle, decode_valeur(valeur)});
        }
        d.sacs_.push_back(std::move(sac));
    });
    return d;
}

Disposition Disposition::charge(const QString& chemin)
{
    // A pipe or a device could keep the open or the read waiting forever.
    const kvn::FichierLu lu = kvn::lit_fichier_borne(chemin, k_taille_max);
    return lu.ok() ? depuis_octets(lu.octets) : Disposition();
}

QString Disposition::en_texte() const
{
    QString t;
    for (const SacProprietes& s : sacs_) {
        if (!t.isEmpty())
            t += QStringLiteral("\r\n");
        t += s.en_texte();
    }
    return t;
}

QByteArray Disposition::octets() const { return kvn::vers_cp1252(en_texte()); }

bool Disposition::sauve(const QString& chemin, QString* erreur) const
{
    const kvn::ResultatSauvegarde r = kvn::ecrit_fichier_atomique(chemin, octets());
    if (erreur)
        *erreur = r.erreur;
    return r.ok;
}

QStringList Disposition::controles() const
{
    QStringList noms;
    for (const SacProprietes& s : sacs_)
        noms << s.nom_controle();
    return noms;
}

bool Disposition::contient(const QString& nom_controle) const
{
    for (const SacProprietes& s : sacs_)
        if (s.nom_controle().compare(nom_controle.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

SacProprietes Disposition::sac(const QString& nom_controle) const
{
    for (const SacProprietes& s : sacs_)
        if (s.nom_controle().compare(nom_controle.trimmed(), Qt::CaseInsensitive) == 0)
            return s;
    return SacProprietes(nom_controle.trimmed());
}

bool Disposition::range(const SacProprietes& sac)
{
    if (!nom_valide(sac.nom_controle()))
        return false;
    for (SacProprietes& s : sacs_)
        if (s.nom_controle().compare(sac.nom_controle(), Qt::CaseInsensitive) == 0) {
            s = sac;
            return true;
        }
    sacs_.push_back(sac);
    return true;
}

} // namespace tamblet

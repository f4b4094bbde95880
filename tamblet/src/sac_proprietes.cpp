#include "tamblet/sac_proprietes.h"
#include "cp1252.h"
#include "sauvegarde.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

QString decode_valeur(QString brut)
{
    brut = brut.trimmed();
    if (entre_guillemets(brut))
        brut = brut.mid(1, brut.size() - 2);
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
    Disposition d;
    // Bags and keys seen so far, by case-folded name, so that a damaged text of a million
    // sections or keys reads in one pass.
    QHash<QString, size_t> sacs;
    std::vector<QSet<QString>> cles;
    qsizetype courant = -1;
    for (const QStringView ligne_brute : QStringView(texte).split(u'\n')) {
        const QString ligne = ligne_brute.toString().trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u';'))
            continue;
        if (ligne.startsWith(u'[')) {
            const qsizetype fin = ligne.indexOf(u']');
            const QString nom = (fin < 0 ? ligne.mid(1) : ligne.mid(1, fin - 1)).trimmed();
            const auto trouve = sacs.constFind(nom.toCaseFolded());
            courant = trouve == sacs.constEnd() ? -1 : qsizetype(*trouve);
            if (courant < 0 && nom_valide(nom) && d.sacs_.size() < k_controles_max) {
                d.sacs_.emplace_back(nom);
                cles.emplace_back();
                courant = qsizetype(d.sacs_.size()) - 1;
                sacs.insert(nom.toCaseFolded(), size_t(courant));
            }
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        if (courant < 0 || egal <= 0)
            continue;
        const QString cle = ligne.left(egal).trimmed();
        // The first entry of a key is the one read, as the profile reader does.
        if (!nom_valide(cle) || d.sacs_[size_t(courant)].valeurs_.size() >= k_proprietes_max ||
            cles[size_t(courant)].contains(cle.toCaseFolded()))
            continue;
        cles[size_t(courant)].insert(cle.toCaseFolded());
        d.sacs_[size_t(courant)].valeurs_.append({cle, decode_valeur(ligne.mid(egal + 1))});
    }
    return d;
}

Disposition Disposition::depuis_octets(const QByteArray& octets)
{
    return depuis_texte(kvn::depuis_cp1252(octets));
}

Disposition Disposition::charge(const QString& chemin)
{
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || f.size() > k_taille_max || !f.open(QIODevice::ReadOnly))
        return {};   // a pipe or a device could keep the open or the read waiting forever
    return depuis_octets(f.read(k_taille_max));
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

// Every save of the program on real files, made to fail in ways that fail even for root:
// the target is a folder, its folder is missing, its folder is a file, it lies in /proc, or
// the disk refuses the bytes half-way (file size limit). Whatever the failure, the file that
// was there keeps its bytes, no temporary file is left behind, and the save says so: a
// French text where the screen shows one, false where the save is silent (kvn.ini).
#include "outils_test.h"
#include "dossiers.h"
#include "fichier_spec.h"
#include "fichier_tete.h"
#include "ini.h"
#include "sauvegarde.h"
#include <tamblet/sac_proprietes.h>
#include "fichier_touche.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

using kvn::test::lit_octets;
using kvn::test::ecrit_octets;

// One kind of save: what it writes (large enough to pass the size limit below) and its
// result, a French message or "" on success.
struct Sauveur {
    const char* nom;
    std::function<QString(const QString& chemin)> sauve;
    bool silencieux;   // the program shows nothing: only the result tells
};

QString texte_long(int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += QStringLiteral("éèà-%1 ").arg(i % 10);
    return t;
}

std::vector<Sauveur> sauveurs()
{
    std::vector<Sauveur> s;
    s.push_back({"kvn.ini (ecrit_ini)", [](const QString& c) {
                     return kvn::ecrit_ini(c, QStringLiteral("Sons"), QStringLiteral("Theme"), texte_long(4000))
                                ? QString() : QStringLiteral("(échec silencieux)");
                 }, true});
    s.push_back({"INI (FichierIni::sauve)", [](const QString& c) {
                     kvn::FichierIni ini;
                     ini.ecrit(QStringLiteral("Corrections"), QStringLiteral("RectifxA4"), texte_long(4000));
                     return ini.sauve(c).erreur;
                 }, false});
    s.push_back({".tte (sauve_tete)", [](const QString& c) {
                     kvn::DocumentTete doc;
                     for (int i = 0; i < 200; ++i)
                         doc.ajoute_objet(kvn::type_trait, QStringLiteral("X=%1;Y=2;X1=3;Y1=4;Couleur=0").arg(i));
                     const kvn::ResultatSauvegarde r = kvn::sauve_tete(doc, c);
                     return r.ok ? QString() : r.erreur;
                 }, false});
    s.push_back({".spec (savespec)", [](const QString& c) {
                     kvn::duplication::document_duplication doc;
                     for (int i = 0; i < 300; ++i)
                         doc.ajoute_vecteur(float(i), 2, 3, 4, 2);
                     const kvn::ResultatSauvegarde r = kvn::duplication::savespec(doc, c);
                     return r.ok ? QString() : r.erreur;
                 }, false});
    s.push_back({".tch (ecrit_touche)", [](const QString& c) {
                     kvn::DefinitionTouche d;
                     d.fixe(QStringLiteral("txtmarge"), texte_long(4000));
                     const kvn::ResultatSauvegarde r = kvn::ecrit_touche(c, d);
                     return r.ok ? QString() : r.erreur;
                 }, false});
    s.push_back({"disposition Tamblet", [](const QString& c) {
                     tamblet::Disposition dispo;
                     tamblet::SacProprietes sac(QStringLiteral("cmdOK"));
                     sac.ecrit(QStringLiteral("Caption"), texte_long(4000));
                     dispo.range(sac);
                     QString erreur;
                     return dispo.sauve(c, &erreur) ? QString() : erreur;
                 }, false});
    return s;
}

// The file size limit of the process for the life of the object: a write past it fails
// with EFBIG (its signal ignored), for root as for anyone.
class LimiteTaille {
public:
    explicit LimiteTaille(rlim_t octets)
    {
        ancien_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &ancienne_);
        rlimit l = ancienne_;
        l.rlim_cur = octets;
        pose_ = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    ~LimiteTaille()
    {
        setrlimit(RLIMIT_FSIZE, &ancienne_);
        std::signal(SIGXFSZ, ancien_signal_);
    }
    bool posee() const { return pose_; }

private:
    rlimit ancienne_{};
    void (*ancien_signal_)(int) = nullptr;
    bool pose_ = false;
};

QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void verifie_message(const Sauveur& s, const QString& erreur)
{
    ASSERT_FALSE(erreur.isEmpty()) << s.nom << " : l'échec passe pour une réussite";
    if (!s.silencieux && erreur.startsWith(u'('))
        return;   // the screen composes its own message (savespec returns false only)
    if (!s.silencieux) {
        EXPECT_TRUE(erreur.startsWith(QStringLiteral("Impossible d'enregistrer"))) << s.nom << " : " << erreur.toStdString();
    }
}

class Sauvegardes : public ::testing::TestWithParam<size_t> {
protected:
    Sauveur s = sauveurs()[GetParam()];
    kvn::test::DossierAppliTemporaire appli;
    QString dossier = appli.chemin();
};

TEST_P(Sauvegardes, UnDisquePleinAMiCheminGardeLeFichierPrecedent)
{
    const QString chemin = dossier + QStringLiteral("document.txt");
    const QByteArray avant = "[Ancien]\r\nCle=valeur d'avant \xE9t\xE9\r\n";
    ecrit_octets(chemin, avant);
    QString erreur;
    {
        LimiteTaille limite(8192);
        ASSERT_TRUE(limite.posee());
        erreur = s.sauve(chemin);
    }
    verifie_message(s, erreur);
    if (!s.silencieux && !erreur.startsWith(u'(')) {
        EXPECT_TRUE(erreur.contains(QStringLiteral("le fichier dépasse la taille permise ; le fichier précédent est conservé.")))
            << erreur.toStdString();
    }
    EXPECT_EQ(lit_octets(chemin), avant) << s.nom;
    EXPECT_EQ(contenu(dossier), QStringList{QStringLiteral("document.txt")}) << s.nom << " : fichier temporaire laissé";
    // Without the limit the same save succeeds and replaces the file whole.
    EXPECT_TRUE(s.sauve(chemin).isEmpty()) << s.nom;
    EXPECT_GT(QFileInfo(chemin).size(), 8192) << s.nom;
    EXPECT_EQ(contenu(dossier), QStringList{QStringLiteral("document.txt")}) << s.nom;
}

TEST_P(Sauvegardes, UneCibleQuiEstUnDossierResteUnDossier)
{
    const QString chemin = dossier + QStringLiteral("tete.tte");
    QDir().mkpath(chemin);
    ecrit_octets(chemin + QStringLiteral("/dedans.txt"), "garde");
    verifie_message(s, s.sauve(chemin));
    EXPECT_TRUE(QFileInfo(chemin).isDir());
    EXPECT_EQ(lit_octets(chemin + QStringLiteral("/dedans.txt")), QByteArray("garde"));
    EXPECT_EQ(contenu(dossier), QStringList{QStringLiteral("tete.tte")}) << s.nom;
}

TEST_P(Sauvegardes, UnDossierManquantOuQuiEstUnFichierNeCreeRien)
{
    const QString fichier = dossier + QStringLiteral("plan.txt");
    ecrit_octets(fichier, "plan");
    for (const QString& chemin : {dossier + QStringLiteral("absent/sous/doc.ini"), fichier + QStringLiteral("/doc.ini")}) {
        const QString erreur = s.sauve(chemin);
        verifie_message(s, erreur);
        EXPECT_FALSE(QFileInfo::exists(chemin));
        if (!s.silencieux && !erreur.startsWith(u'(')) {
            EXPECT_TRUE(erreur.contains(QStringLiteral("n'existe pas")) || erreur.contains(QStringLiteral("n'est pas un dossier")))
                << erreur.toStdString();
        }
    }
    EXPECT_EQ(lit_octets(fichier), QByteArray("plan"));
    EXPECT_EQ(contenu(dossier), QStringList{QStringLiteral("plan.txt")}) << s.nom;
}

TEST_P(Sauvegardes, UnFichierDeProcResteIntact)
{
    const QByteArray avant = lit_octets(QStringLiteral("/proc/version"));
    ASSERT_FALSE(avant.isEmpty());
    verifie_message(s, s.sauve(QStringLiteral("/proc/version")));
    EXPECT_EQ(lit_octets(QStringLiteral("/proc/version")), avant);
    verifie_message(s, s.sauve(QStringLiteral("/proc/kvn-essai.ini")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/kvn-essai.ini")));
}

// Names as long as the file system takes (255 bytes, some of them two-byte letters): the
// first save and every later one over the same file succeed.
TEST_P(Sauvegardes, UnNomDe249A255OctetsSEnregistreEncoreEtEncore)
{
    const QString noms[] = {
        QString(245, u'a') + QStringLiteral(".tte"), QString(251, u'b') + QStringLiteral(".ini"),
        QString(124, u'é') + QStringLiteral("cd.spec"),
    };
    for (const QString& nom : noms) {
        const QString chemin = dossier + nom;
        ASSERT_GE(QFile::encodeName(nom).size(), 249);
        ASSERT_LE(QFile::encodeName(nom).size(), 255);
        for (int fois = 0; fois < 3; ++fois)
            EXPECT_TRUE(s.sauve(chemin).isEmpty()) << s.nom << " " << QFile::encodeName(nom).size() << " octets, fois " << fois;
        EXPECT_GT(QFileInfo(chemin).size(), 0) << s.nom;
        EXPECT_EQ(contenu(dossier), QStringList{nom}) << s.nom;
        QFile::remove(chemin);
    }
}

INSTANTIATE_TEST_SUITE_P(ToutesLesSauvegardes, Sauvegardes, ::testing::Range<size_t>(0, sauveurs().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return "n" + std::to_string(i.param); });

// The settings file through ecrit_param: same guarantees, and a kvn.ini that is no INI file
// of ours (over 64 MB) is never rewritten.
TEST(SauvegardeParametres, UnKvnIniEnormeNEstNiLuNiReecrit)
{
    kvn::test::DossierAppliTemporaire appli;
    const QString chemin = kvn::chemin_param();
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Sons]\r\nTheme=enorme\r\n");
        ASSERT_TRUE(f.resize(65ll * 1024 * 1024));   // sparse: costs no disk
    }
    EXPECT_EQ(kvn::lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane")), QStringLiteral("korvane"));
    EXPECT_FALSE(kvn::ecrit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("0")));
    EXPECT_EQ(QFileInfo(chemin).size(), 65ll * 1024 * 1024);
    EXPECT_EQ(contenu(appli.chemin()), QStringList{QStringLiteral("kvn.ini")});
}

} // namespace

namespace {

// The causes the save path names, on real files and devices.
TEST(SauvegardeAtomique, LesCausesSontNommeesEnFrancais)
{
    kvn::test::DossierAppliTemporaire appli;
    // A name one byte too long for the file system.
    const QString trop_long = appli.chemin() + QString(252, u'x') + QStringLiteral(".ini");
    const kvn::ResultatSauvegarde r = kvn::ecrit_fichier_atomique(trop_long, "x");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("le nom du fichier est trop long"))) << r.erreur.toStdString();
    EXPECT_EQ(contenu(appli.chemin()), QStringList{});

    // The data written on a full disk: /dev/full refuses every byte as a full disk does.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const QByteArray octets(100000, 'k');
    const int code = kvn::ecrit_tout(fd, octets.constData(), octets.size());
    ::close(fd);
    EXPECT_EQ(code, ENOSPC);
    EXPECT_EQ(kvn::raison_systeme(code), QStringLiteral("le disque est plein"));
    for (int c : {EDQUOT, EFBIG, EACCES, EROFS, ENAMETOOLONG, EIO, 9999})
        EXPECT_FALSE(kvn::raison_systeme(c).contains(QStringLiteral("rror"))) << c;
}

TEST(SauvegardeAtomique, LesDroitsEtLesLiensSontGardes)
{
    kvn::test::DossierAppliTemporaire appli;
    const QString vrai = appli.chemin() + QStringLiteral("vrai.tte");
    const QString lien = appli.chemin() + QStringLiteral("lien.tte");
    ecrit_octets(vrai, "avant");
    ASSERT_EQ(::chmod(QFile::encodeName(vrai).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(vrai, lien));
    ASSERT_TRUE(kvn::ecrit_fichier_atomique(lien, "apres").ok);
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(lit_octets(vrai), QByteArray("apres"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(vrai).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(contenu(appli.chemin()), (QStringList{QStringLiteral("lien.tte"), QStringLiteral("vrai.tte")}));
}

} // namespace

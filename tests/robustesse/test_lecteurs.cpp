// Every file reader of the program on hostile files: a good file cut in the middle, random
// bytes, and 20 MB made of the kind's own records (the worst case for counts). Each read
// returns, keeps what it can, holds no more records than its cap, and its peak memory stays
// a small multiple of the file.
#include "outils_test.h"
#include "dossiers.h"
#include "fichier_spec.h"
#include "fichier_tete.h"
#include "image_duplication.h"
#include "jpeg_complet.h"
#include "rendu_tete.h"
#include "ini.h"
#include "sons.h"
#include <tamblet/sac_proprietes.h>
#include "fichier_touche.h"
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using kvn::test::ecrit_octets;
constexpr qsizetype k_20_mo = 20 * 1024 * 1024;

// --- peak memory of the process, in kB (VmHWM), reset through clear_refs ----------------
long valeur_status(const char* cle)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(cle))
            return l.mid(qsizetype(qstrlen(cle))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs f and returns how far the peak resident memory rose above the memory in use
// before, in MB (-1 when the system cannot tell).
template <class F>
double pic_mo(F&& f)
{
    QFile raz(QStringLiteral("/proc/self/clear_refs"));
    const bool remis = raz.open(QIODevice::WriteOnly) && raz.write("5") == 1;
    raz.close();
    const long avant = valeur_status("VmRSS:");
    f();
    const long pic = valeur_status("VmHWM:");
    if (!remis || avant < 0 || pic < 0)
        return -1;
    return double(pic - avant) / 1024.0;
}

QByteArray aleatoire(qsizetype n, quint32 graine)
{
    QRandomGenerator g(graine);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

// The record repeated up to 20 MB; "%1" in it becomes the record's number.
QByteArray vingt_mo(const QByteArray& motif)
{
    QByteArray b;
    b.reserve(k_20_mo + motif.size() + 16);
    for (int i = 1; b.size() < k_20_mo; ++i) {
        QByteArray m = motif;
        b += m.replace("%1", QByteArray::number(i));
    }
    return b;
}

// The memory allowed for reading a 20 MB file: the file, its text in UTF-16, and the
// reader's own structures, far below what counts driven by the file would cost.
constexpr double k_pic_max_mo = 400;

class Lecteurs : public ::testing::Test {
protected:
    kvn::test::DossierAppliTemporaire appli;
    QString fichier(const QString& nom) const { return appli.fichier(nom); }
};

// ---- kvn.ini and every INI file ----------------------------------------------------------
TEST_F(Lecteurs, KvnIni)
{
    const QString chemin = kvn::chemin_param();
    ecrit_octets(chemin, QByteArray("[Corrections]\r\nRectifxA4=1,01\r\n[Sons]\r\nTheme=korvane\r\nActif=0\r\n").left(50));
    EXPECT_EQ(kvn::lit_param(QStringLiteral("Corrections"), QStringLiteral("RectifxA4"), QStringLiteral("1")), QStringLiteral("1,01"));
    EXPECT_EQ(kvn::lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("d")), QStringLiteral("korva"));
    EXPECT_EQ(kvn::lit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("1")), QStringLiteral("1"));
    // The cut file takes a new key and keeps its bytes.
    EXPECT_TRUE(kvn::ecrit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("0")));
    EXPECT_EQ(kvn::lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("d")), QStringLiteral("korva"));

    ecrit_octets(chemin, aleatoire(65536, 1));
    EXPECT_EQ(kvn::lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane")), QStringLiteral("korvane"));

    // Millions of lines: the first million are read.
    for (const QByteArray& motif : {QByteArray("\n"), QByteArray("[s%1]\r\n"), QByteArray("k%1=v\r\n")}) {
        const QByteArray octets = "[Sons]\r\nTheme=loin\r\n" + vingt_mo(motif) + "[Corrections]\r\nRectifxA4=2\r\n";
        ecrit_octets(chemin, octets);
        QString theme, rectif;
        const double pic = pic_mo([&] {
            theme = kvn::lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("d"));
            rectif = kvn::lit_param(QStringLiteral("Corrections"), QStringLiteral("RectifxA4"), QStringLiteral("1"));
        });
        EXPECT_EQ(theme, QStringLiteral("loin")) << motif.constData();
        EXPECT_EQ(rectif, QStringLiteral("1")) << motif.constData();   // beyond the lines read
        EXPECT_LT(pic, k_pic_max_mo) << motif.constData();
        // Not ours: a key added there might not be read back, so the file is left whole.
        EXPECT_FALSE(kvn::ecrit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("0")));
        EXPECT_EQ(QFileInfo(chemin).size(), octets.size()) << motif.constData();
    }
}

// ---- .tte -------------------------------------------------------------------------------------
TEST_F(Lecteurs, Tete)
{
    const QByteArray bon = "[General]\r\nNombre d'objets=3\r\nMarge=6\r\nNbcordes=6\r\nEcartement cordes=10\r\n"
                           "[Objet_1]\r\nActif=False\r\nType=1\r\nCaracteristiques=X=1;Y=2;X1=3;Y1=4\r\n"
                           "[Objet_2]\r\nActif=True\r\nType=3\r\nCaracteristiques=X=0;Y=-120;Rayon=40;Couleur=255\r\n"
                           "[Objet_3]\r\nActif=False\r\nType=9\r\nCaracteristiques=X0=1;Y0=2;X1=3;Y1=4\r\n";
    kvn::DocumentTete doc;
    const QByteArray coupe = bon.left(bon.indexOf("Rayon=40") + 7);   // cut inside object 2
    ecrit_octets(fichier(QStringLiteral("coupe.tte")), coupe);
    kvn::ResultatChargement r = kvn::load_tete(doc, fichier(QStringLiteral("coupe.tte")));
    EXPECT_TRUE(r.lu);
    ASSERT_EQ(doc.nombre(), 2);
    EXPECT_EQ(doc.nbcordes, 6);
    EXPECT_EQ(doc.carac(1, QStringLiteral("Y1")), QStringLiteral("4"));
    EXPECT_EQ(doc.carac(2, QStringLiteral("Rayon")), QStringLiteral("4"));
    EXPECT_FALSE(r.remarques.isEmpty());   // the user learns that objects are missing

    ecrit_octets(fichier(QStringLiteral("bruit.tte")), aleatoire(65536, 2));
    r = kvn::load_tete(doc, fichier(QStringLiteral("bruit.tte")));
    EXPECT_TRUE(r.lu || !r.tete);   // noise with no key of a headstock is refused whole
    EXPECT_LE(doc.nombre(), kvn::k_objets_max);

    const QString gros = fichier(QStringLiteral("gros.tte"));
    for (const QByteArray& motif : {QByteArray("[Objet_%1]\r\nActif=True\r\nType=1\r\nCaracteristiques=X=%1;Y=1;X1=2;Y1=3\r\n"),
                                    QByteArray("[Objet_%1]\r\n")}) {
        ecrit_octets(gros, "[General]\r\nNombre d'objets=99999999\r\n" + vingt_mo(motif));
        const double pic = pic_mo([&] { r = kvn::load_tete(doc, gros); });
        EXPECT_TRUE(r.lu);
        EXPECT_EQ(doc.nombre(), kvn::k_objets_max);
        if (motif.contains("X=%1")) {
            EXPECT_EQ(doc.carac(kvn::k_objets_max, QStringLiteral("X")), QString::number(kvn::k_objets_max));
        }
        EXPECT_TRUE(r.remarques.join(u' ').contains(QStringLiteral("10000")));
        EXPECT_LT(pic, k_pic_max_mo) << motif.constData();
    }
}

// Records whose first or last fields are empty, as a damaged file gives them: a pair written
// into them is read back.
TEST(Caracteristiques, UnePaireEcriteSeRelitMemeApresUnChampVide)
{
    for (const char* depart : {";", ";;", "X=1;;", ";X=1", "", "X=1;"}) {
        QString c = QString::fromLatin1(depart);
        kvn::set_carac(c, QStringLiteral("Zo"), QStringLiteral("3"));
        EXPECT_EQ(kvn::get_carac(c, QStringLiteral("zo")), QStringLiteral("3")) << depart << " -> " << c.toStdString();
    }
}

// ---- .spec ----------------------------------------------------------------------------------
TEST_F(Lecteurs, Spec)
{
    using namespace kvn::duplication;
    const QByteArray bon = "[calibrage]\r\ncentrex=100\r\ncentrey=200\r\ninverse=True\r\n[Mesures]\r\nNbvecteurs=2\r\n"
                           "[Vecteur_1]\r\nNom=un\r\nXd=1\r\nYd=2\r\nXf=3\r\nYf=4\r\n"
                           "[Vecteur_2]\r\nNom=deux\r\nXd=10\r\nYd=20\r\nXf=30\r\nYf=40\r\n";
    document_duplication doc;
    ecrit_octets(fichier(QStringLiteral("coupe.spec")), bon.left(bon.indexOf("Yd=20") + 4));
    BilanSpec b = loadspec(doc, fichier(QStringLiteral("coupe.spec")));
    EXPECT_TRUE(b.lu);
    EXPECT_EQ(doc.centrey, 200.0f);
    EXPECT_TRUE(doc.inverse);
    ASSERT_EQ(doc.nombre_vecteurs(), 2);
    EXPECT_EQ(doc.vecteurs[1].Nom, QStringLiteral("deux"));
    EXPECT_EQ(doc.vecteurs[1].Yd, 2.0f);    // "Yd=2" was all that was left
    EXPECT_EQ(doc.vecteurs[1].Xf, 0.0f);    // missing: the field's default

    ecrit_octets(fichier(QStringLiteral("bruit.spec")), aleatoire(65536, 3));
    b = loadspec(doc, fichier(QStringLiteral("bruit.spec")));
    EXPECT_TRUE(b.lu);
    EXPECT_LE(doc.nombre_vecteurs(), k_max_vecteurs);

    const QString gros = fichier(QStringLiteral("gros.spec"));
    for (const QByteArray& motif : {QByteArray("[Vecteur_%1]\r\nNom=v%1\r\nXd=1\r\nYd=2\r\nXf=3\r\nYf=4\r\n"),
                                    QByteArray("[Vecteur_%1]\r\n")}) {
        ecrit_octets(gros, "[Mesures]\r\nNbvecteurs=1e9\r\n" + vingt_mo(motif));
        const double pic = pic_mo([&] { b = loadspec(doc, gros); });
        EXPECT_TRUE(b.plafonne);
        EXPECT_EQ(doc.nombre_vecteurs(), k_max_vecteurs);
        if (motif.contains("Nom")) {
            EXPECT_EQ(doc.vecteurs.back().Nom, QStringLiteral("v%1").arg(k_max_vecteurs));
        }
        EXPECT_LT(pic, k_pic_max_mo) << motif.constData();
    }
}

// ---- .thm ----------------------------------------------------------------------------------
TEST_F(Lecteurs, Theme)
{
    const QString dossier = kvn::dossier_theme(QStringLiteral("t"));
    QDir().mkpath(dossier);
    ecrit_octets(dossier + QStringLiteral("/a.wav"), "RIFF");
    const QString thm = dossier + QStringLiteral("/t.thm");
    ecrit_octets(thm, "[Musiques]\r\n_0=demarrage;a.wav\r\n_1=valider;a.wav\r\n_2=impression;a.w");
    kvn::TableSons t = kvn::lit_table_sons(QStringLiteral("t"));
    EXPECT_EQ(t[0], QStringLiteral("demarrage;a.wav"));
    EXPECT_EQ(t[1], QStringLiteral("valider;a.wav"));
    EXPECT_TRUE(t[2].isEmpty());   // the cut line names no file

    ecrit_octets(thm, aleatoire(65536, 4));
    t = kvn::lit_table_sons(QStringLiteral("t"));
    EXPECT_TRUE(t[0].isEmpty());

    ecrit_octets(thm, "[Musiques]\r\n" + vingt_mo("_%1=evenement %1;a.wav\r\n"));
    const double pic = pic_mo([&] { t = kvn::lit_table_sons(QStringLiteral("t")); });
    EXPECT_EQ(t[49], QStringLiteral("evenement 50;a.wav"));   // keys _1 to _50 of the table
    EXPECT_LT(pic, k_pic_max_mo);
}

// ---- Tamblet layouts ---------------------------------------------------------------------
TEST_F(Lecteurs, DispositionTamblet)
{
    const QString chemin = fichier(QStringLiteral("dispo.ini"));
    ecrit_octets(chemin, "[cmdOK]\r\nCaption=Valider\r\n[cmdCancel]\r\nCaption=Annu");
    tamblet::Disposition d = tamblet::Disposition::charge(chemin);
    EXPECT_EQ(d.sac(QStringLiteral("cmdok")).lit(QStringLiteral("caption")), QStringLiteral("Valider"));
    EXPECT_EQ(d.sac(QStringLiteral("cmdCancel")).lit(QStringLiteral("Caption")), QStringLiteral("Annu"));

    ecrit_octets(chemin, aleatoire(65536, 6));
    d = tamblet::Disposition::charge(chemin);
    EXPECT_LE(d.controles().size(), 65536 / 3);

    // Every line a new control, or a key of the same one: read in one pass.
    for (const QByteArray& motif : {QByteArray("[c%1]\r\nCaption=x\r\n"), QByteArray("k%1=v\r\n")}) {
        ecrit_octets(chemin, "[cmdOK]\r\nCaption=Valider\r\n" + vingt_mo(motif).left(15 * 1024 * 1024));
        const double pic = pic_mo([&] { d = tamblet::Disposition::charge(chemin); });
        EXPECT_EQ(d.sac(QStringLiteral("cmdOK")).lit(QStringLiteral("Caption")), QStringLiteral("Valider"));
        EXPECT_EQ(d.controles().size(), motif.startsWith('[') ? 1000 : 1);
        EXPECT_LE(d.sac(QStringLiteral("cmdOK")).proprietes().size(), 256);
        EXPECT_LT(pic, k_pic_max_mo) << motif.constData();
    }
}

// ---- .tch ----------------------------------------------------------------------------------
TEST_F(Lecteurs, Touche)
{
    const QString chemin = fichier(QStringLiteral("essai.tch"));
    ecrit_octets(chemin, "txtmarge=3,5\r\ntxtnbcordes=6\r\ntxtdiapason=65");
    auto lignes = kvn::lit_touche(chemin);
    ASSERT_TRUE(lignes.has_value());
    ASSERT_EQ(lignes->size(), 3);
    EXPECT_EQ(lignes->at(2).texte, QStringLiteral("65"));

    ecrit_octets(chemin, aleatoire(65536, 5));
    EXPECT_TRUE(kvn::lit_touche(chemin).has_value());

    ecrit_octets(chemin, vingt_mo("txtmarge=%1\r\n"));
    const double pic = pic_mo([&] { lignes = kvn::lit_touche(chemin); });
    ASSERT_TRUE(lignes.has_value());
    EXPECT_LE(lignes->size() * 10, kvn::k_octets_touche_max);   // only the first megabyte is read
    EXPECT_LT(pic, k_pic_max_mo);
}

// ---- pictures ------------------------------------------------------------------------------------
// A PNG of 8 x 6 pixels in 234 bytes whose text chunks, past a damaged one, announce almost
// 2 GB each: refused before decoding, as a photo and as a logo.
TEST_F(Lecteurs, PngAuxMorceauxDemesures)
{
    const QString chemin = kvn::test::dossier_sources() + QStringLiteral("/fuzz/regressions/image/png-texte-2go");
    ASSERT_TRUE(QFileInfo(chemin).isFile());
    kvn::duplication::ImageChargee r;
    const double pic = pic_mo([&] { r = kvn::duplication::charge_image(chemin); });
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("incomplète"))) << r.erreur.toStdString();
    EXPECT_LT(pic, 100);
    EXPECT_TRUE(kvn::CacheLogos::lit_image(chemin).isNull());
    // Cut after its end chunk, the same file is a sound picture.
    const QByteArray bon = kvn::test::lit_octets(chemin).left(0x7C);
    ecrit_octets(fichier(QStringLiteral("bon.png")), bon + QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    EXPECT_TRUE(kvn::duplication::charge_image(fichier(QStringLiteral("bon.png"))).ok());
}

namespace {
// A JPEG with an EXIF block carrying a thumbnail (a JPEG of its own, with its own end
// marker) before the main picture, as cameras write them.
QByteArray jpeg_avec_vignette(const QImage& image, int qualite = 90, bool progressif = false)
{
    auto code = [](const QImage& im, int q, bool p) {
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        QImageWriter w(&tampon, "jpg");
        w.setQuality(q);
        w.setProgressiveScanWrite(p);
        EXPECT_TRUE(w.write(im));
        return b;
    };
    const QByteArray vignette = code(image.scaled(160, 120), 80, false);
    QByteArray exif = QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\0\0\0\0\0", 20) + vignette;
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char((exif.size() + 2) >> 8) + char((exif.size() + 2) & 0xFF) + exif;
    QByteArray principale = code(image, qualite, progressif);
    return principale.left(2) + app1 + principale.mid(2);
}
} // namespace

TEST_F(Lecteurs, JpegCoupeMalgreLaFinDeSaVignette)
{
    // Cut within a few kilobytes after the thumbnail, the file still ends near an end marker,
    // the thumbnail's: the decoder would give a mostly grey 1600 × 1200 picture.
    QImage gris(1600, 1200, QImage::Format_RGB32);
    gris.fill(QColor(170, 170, 170));
    for (int i = 0; i < 40; ++i)
        gris.setPixel(40 * i, 30 * i, qRgb(20, 20, 20));
    for (bool progressif : {false, true}) {
        SCOPED_TRACE(progressif ? "progressif" : "séquentiel");
        const QByteArray entier = jpeg_avec_vignette(gris, 90, progressif);
        const qsizetype fin_vignette = entier.indexOf("\xFF\xD9");
        ASSERT_GT(fin_vignette, 0);
        ASSERT_GT(entier.size() - fin_vignette, 8000);
        ASSERT_TRUE(kvn::jpeg_complet(QByteArrayView(entier)));
        const QString chemin = fichier(QStringLiteral("photo.jpg"));
        ecrit_octets(chemin, entier + QByteArray(64, '\0'));   // padding after the end is fine
        EXPECT_TRUE(kvn::duplication::charge_image(chemin).ok());
        EXPECT_FALSE(kvn::CacheLogos::lit_image(chemin).isNull());
        for (qsizetype garde : {entier.size() - 2, entier.size() - 40, (fin_vignette + entier.size()) / 2,
                                fin_vignette + 4000, fin_vignette + 600, fin_vignette + 2, fin_vignette - 100, qsizetype(30)}) {
            SCOPED_TRACE(garde);
            ecrit_octets(chemin, entier.left(garde));
            EXPECT_FALSE(kvn::jpeg_complet(QByteArrayView(entier).first(garde)));
            const kvn::duplication::ImageChargee r = kvn::duplication::charge_image(chemin);
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.erreur.contains(QStringLiteral("incomplète"))) << r.erreur.toStdString();
            EXPECT_TRUE(kvn::CacheLogos::lit_image(chemin).isNull());
        }
    }
}

TEST_F(Lecteurs, ImageTransparenteRendueOpaqueSurPlace)
{
    // Laid on white in place, whatever the kind of transparency.
    const std::pair<QImage::Format, const char*> formats[] = {
        {QImage::Format_ARGB32, "ARGB32"}, {QImage::Format_ARGB32_Premultiplied, "prémultiplié"}};
    for (const auto& [format, nom] : formats) {
        QImage im(3, 1, QImage::Format_ARGB32);
        im.setPixel(0, 0, qRgba(200, 100, 0, 255));
        im.setPixel(1, 0, qRgba(0, 0, 0, 0));
        im.setPixel(2, 0, qRgba(0, 0, 255, 128));
        im.convertTo(format);
        const uchar* avant = im.constBits();
        kvn::duplication::rend_opaque(im);
        EXPECT_EQ(im.format(), QImage::Format_RGB32) << nom;
        EXPECT_EQ(im.constBits(), avant) << nom << " : une seconde image a été faite";
        EXPECT_EQ(im.pixel(0, 0), qRgb(200, 100, 0)) << nom;
        EXPECT_EQ(im.pixel(1, 0), qRgb(255, 255, 255)) << nom;
        const QRgb mi = im.pixel(2, 0);
        EXPECT_NEAR(qRed(mi), 127, 1) << nom;
        EXPECT_NEAR(qBlue(mi), 255, 1) << nom;
    }
    // A large transparent PNG opens with no second picture beside the first: the peak stays
    // within 1.1 times the decoded picture.
    QImage grande(4000, 3000, QImage::Format_ARGB32);
    for (int y = 0; y < grande.height(); ++y) {
        auto* l = reinterpret_cast<QRgb*>(grande.scanLine(y));
        for (int x = 0; x < grande.width(); ++x)
            l[x] = qRgba(x & 0xFF, y & 0xFF, 90, (x / 64 + y / 64) % 2 ? 255 : 40);
    }
    const QString chemin = fichier(QStringLiteral("calque.png"));
    {
        QImageWriter w(chemin, "png");
        w.setCompression(1);
        ASSERT_TRUE(w.write(grande));
    }
    grande = QImage();
    kvn::duplication::ImageChargee r;
    const double pic = pic_mo([&] { r = kvn::duplication::charge_image(chemin); });
    ASSERT_TRUE(r.ok()) << r.erreur.toStdString();
    EXPECT_EQ(r.image.format(), QImage::Format_RGB32);
    const double image_mo = double(r.image.sizeInBytes()) / (1024 * 1024);
    if (pic >= 0) {
        EXPECT_LT(pic, 1.1 * image_mo) << "pic " << pic << " Mo pour une image de " << image_mo << " Mo";
    }
}

// ---- pipes and devices -------------------------------------------------------------------------
// A named pipe would keep an open waiting for a writer, /dev/zero a read going forever:
// every reader takes them as missing files, and no save replaces them.
TEST_F(Lecteurs, TubesEtPeripheriquesCommeFichiersAbsents)
{
    const QString tube = fichier(QStringLiteral("tube"));
    ASSERT_EQ(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString zero = fichier(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    QDir().mkpath(kvn::dossier_theme(QStringLiteral("t")));
    for (const QString& chemin : {tube, zero}) {
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_EQ(kvn::lit_ini(chemin, QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_FALSE(kvn::ecrit_ini(chemin, QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("x")));
        kvn::DocumentTete doc;
        EXPECT_FALSE(kvn::load_tete(doc, chemin).lu);
        kvn::duplication::document_duplication trace;
        EXPECT_FALSE(kvn::duplication::loadspec(trace, chemin).lu);
        EXPECT_FALSE(kvn::duplication::savespec(trace, chemin));
        EXPECT_TRUE(tamblet::Disposition::charge(chemin).controles().isEmpty());
        EXPECT_FALSE(kvn::lit_touche(chemin).has_value());
        const QString thm = kvn::dossier_theme(QStringLiteral("t")) + QStringLiteral("/t.thm");
        QFile::remove(thm);
        ASSERT_TRUE(QFile::link(chemin, thm));
        EXPECT_TRUE(kvn::lit_table_sons(QStringLiteral("t"))[0].isEmpty());
    }
    EXPECT_FALSE(QFileInfo(tube).isFile());   // still the pipe
    EXPECT_TRUE(QFileInfo(zero).isSymLink());
}

} // namespace

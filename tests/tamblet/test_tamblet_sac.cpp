// The raised button's property bag and a window's stored layout: names without regard to
// case, defaults not written, Enabled read as false when missing, text round trip, bad input.
#include "outils_test.h"
#include "outils_tamblet.h"
#include "tamblet/sac_proprietes.h"
#include <QFile>
#include <gtest/gtest.h>

using kvn::test::nouveau_bouton;
using tamblet::Disposition;
using tamblet::SacProprietes;
using tamblet::Tamblet;

namespace {

// Creates an unnamed button and loads the bag found under nom in the parsed text; the button takes
// the section's name from the bag.
Tamblet* charge(QWidget* parent, const QByteArray& texte, const QString& nom = QStringLiteral("okbutton"))
{
    Tamblet* b = nouveau_bouton(parent);
    if (b)
        b->charge_proprietes(Disposition::depuis_octets(texte).sac(nom));
    return b;
}

TEST(SacTamblet, EnabledAbsentOuPresent)
{
    struct Cas { const char* texte; bool actif; };
    // Enabled is true only for "True" and -1 in any case of the key; a missing key, 0, any other
    // word and an empty file all load the button disabled.
    const Cas cas[] = {
        {"[okbutton]\r\ncaption=Valider\r\n", false},
        {"[okbutton]\r\nenabled=True\r\ncaption=Valider\r\n", true},
        {"[okbutton]\r\nENABLED=-1\r\n", true},
        {"[okbutton]\r\nEnabled=0\r\n", false},
        {"[okbutton]\r\nEnabled=Faux\r\n", false},
        {"[okbutton]\r\nEnabled=n'importe quoi\r\n", false},
        {"", false},
    };
    QWidget parent;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        Tamblet* b = charge(&parent, c.texte);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Enabled(), c.actif);
        // The picture area follows the button's enabled state.
        EXPECT_EQ(b->Pic()->isEnabled(), c.actif);
    }
}

TEST(SacTamblet, NomsSansEgardALaCasse)
{
    QWidget parent;
    // Section and key names are matched without regard to case; the button keeps the section name
    // as written, "OKBUTTON".
    Tamblet* b = charge(&parent, "[OKBUTTON]\r\nCAPTION=Valider\r\nbackcolor=255\r\nStatebutton=True\r\n"
                                 "vAlUe=True\r\nbevelpourcent=35\r\nforecolor=&H00FF0000&\r\nborderstyle=1\r\n");
    EXPECT_EQ(b->objectName(), QStringLiteral("OKBUTTON"));
    EXPECT_EQ(b->Caption(), QStringLiteral("Valider"));
    EXPECT_EQ(b->BackColor(), 255);
    EXPECT_EQ(b->ForeColor(), 0xFF0000);
    EXPECT_TRUE(b->StateButton());
    // Value loads as true because StateButton is true in the same bag.
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(b->BorderStyle(), 1);
    b->setModeConception(true);
    EXPECT_EQ(b->BevelPourcent(), 35);
}

TEST(SacTamblet, LesValeursParDefautNeSontPasEcrites)
{
    QWidget parent;
    Tamblet* b = nouveau_bouton(&parent, QStringLiteral("okbutton"));
    SacProprietes sac = b->sauve_proprietes();
    EXPECT_EQ(sac.nom_controle(), QStringLiteral("okbutton"));
    // Enabled is always written: a bag without it would load the button disabled.
    EXPECT_EQ(sac.proprietes(), QStringList{"Enabled"});
    EXPECT_EQ(sac.en_texte(), QStringLiteral("[okbutton]\r\nEnabled=True\r\n"));

    b->setCaption(QStringLiteral("Valider"));
    b->setStateButton(true);
    b->setValue(true);
    b->setBevelPourcent(35);
    b->setBackColor(255);
    b->setForeColor(0xFF0000);
    b->setBorderStyle(1);
    QFont f = parent.font();
    f.setFamily(QStringLiteral("Liberation Serif"));
    f.setPointSizeF(10.5);
    f.setItalic(true);
    b->setFont(f);
    b->setEnabled(false);
    sac = b->sauve_proprietes();
    // Properties are written in a fixed order, not in the order they were set.
    EXPECT_EQ(sac.proprietes(), (QStringList{"Enabled", "StateButton", "Value", "BevelPourcent", "BackColor",
                                             "ForeColor", "Font", "BorderStyle", "caption"}));
    EXPECT_EQ(sac.lit(QStringLiteral("enabled")), QStringLiteral("False"));
    EXPECT_EQ(sac.lit(QStringLiteral("BackColor")), QStringLiteral("255"));
    // Colours are written in decimal: 0xFF0000 gives 16711680.
    EXPECT_EQ(sac.lit(QStringLiteral("ForeColor")), QStringLiteral("16711680"));
    // The point size 10.5 is written with a decimal comma.
    EXPECT_EQ(sac.lit(QStringLiteral("Font")), QStringLiteral("Liberation Serif;10,5;0;1;0;0"));

    // Back to the defaults: nothing but Enabled again.
    b->setCaption(QStringLiteral("Bouton"));
    b->setStateButton(false);
    b->setValue(false);
    b->setBevelPourcent(20);
    b->setBackColor(0xC0C0C0);
    b->setForeColor(0);
    b->setBorderStyle(0);
    b->setFont(QFont());
    b->setEnabled(true);
    // Properties set back to their default values are dropped from the bag again, leaving only
    // Enabled.
    EXPECT_EQ(b->sauve_proprietes().proprietes(), QStringList{"Enabled"});
}

TEST(SacTamblet, UneDispositionStockeeFaitLAllerRetour)
{
    kvn::test::DossierAppliTemporaire dossier;
    QWidget avant;
    Tamblet* ok = nouveau_bouton(&avant, QStringLiteral("okbutton"));
    // The caption has leading and trailing spaces, quotes, a newline and backslashes, and must
    // survive the file round trip unchanged.
    ok->setCaption(QStringLiteral("  Valider \"tout\"\nmaintenant\\ C:\\nid "));
    ok->setStateButton(true);
    ok->setValue(true);
    ok->setBevelPourcent(0);
    ok->setBackColor(0x1E140A);
    ok->setForeColor(0x0000C8);
    ok->setBorderStyle(1);
    QFont f = avant.font();
    f.setBold(true);
    f.setPointSizeF(11.25);
    ok->setFont(f);
    ok->setDefault(true);
    Tamblet* annule = nouveau_bouton(&avant, QStringLiteral("cancelbutton"));
    annule->setCaption(QStringLiteral("Abandonner"));
    annule->setCancel(true);
    Tamblet* inactif = nouveau_bouton(&avant, QStringLiteral("cmdinactif"));
    inactif->setEnabled(false);

    Disposition d;
    for (Tamblet* t : {ok, annule, inactif})
        EXPECT_TRUE(d.range(t->sauve_proprietes()));
    const QString chemin = dossier.fichier(QStringLiteral("disposition.ini"));
    QString erreur;
    // On failure, sauve fills erreur, which is printed.
    ASSERT_TRUE(d.sauve(chemin, &erreur)) << erreur.toStdString();

    const Disposition relue = Disposition::charge(chemin);
    // The controls come back in the order they were stored.
    EXPECT_EQ(relue.controles(), (QStringList{"okbutton", "cancelbutton", "cmdinactif"}));
    QWidget apres;
    for (Tamblet* t : {ok, annule, inactif}) {
        SCOPED_TRACE(t->objectName().toStdString());
        Tamblet* copie = nouveau_bouton(&apres);
        copie->charge_proprietes(relue.sac(t->objectName()));
        EXPECT_EQ(copie->objectName(), t->objectName());
        EXPECT_EQ(copie->Caption(), t->Caption());
        EXPECT_EQ(copie->Enabled(), t->Enabled());
        EXPECT_EQ(copie->StateButton(), t->StateButton());
        EXPECT_EQ(copie->Value(), t->Value());
        EXPECT_EQ(copie->BackColor(), t->BackColor());
        EXPECT_EQ(copie->ForeColor(), t->ForeColor());
        EXPECT_EQ(copie->BorderStyle(), t->BorderStyle());
        EXPECT_EQ(copie->Font(), t->Font());
        EXPECT_EQ(copie->Default(), t->Default());
        EXPECT_EQ(copie->Cancel(), t->Cancel());
        copie->setModeConception(true);
        t->setModeConception(true);
        EXPECT_EQ(copie->BevelPourcent(), t->BevelPourcent());
        // Saving the copy gives the same text as saving the original.
        EXPECT_EQ(copie->sauve_proprietes().en_texte(), t->sauve_proprietes().en_texte());
    }
}

TEST(SacTamblet, UnBoutonNormalNeSeChargePasEnfonce)
{
    QWidget parent;
    // Value=True is ignored for a normal button, which never loads pressed.
    Tamblet* b = charge(&parent, "[okbutton]\r\nEnabled=True\r\nValue=True\r\n");
    EXPECT_FALSE(b->Value());
}

TEST(SacTamblet, ChargerNeRapporteRienEtRendLaPoliceDuConteneur)
{
    QWidget parent;
    Tamblet* b = nouveau_bouton(&parent, QStringLiteral("okbutton"));
    QFont f = parent.font();
    f.setBold(true);
    b->setFont(f);
    int rapports = 0;
    // Loading raises no PropertyChanged, and the bold font set before loading is replaced by the
    // container's font although the bag holds no Font.
    QObject::connect(b, &Tamblet::PropertyChanged, b, [&] { ++rapports; });
    b->charge_proprietes(Disposition::depuis_octets("[okbutton]\r\nEnabled=False\r\ncaption=Valider\r\n").sac(
        QStringLiteral("okbutton")));
    EXPECT_EQ(rapports, 0);
    EXPECT_EQ(b->Font(), parent.font());
}

TEST(SacTamblet, EntreesAbimeesOuEtrangeres)
{
    struct Cas { const char* nom; QByteArray texte; };
    // Unreadable numbers, out-of-range values, an empty font, malformed lines and arbitrary bytes
    // all leave each property at its default, and Enabled=True is still read.
    const Cas cas[] = {
        {"nombres illisibles", "[okbutton]\nEnabled=True\nBevelPourcent=abc\nBackColor=vert\nBorderStyle=x\n"},
        {"hors limites", "[okbutton]\nEnabled=True\nBevelPourcent=999\nBackColor=-5\nForeColor=99999999\n"
                         "BorderStyle=7\n"},
        {"police vide", "[okbutton]\nEnabled=True\nFont=;;;\n"},
        {"lignes étrangères", "clé avant section=1\n[okbutton\nEnabled=True\n=sans clé\nsans égal\n; note\n"},
        {"octets quelconques", QByteArray("[okbutton]\nEnabled=True\n\x00\xff\xfe[\x01]=\x02\n", 33)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget parent;
        Tamblet* b = charge(&parent, c.texte);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->Enabled());
        b->setModeConception(true);
        EXPECT_EQ(b->BevelPourcent(), 20);
        EXPECT_EQ(b->BackColor(), 12632256);
        EXPECT_EQ(b->ForeColor(), 0);
        EXPECT_EQ(b->BorderStyle(), 0);
        EXPECT_EQ(b->Caption(), QStringLiteral("Bouton"));
        EXPECT_EQ(b->Font(), parent.font());
    }
}

TEST(SacTamblet, FichiersAbsentsTropGrosOuNomsImpossibles)
{
    kvn::test::DossierAppliTemporaire dossier;
    // A missing file and a 20 MiB file both load as an empty layout.
    EXPECT_TRUE(Disposition::charge(dossier.fichier(QStringLiteral("absent.ini"))).controles().isEmpty());
    const QString gros = dossier.fichier(QStringLiteral("gros.ini"));
    {
        QFile f(gros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[okbutton]\r\nEnabled=True\r\n");
        ASSERT_TRUE(f.resize(20ll * 1024 * 1024));
    }
    EXPECT_TRUE(Disposition::charge(gros).controles().isEmpty());

    Disposition d;
    // A section name that is empty or holds ']' or a newline is refused.
    EXPECT_FALSE(d.range(SacProprietes(QString())));
    EXPECT_FALSE(d.range(SacProprietes(QStringLiteral("a]b"))));
    EXPECT_FALSE(d.range(SacProprietes(QStringLiteral("a\nb"))));
    SacProprietes sac(QStringLiteral("okbutton"));
    // A key holding '=' or a newline is refused.
    EXPECT_FALSE(sac.ecrit(QStringLiteral("a=b"), QStringLiteral("1")));
    EXPECT_FALSE(sac.ecrit(QStringLiteral("a\nb"), QStringLiteral("1")));
    EXPECT_TRUE(sac.ecrit(QStringLiteral("caption"), QStringLiteral("x")));
    // Writing the same key in another case replaces the value and keeps the new spelling, so the
    // bag holds one key, "CAPTION".
    EXPECT_TRUE(sac.ecrit(QStringLiteral("CAPTION"), QStringLiteral("y")));
    EXPECT_EQ(sac.proprietes(), QStringList{"CAPTION"});
    EXPECT_TRUE(d.range(sac));
    EXPECT_EQ(d.en_texte(), QStringLiteral("[okbutton]\r\nCAPTION=y\r\n"));
}

TEST(SacTamblet, RangerRemplaceLaSectionDuControle)
{
    Disposition d = Disposition::depuis_texte(QStringLiteral(
        "[okbutton]\r\nEnabled=True\r\ncaption=Valider\r\n\r\n[cancelbutton]\r\nEnabled=True\r\n"));
    // Storing a bag under a name already present replaces that whole section, caption included,
    // keeps its place in the list and takes the new spelling.
    SacProprietes nouveau(QStringLiteral("OKBUTTON"));
    nouveau.ecrit(QStringLiteral("Enabled"), QStringLiteral("False"));
    EXPECT_TRUE(d.range(nouveau));
    EXPECT_EQ(d.controles(), (QStringList{"OKBUTTON", "cancelbutton"}));
    EXPECT_FALSE(d.sac(QStringLiteral("okbutton")).contient(QStringLiteral("caption")));
    // Asking for a missing control gives an empty bag carrying the requested name.
    EXPECT_EQ(d.sac(QStringLiteral("absent")).nom_controle(), QStringLiteral("absent"));
    EXPECT_TRUE(d.sac(QStringLiteral("absent")).est_vide());
}

TEST(SacTamblet, TexteEnWindows1252)
{
    Disposition d;
    SacProprietes sac(QStringLiteral("okbutton"));
    sac.ecrit(QStringLiteral("caption"), QStringLiteral("Éditer €"));
    d.range(sac);
    // Each character is stored as a single byte of the Windows-1252 code page, and reading the
    // bytes back gives the same text.
    EXPECT_EQ(d.octets(), QByteArray("[okbutton]\r\ncaption=\xc9" "diter \x80\r\n"));
    EXPECT_EQ(Disposition::depuis_octets(d.octets()).sac(QStringLiteral("okbutton")).lit(QStringLiteral("caption")),
              QStringLiteral("Éditer €"));
}

} // namespace

// A layout is read by the program's INI reader: of two sections or two keys of the same name
// (whatever their case) the first is read, and values keep their quotes and escapes.
TEST(SacTamblet, LaPremiereSectionEtLaPremiereCleSontLues)
{
    struct Cas { const char* nom; QByteArray texte; QStringList controles; const char* caption; const char* tag; };
    const Cas cas[] = {
        {"section répétée", "[okbutton]\nCaption=A\n[OKBUTTON]\nCaption=B\nTag=t\n", {"okbutton"}, "A", ""},
        {"clé répétée", "[okbutton]\r\ncaption=A\r\nCAPTION=B\r\nTag=t\r\n", {"okbutton"}, "A", "t"},
        {"guillemets et échappements", "[okbutton]\nCaption=\"  a\\nb  \"\nTag='\"x\"'\n", {"okbutton"}, "  a\nb  ", "\"x\""},
        {"nom de section impossible puis valable", "[ok]b]\nCaption=X\n[cancel]\nCaption=Y\n[okbutton]\nCaption=Z\n",
         {"ok", "cancel", "okbutton"}, "Z", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case must hold both when read and after writing and reading back.
        const Disposition d = Disposition::depuis_octets(c.texte);
        EXPECT_EQ(d.controles(), c.controles);
        const SacProprietes sac = d.sac(QStringLiteral("okbutton"));
        EXPECT_EQ(sac.lit(QStringLiteral("Caption")), QString::fromUtf8(c.caption));
        EXPECT_EQ(sac.lit(QStringLiteral("Tag")), QString::fromUtf8(c.tag));
        // Written and read back: the same values.
        EXPECT_EQ(Disposition::depuis_octets(d.octets()).sac(QStringLiteral("okbutton")).lit(QStringLiteral("Caption")),
                  QString::fromUtf8(c.caption));
    }
}

// What leaves the headstock window besides its file, driven on the real buttons: the vector
// export and the print button's menu (the PDF export draws the page of the direct print).
#include "dialogues_test.h"
#include "dossiers.h"
#include "frmtete2.h"
#include "impression_fenetre.h"
#include "imprimante.h"
#include "lecture_dxf.h"
#include "outils_test.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

using namespace kvn;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

struct Fenetre {
    test::DossierAppliTemporaire tmp;
    test::DialoguesTest d;
    std::unique_ptr<frmtete2> f;

    Fenetre()
    {
        QDir().mkpath(dossier_datas());
        f = std::make_unique<frmtete2>();
        f->resize(1180, 760);
        f->show();
        QApplication::processEvents();
        clic("cmdnouveau");   // the six machines
        f->document().ajoute_objet(type_trait, Q("X=-20;Y=-100;X1=20;Y1=-120;Couleur=255"));
        f->Redessiner();
    }
    QPushButton* bouton(const char* nom) const { return f->findChild<QPushButton*>(QString::fromLatin1(nom)); }
    void clic(const char* nom)
    {
        QPushButton* b = bouton(nom);
        ASSERT_NE(b, nullptr) << nom;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

QByteArray lance(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

int pages_pdf(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(Q("Pages: +(\\d+)")).match(QString::fromLatin1(lance(Q("pdfinfo"), {pdf})));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage page_pdf(const QString& pdf, const QString& base)
{
    lance(Q("pdftoppm"), {Q("-r"), Q("50"), Q("-png"), Q("-singlefile"), pdf, base});
    return QImage(base + Q(".png"));
}
} // namespace

TEST(SortiesTete, BoutonExporterEcritSvgEtDxf)
{
    Fenetre e;
    // What the file dialog was asked for last: the name and the file type proposed.
    auto propose = [&] { return e.d.derniere(test::DialoguesTest::Sorte::Fichier)->fichier.nom_propose; };
    auto filtre_recu = [&] { return e.d.derniere(test::DialoguesTest::Sorte::Fichier)->fichier.filtre; };

    // A name without extension and the DXF type: a .dxf file.
    QString reponse = e.tmp.fichier(Q("tete"));
    e.d.fichiers.push_back(reponse);
    e.d.filtres.push_back(Q("Dessin DXF (*.dxf)"));
    e.clic("cmdexporter");
    EXPECT_EQ(propose(), Q("tete.svg"));
    EXPECT_EQ(filtre_recu(), Q("Dessin SVG (*.svg)"));
    const test::FichierDxf dxf = test::lit_dxf(test::lit_octets(reponse + Q(".dxf")));
    ASSERT_TRUE(dxf.valide);
    int cercles = 0, lignes = 0;
    for (const test::EntiteDxf& x : dxf.entites) {
        cercles += x.sorte == Q("CIRCLE") && x.calque() == Q("MECANIQUES");
        if (x.sorte == Q("LINE") && x.calque() == Q("LIGNES")) {
            ++lignes;
            EXPECT_NEAR(x.nombre(20), 100, 0.001);   // y turned up
        }
    }
    EXPECT_EQ(cercles, 6);
    EXPECT_EQ(lignes, 1);
    EXPECT_TRUE(e.d.messages().isEmpty());

    // The next proposal follows the type chosen last; the extension typed wins over the type.
    reponse = e.tmp.fichier(Q("tete.svg"));
    e.d.fichiers.push_back(reponse);
    e.d.filtres.push_back(Q("Dessin DXF (*.dxf)"));
    e.clic("cmdexporter");
    EXPECT_EQ(propose(), Q("tete.dxf"));
    EXPECT_EQ(filtre_recu(), Q("Dessin DXF (*.dxf)"));
    QXmlStreamReader x(test::lit_octets(reponse));
    int groupes = 0;
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == Q("g"))
            ++groupes;
    EXPECT_FALSE(x.hasError());
    EXPECT_GE(groupes, 5);

    // Cancelled: nothing written. A folder that does not exist: told in French, no file.
    e.d.fichiers.push_back(QString());
    e.clic("cmdexporter");
    EXPECT_TRUE(e.d.messages().isEmpty());
    reponse = e.tmp.fichier(Q("absent/tete.svg"));
    e.d.fichiers.push_back(reponse);
    e.clic("cmdexporter");
    ASSERT_EQ(e.d.messages().size(), 1);
    EXPECT_TRUE(e.d.messages()[0].startsWith(Q("Le dessin n'a pas été exporté"))) << e.d.messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(reponse));
}

TEST(SortiesTete, MenuExporterEnPdfDonneLaPageDeLImpression)
{
    if (!test::outil_present(Q("pdfinfo")) || !test::outil_present(Q("pdftoppm")))
        GTEST_SKIP() << "poppler-utils absent";
    Fenetre e;
    const DestinationImpression avant = destination_impression();
    destination_impression().marges_pdf_mm = QMarginsF(10, 10, 10, 10);

    // The plain click prints directly, as before.
    const QString direct = e.tmp.fichier(Q("direct.pdf"));
    destination_impression().pdf_force = direct;
    e.clic("cmdimprime");
    destination_impression().pdf_force.clear();
    ASSERT_TRUE(QFile::exists(direct));

    // The right click offers the three outputs; "Exporter en PDF" asks for a file.
    const QString exporte = e.tmp.fichier(Q("menu.pdf"));
    fixe_choix_fichier_pdf([&](QWidget*, const QString&) { return exporte; });
    const RepereTete ecran = e.f->rendu().repere();
    const std::vector<ObjetTete> objets_avant = e.f->document().objets;
    QPushButton* imprimer = e.bouton("cmdimprime");
    QStringList textes;
    bool menu_vu = false;
    // The menu runs its own loop: it is answered from there (a timer owned here, so that it
    // cannot outlive the test).
    QTimer reponse;
    reponse.setSingleShot(true);
    QObject::connect(&reponse, &QTimer::timeout, [&] {
        auto* menu = imprimer->findChild<QMenu*>(Q("menu_impression"));
        if (!menu)
            return;
        menu_vu = true;
        for (QAction* a : menu->actions())
            textes << a->text();
        menu->actions().at(2)->trigger();
        menu->close();
    });
    reponse.start(0);
    QContextMenuEvent clic_droit(QContextMenuEvent::Mouse, QPoint(5, 5), imprimer->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(imprimer, &clic_droit);
    fixe_choix_fichier_pdf([](QWidget*, const QString&) { return QString(); });
    ASSERT_TRUE(menu_vu);
    EXPECT_EQ(textes, QStringList({Q("Imprimer"), Q("Aperçu avant impression"), Q("Exporter en PDF")}));
    ASSERT_TRUE(QFile::exists(exporte));
    EXPECT_TRUE(e.d.messages().isEmpty());
    // The screen keeps its origin and scale.
    EXPECT_EQ(e.f->rendu().repere().echelle, ecran.echelle);
    EXPECT_EQ(e.f->rendu().repere().oy, ecran.oy);
    EXPECT_EQ(e.f->document().objets, objets_avant);

    // Same page count, same page.
    EXPECT_EQ(pages_pdf(direct), 1);
    EXPECT_EQ(pages_pdf(exporte), pages_pdf(direct));
    const QImage a = page_pdf(direct, e.tmp.fichier(Q("a"))), b = page_pdf(exporte, e.tmp.fichier(Q("b")));
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    int encre = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            encre += qGray(a.pixel(x, y)) < 200;
    EXPECT_GT(encre, 100);   // the headstock is on the page
    destination_impression() = avant;
}

// What the print job says (here: a folder that takes no PDF) is a message of the headstock
// window, not of the main screen.
TEST(SortiesTete, MessageDImpressionEnfantDeLaFenetre)
{
    Fenetre e;
    test::DialoguesTest& dialogues = e.d;   // the window's questions, and the print job's
    dialogues.tolerant = true;
    destination_impression().pdf_force = Q("/proc/tete.pdf");
    e.clic("cmdimprime");
    destination_impression().pdf_force.clear();
    bool vu = false;
    for (const auto& p : dialogues.posees)
        if (p.texte.contains(Q("/proc"))) {
            vu = true;
            EXPECT_EQ(p.parent, e.f.get());
        }
    EXPECT_TRUE(vu) << dialogues.messages().join(u'\n').toStdString();
}

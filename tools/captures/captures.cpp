// kvn_captures <dossier>: walks through a luthier's tasks in the real program windows and
// writes the pictures of the user's guide (docs/images/). The program runs on a throw-away
// application folder (settings, data, printing to PDF there), so it touches no real file.
#include "Corrections.h"
#include "Ecranpal.h"
#include "Form1.h"
#include "VueDuplication.h"
#include "calcarc.h"
#include "captures_attendues.h"
#include "defonceuse.h"
#include "dialogues.h"
#include "dossiers.h"
#include "frm_positfrettes.h"
#include "frmtete2.h"
#include "impechelleun.h"
#include "imprimante.h"
#include "imprimeunepage.h"
#include "liaison_duplication.h"
#include "outils_capture.h"
#include "outils_programme.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace kvn;
using namespace kvn::captures;

namespace {

// Longest time the whole walk may take before the program gives up (a dialog that never
// closed would otherwise keep it waiting).
constexpr int k_delai_maxi_ms = 150000;

QStringList g_echecs;

void echec(const QString& texte)
{
    g_echecs << texte;
    std::fprintf(stderr, "kvn_captures : %s\n", qPrintable(texte));
}

template <class T>
T* trouve(QObject* parent, const char* nom = nullptr)
{
    T* t = nom ? parent->findChild<T*>(QString::fromLatin1(nom)) : parent->findChild<T*>();
    if (!t)
        echec(QStringLiteral("élément introuvable : %1").arg(nom ? QString::fromLatin1(nom)
                                                                 : QString::fromLatin1(T::staticMetaObject.className())));
    return t;
}

bool menu(Ecranpal& ecran, const char* nom)
{
    auto* a = trouve<QAction>(&ecran, nom);
    if (!a)
        return false;
    if (!a->isEnabled()) {
        echec(QStringLiteral("menu inactif : %1").arg(QString::fromLatin1(nom)));
        return false;
    }
    a->trigger();
    attend(200);
    return true;
}

// Types a value into a field as the user does: the field takes the focus, then its text.
void tape(QLineEdit* champ, const QString& texte)
{
    if (!champ)
        return;
    champ->setFocus(Qt::OtherFocusReason);
    champ->setText(texte);
    attend(30);
}

void copie_dossier(const QString& source, const QString& cible)
{
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = cible + f.mid(source.size());
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QFile::copy(f, dest);
    }
}

// ---- the main screen -----------------------------------------------------------------------

void ecran_principal(Ecranpal& ecran)
{
    auto* conception = trouve<QMenu>(&ecran, "men_conception");
    if (!conception)
        return;
    const QRect r = ecran.menuBar()->actionGeometry(conception->menuAction());
    const QPoint sous_menu = ecran.menuBar()->mapTo(&ecran, r.bottomLeft());
    const bool vu = sur_menu(
        [&](QWidget* m) { enregistre(superpose(image_de(&ecran), image_de(m), sous_menu), QStringLiteral("ecran_principal.png")); },
        [&] { conception->exec(ecran.mapToGlobal(sous_menu)); });
    if (!vu)
        echec(QStringLiteral("le menu « Conception » ne s'est pas ouvert"));
}

// ---- the neck calculator ---------------------------------------------------------------------

void calcul_manche(Ecranpal& ecran)
{
    if (!menu(ecran, "men_calcmanches"))
        return;
    auto* f = trouve<frm_positfrettes>(&ecran);
    if (!f)
        return;
    f->resize(1270, 800);
    f->move(0, 0);
    montre(f);
    tape(f->champ(QStringLiteral("txtdiapason")), QStringLiteral("650"));
    tape(f->champ(QStringLiteral("txtnbcordes")), QStringLiteral("6"));
    // The inches field is narrow: show the start of its number, as a click and Home do.
    if (QLineEdit* pouces = f->champ(QStringLiteral("txtdiapasonpouces")))
        pouces->home(false);
    // A click on the drawing brings it up to date.
    if (auto* dessin = trouve<ZoneDessin>(f, "Picture1")) {
        const QPoint c = dessin->rect().center();
        presse(dessin, c);
        relache(dessin, c);
    }
    attend(100);
    enregistre(image_de(f), QStringLiteral("manche.png"));

    f->bascule_schema();
    attend(200);
    if (QWidget* s = f->fenetre_schema()) {
        enregistre(image_de(s), QStringLiteral("manche_schema.png"));
        s->close();
    } else {
        echec(QStringLiteral("la fenêtre « Schéma » ne s'est pas ouverte"));
    }

    if (!sur_modal([&](QWidget* d) { enregistre(image_de(d), QStringLiteral("manche_coupes.png")); },
                   [&] { f->imprime_coupes(); }))
        echec(QStringLiteral("la sélection des coupes ne s'est pas ouverte"));
    f->close();
    attend(100);
}

// ---- the headstock designer ------------------------------------------------------------------

// The headstock designer's questions: its save dialog answered with a file of the data
// folder, everything else asked as the platform asks it.
class DialoguesTete final : public Dialogues {
public:
    void message(QWidget* p, const QString& t, const QString& x, Gravite g) override { dialogues_systeme().message(p, t, x, g); }
    bool question(QWidget* p, const QString& t, const QString& x) override { return dialogues_systeme().question(p, t, x); }
    ChoixModifications modifications(QWidget* p, const QString& t, const QString& x) override
    {
        return dialogues_systeme().modifications(p, t, x);
    }
    QString fichier(QWidget* p, DemandeFichier& d) override
    {
        return d.enregistrer && d.suffixe == QStringLiteral("tte") ? dossier_datas() + QStringLiteral("/exemple.tte")
                                                                  : dialogues_systeme().fichier(p, d);
    }
    std::optional<QString> texte(QWidget* p, const QString& t, const QString& i, const QString& d) override
    {
        return dialogues_systeme().texte(p, t, i, d);
    }
    std::optional<QColor> couleur(QWidget* p, const QColor& c, const QString& t) override
    {
        return dialogues_systeme().couleur(p, c, t);
    }
};

void dessin_tete(Ecranpal& ecran)
{
    static DialoguesTete reponses;   // the window keeps them as long as it lives
    const PoseDialogues pose(reponses);
    if (!menu(ecran, "men_tete"))
        return;
    auto* t = trouve<frmtete2>(&ecran);
    if (!t)
        return;
    t->resize(1180, 760);
    t->move(0, 0);
    montre(t);
    auto clic = [&](const char* nom) {
        if (auto* b = trouve<QPushButton>(t, nom)) {
            b->click();
            attend(60);
        }
    };
    clic("cmdnouveau");
    if (auto* cordes = trouve<QLineEdit>(t, "txtnbcordes")) {
        tape(cordes, QStringLiteral("6"));
        t->valide_nbcordes();
    }
    // Each added object is the selected one: its place is set as a drag of its points
    // would set it, the rest with the property panel.
    DocumentTete& doc = t->document();
    auto place = [&](int k, std::initializer_list<std::pair<const char*, double>> points) {
        for (const auto& [cle, valeur] : points)
            doc.fixe_carac(k, QString::fromLatin1(cle), texte_nombre(valeur));
    };
    auto curseur = [&](const char* nom, int valeur) {
        if (auto* c = trouve<QSlider>(t, nom))
            c->setValue(valeur);
    };
    clic("cmdtrait");   // one side of the headstock, mirrored for the other
    place(t->objet_selectionne(), {{"X", -23}, {"Y", 0}, {"X1", -31}, {"Y1", -100}});
    if (auto* symetrie = trouve<QCheckBox>(t, "Check1"))
        symetrie->setChecked(true);
    curseur("Slider4", 3);
    clic("Command2");   // "Cercle": the rounded top, its upper half
    place(t->objet_selectionne(), {{"X", 0}, {"Y", -100}});
    // On the centre line a mirrored arc would fall on itself: no mirror for this one.
    if (auto* symetrie = trouve<QCheckBox>(t, "Check1"))
        symetrie->setChecked(false);
    curseur("Slider3", 31);
    curseur("Slider2", -900);
    curseur("Slider1", 900);
    curseur("Slider4", 3);
    clic("Cmdbezier");  // the truss-rod cover
    place(t->objet_selectionne(), {{"X0", -7}, {"Y0", -4}, {"X1", -10}, {"Y1", -30}, {"X2", 10}, {"Y2", -30}, {"X3", 7}, {"Y3", -4}});
    curseur("Slider4", 2);
    clic("cmdtexte");
    place(t->objet_selectionne(), {{"X", -17}, {"Y", -121}});
    // The text just added: the maker's name, 18 points.
    if (auto* texte = trouve<QLineEdit>(t, "txttexte")) {
        texte->setFocus(Qt::OtherFocusReason);
        texte->selectAll();
        QTest::keyClicks(texte, QStringLiteral("Korvane"));
    }
    curseur("tailletexte", 24);
    // Its font, chosen in the list of the screen's fonts.
    if (auto* fontes = trouve<QComboBox>(t, "cmbfonte")) {
        int i = fontes->findText(QStringLiteral("Liberation Serif"));
        if (i < 0)
            i = fontes->findText(QStringLiteral("DejaVu Serif"));
        if (i >= 0) {
            fontes->setCurrentIndex(i);
            Q_EMIT fontes->textActivated(fontes->itemText(i));
        }
    }
    // "Sauvegarder" to the data folder (the file dialog answered here).
    clic("cmdsauver");
    t->Redessiner();
    attend(150);
    enregistre(image_de(t), QStringLiteral("tete.png"));

    // The print button's menu (right click).
    if (auto* imprimer = trouve<QPushButton>(t, "cmdimprime")) {
        const bool vu = sur_menu(
            [&](QWidget* m) {
                enregistre(superpose(image_de(t), image_de(m), position_relative(m, t)),
                           QStringLiteral("tete_menu_impression.png"));
            },
            [&] { menu_contextuel(imprimer); });
        if (!vu)
            echec(QStringLiteral("le menu du bouton « Imprimer » ne s'est pas ouvert"));
    }
    // The print preview of the headstock at true size.
    if (!sur_modal(
            [&](QWidget* apercu) {
                apercu->resize(900, 760);
                attend(400);
                enregistre(image_de(apercu), QStringLiteral("tete_apercu.png"));
            },
            [&] { t->imprime(SortieImpression::apercu); }, 500))
        echec(QStringLiteral("l'aperçu avant impression de la tête ne s'est pas ouvert"));
    t->hide();
    t->deleteLater();
    attend(100);
}

// ---- the photo duplication -------------------------------------------------------------------

// A point of the reference drawing, in centimetres from its centre, as a pixel of the view.
QPoint point_vue(Form1& f, double x_cm, double y_cm)
{
    const double z = f.zoom();
    const double x = (f.centrex() + x_cm * f.echelle_cm()) * z, y = (f.centrey() + y_cm * f.echelle_cm()) * z;
    const QPointF o = f.Picture1()->origine();
    return QPoint(int(std::lround((x - o.x()) / 15)), int(std::lround((y - o.y()) / 15)));
}

void duplication_photo(Ecranpal& ecran)
{
    if (!menu(ecran, "men_duplication_photo"))
        return;
    auto* f = trouve<Form1>(&ecran);
    if (!f)
        return;
    f->resize(1000, 720);
    f->move(0, 0);
    montre(f);
    attend(200);
    QWidget* vue = f->Picture1();

    // Calibration: the top side of the 10 cm square, answered "10".
    f->bouton_Toolbar1(2)->trigger();
    attend(50);
    f->bouton_tbarcalibrer(1)->trigger();
    const QPoint a = point_vue(*f, -5, -5), b = point_vue(*f, 5, -5);
    if (!sur_modal(
            [&](QWidget* d) {
                if (auto* question = qobject_cast<QInputDialog*>(d)) {
                    question->setTextValue(QStringLiteral("10"));
                    attend(50);
                    enregistre(superpose(image_de(f), image_de(question), QPoint(f->width() / 2 - question->width() / 2, 420)),
                               QStringLiteral("duplication_calibrage.png"));
                    question->accept();
                }
            },
            [&] { glisse(vue, a, b); }))
        echec(QStringLiteral("la question du calibrage ne s'est pas posée"));
    attend(100);

    // A measure along the left side of the square, then its name.
    glisse(vue, point_vue(*f, -5, -5), point_vue(*f, -5, 5));
    attend(100);
    presse(vue, point_vue(*f, -5, 5), Qt::RightButton);
    relache(vue, point_vue(*f, -5, 5), Qt::RightButton);
    attend(100);
    auto* pop = trouve<QMenu>(f, "pop_vecteur");
    QAction* nommer = pop ? pop->findChild<QAction*>(QStringLiteral("pop_nommervecteur")) : nullptr;
    if (pop && nommer) {
        pop->hide();
        if (!sur_modal(
                [&](QWidget* d) {
                    if (auto* texte = d->findChild<QPlainTextEdit*>(QStringLiteral("txtobjet")))
                        texte->setPlainText(QStringLiteral("Côté gauche du carré"));
                    attend(50);
                    enregistre(superpose(image_de(f), image_de(d), QPoint(f->width() / 2 - d->width() / 2, 140)),
                               QStringLiteral("duplication_nommer.png"));
                    if (auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("OKButton")))
                        ok->click();
                },
                [&] { nommer->trigger(); }))
            echec(QStringLiteral("la fenêtre du nom du vecteur ne s'est pas ouverte"));
    } else {
        echec(QStringLiteral("le menu du vecteur ne s'est pas ouvert"));
    }
    // The zone to print: a drag across the square, corner to corner with 1 cm to spare.
    glisse(vue, point_vue(*f, -6, -6), point_vue(*f, 6, 6));
    deplace(vue, point_vue(*f, 3, 2));
    attend(100);
    enregistre(image_de(f), QStringLiteral("duplication.png"));

    auto* liaison = trouve<LiaisonDuplication>(f);

    // Full-size printing: the dialog, then the print preview of its sheet.
    f->bouton_Toolbar1(6)->trigger();
    attend(200);
    if (auto* d = trouve<impechelleun>(f)) {
        if (auto* grille = d->findChild<QCheckBox*>(QStringLiteral("Check1")))
            grille->setChecked(true);
        attend(50);
        enregistre(image_de(d), QStringLiteral("impression_echelle1.png"));
        d->close();
    }
    if (liaison &&
        !sur_modal(
            [&](QWidget* apercu) {
                apercu->resize(900, 760);
                // The top of the sheet at a readable size: labels, grid and the text lines.
                if (auto* page = apercu->findChild<QPrintPreviewWidget*>())
                    page->fitToWidth();
                attend(400);
                enregistre(image_de(apercu), QStringLiteral("apercu_taille_reelle.png"));
            },
            [&] { liaison->get_feuille(SortieImpression::apercu); }, 500))
        echec(QStringLiteral("l'aperçu de l'impression en taille réelle ne s'est pas ouvert"));

    // Single-page printing.
    f->bouton_Toolbar1(5)->trigger();
    attend(200);
    if (auto* d = trouve<imprimeunepage>(f)) {
        enregistre(image_de(d), QStringLiteral("impression_une_page.png"));
        d->close();
    }

    // The printer corrections.
    if (!sur_modal([&](QWidget* d) { enregistre(image_de(d), QStringLiteral("corrections.png")); },
                   [&] { f->bouton_Toolbar1(7)->trigger(); }))
        echec(QStringLiteral("la fenêtre « Corrections » ne s'est pas ouverte"));
    attend(100);

    // The radius of the circle through three corners of the square.
    f->bouton_Toolbar1(3)->trigger();
    attend(50);
    f->bouton_Tbarmesures(2)->trigger();
    attend(200);
    calcarc* arc = liaison ? liaison->calculateur() : nullptr;
    if (arc) {
        montre(arc);
        arc->champ_point(0, 0)->setFocus(Qt::OtherFocusReason);
        for (const auto& [x, y] : {std::pair{-5.0, -5.0}, std::pair{5.0, -5.0}, std::pair{5.0, 5.0}}) {
            presse(vue, point_vue(*f, x, y));
            relache(vue, point_vue(*f, x, y));
            attend(30);
        }
        if (auto* calculer = trouve<QPushButton>(arc, "Command1"))
            calculer->click();
        attend(100);
        enregistre(superpose(image_de(f), image_de(arc), QPoint(70, f->height() - arc->height() - 40)),
                   QStringLiteral("calcul_arc.png"));
        arc->close();
    } else {
        echec(QStringLiteral("le calcul d'un rayon ne s'est pas ouvert"));
    }
    attend(100);
    f->close();
    attend(100);
}

// ---- the router, the options, the About box ----------------------------------------------------

void defonceuse_(Ecranpal& ecran)
{
    if (!menu(ecran, "men_defonce"))
        return;
    auto* d = trouve<defonceuse>(&ecran);
    if (!d)
        return;
    montre(d);
    // A copying ring of 17 mm on the base and a 12 mm cutter, template inside the shape.
    tape(trouve<QLineEdit>(d, "txtdiafraise"), QStringLiteral("12"));
    tape(trouve<QLineEdit>(d, "txtdiaguide"), QStringLiteral("17"));
    for (QRadioButton* o : d->findChildren<QRadioButton*>(QStringLiteral("optgabintouext")))
        if (o->property("Index").toInt() == 0)
            o->click();
    attend(100);
    enregistre(image_de(d), QStringLiteral("defonceuse.png"));
    d->close();
    attend(50);
}

void dialogue_modal(Ecranpal& ecran, const char* nom_menu, const QString& image)
{
    if (!sur_modal([&](QWidget* d) { enregistre(image_de(d), image); }, [&] { menu(ecran, nom_menu); }))
        echec(QStringLiteral("le menu %1 n'a pas ouvert de fenêtre").arg(QString::fromLatin1(nom_menu)));
    attend(50);
}

} // namespace

int main(int argc, char** argv)
{
    // No sound while the pictures are taken.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "aucun");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QImageReader::setAllocationLimit(2048);
    if (argc < 2) {
        std::fprintf(stderr, "usage : kvn_captures <dossier des images>\n");
        return 2;
    }
    fixe_dossier_sortie(QString::fromLocal8Bit(argv[1]));

    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [] {
        std::fprintf(stderr, "kvn_captures : délai dépassé, abandon\n");
        std::_Exit(3);
    });
    garde.start(k_delai_maxi_ms);

    // A throw-away application folder with the shipped sound themes, so that the options
    // show a theme; every print goes to a PDF there.
    QTemporaryDir appli;
    if (!appli.isValid()) {
        std::fprintf(stderr, "kvn_captures : pas de dossier temporaire\n");
        return 2;
    }
    copie_dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/musiques"),
                  appli.path() + QStringLiteral("/musiques"));
    destination_impression().pdf_force = appli.filePath(QStringLiteral("impression.pdf"));

    enregistre_outils_programme();
    {
        Ecranpal ecran(appli.path());
        ecran.resize(900, 640);
        ecran.move(0, 0);
        montre(&ecran);
        attend(400);   // the floating pictures spread out

        ecran_principal(ecran);
        calcul_manche(ecran);
        dessin_tete(ecran);
        duplication_photo(ecran);
        defonceuse_(ecran);
        dialogue_modal(ecran, "men_param", QStringLiteral("options.png"));
        dialogue_modal(ecran, "men_apropos", QStringLiteral("a_propos.png"));
    }

    for (const char* nom : k_captures_attendues)
        if (!enregistrees().contains(QString::fromLatin1(nom)))
            echec(QStringLiteral("image non écrite : %1").arg(QString::fromLatin1(nom)));
    if (!g_echecs.isEmpty()) {
        std::fprintf(stderr, "kvn_captures : %lld problème(s)\n", static_cast<long long>(g_echecs.size()));
        return 1;
    }
    return 0;
}

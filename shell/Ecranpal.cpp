/*
 * Runs the program's main window: a blue banded background with title pictures, two web links, a
 * scrolling banner and floating pictures, under a menu that opens the tools. The constructor
 * builds the widgets, menu and sound player and starts the animation timer; the first Show or
 * activation then runs the start-up work once, preparing the folders, print settings and theme.
 * Each resize repaints the background and places the fixed pictures in twips, and each timer tick
 * moves the floating pictures and rotates the banner. Quitting goes through quitte() so that the
 * open tools are asked only once.
 */
#include "Ecranpal.h"
#include "aide.h"
#include "aspect.h"
#include "chemins.h"
#include "dialogues.h"
#include "dossiers.h"
#include "fenetre_document.h"
#include "fenetres.h"
#include "images_ecranpal.h"
#include "imprimante.h"
#include "outils.h"
#include "reglages_impression.h"
#include "sons.h"
#include "version.h"
#include "zone_dessin.h"
#include <QAudioOutput>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QMenuBar>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>

namespace kvn {

namespace {
constexpr double k_twips = 15.0;   // twips per screen pixel
// Rounds to the nearest pixel: px(100) is lround(6.67), so 7.
int px(double twips) { return int(std::lround(twips / k_twips)); }
double tw(int pixels) { return pixels * k_twips; }

// Copies every file under source that cible lacks, keeping the relative path, so files already
// there stay untouched.
void copie_dossier_manquant(const QString& source, const QString& cible)
{
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The part after the source prefix is appended to cible: a file at source + "/a/b.wav"
        // goes to cible + "/a/b.wav".
        const QString dest = cible + f.mid(source.size());
        if (QFile::exists(dest))
            continue;
        // Parent folders are created first, since QFile::copy does not create them.
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QFile::copy(f, dest);
    }
}
} // namespace

void prepare_dossiers(const QString& dossier_prog)
{
    // The per-user fallback is only filled when the program's folder cannot be written; otherwise
    // nothing is created or copied here.
    const QString prog = termine_chemin(dossier_prog);
    const bool inscriptible = dossier_inscriptible(prog);
    fixe_dossier_appli(choisit_dossier_appli(prog, inscriptible));
    if (!inscriptible) {
        cree_chemin(dossier_appli());
        if (QFileInfo(prog + QStringLiteral("musiques")).isDir()) {
            cree_chemin(dossier_musiques());
            // Only missing music files are copied, so a later start does not overwrite what the
            // user changed.
            copie_dossier_manquant(prog + QStringLiteral("musiques"), dossier_musiques());
        }
    }
}

Ecranpal::Ecranpal(const QString& dossier_prog, QWidget* parent)
    : QMainWindow(parent), dialogues_(dialogues_par_defaut()), dossier_prog_(dossier_prog.isEmpty() ? dossier_programme() : dossier_prog)
{
    setObjectName(QStringLiteral("Ecranpal"));
    setWindowTitle(QStringLiteral("Korvane"));
    resize(900, 640);

    fond_ = new ZoneDessin(this);
    fond_->setObjectName(QStringLiteral("fond"));
    setCentralWidget(fond_);

    // Without a loadable media back end Qt would abort on creating the player: no player,
    // and the program stays silent.
    if (multimedia_disponible()) {
        lecteur_ = new QMediaPlayer(this);
        lecteur_->setObjectName(QStringLiteral("MediaPlayer1"));
        sortie_audio_ = new QAudioOutput(this);
        lecteur_->setAudioOutput(sortie_audio_);
    }
    // Registers the player for the sound functions; when there is no back end this passes null.
    fixe_lecteur_sons(lecteur_);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(k_periode_animation_ms);
    connect(Timer1_, &QTimer::timeout, this, &Ecranpal::Timer1_Timer);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(100);

    cree_menu();
    cree_images();
    // Print messages are shown in a dialog titled like this window; the lambda captures this, so
    // the destructor removes it.
    fixe_messager_impression([this](const QString& texte) { dialogues_.message(this, windowTitle(), texte); });
    installe_aide_clavier();
    // Started last, after the images and banner label that each tick moves and writes.
    Timer1_->start();
}

Ecranpal::~Ecranpal()
{
    // Unregisters the player and the print messenger so neither is used after this window is gone.
    fixe_lecteur_sons(nullptr);
    fixe_messager_impression({});
}

void Ecranpal::cree_menu()
{
    struct Element {
        const char* nom;
        const char* legende;
    };
    // Each action is named after its menu entry; that name selects the tool. The entry is disabled
    // when outil() finds no tool for it, and triggering it calls ouvre() with the same name.
    auto action = [this](QMenu* menu, const char* nom, const QString& legende) {
        QAction* a = menu->addAction(legende);
        a->setObjectName(QString::fromLatin1(nom));
        const QString n = a->objectName();
        if (n == QStringLiteral("men_quitter")) {
            connect(a, &QAction::triggered, this, &Ecranpal::quitte);
        } else {
            a->setEnabled(bool(outil(n)));
            connect(a, &QAction::triggered, this, [this, n] { ouvre(n); });
        }
        return a;
    };
    // Separators get names too, like the actions.
    auto separateur = [](QMenu* menu, const char* nom) { menu->addSeparator()->setObjectName(QString::fromLatin1(nom)); };

    // The captions as written, each with its access key (Alt+letter, the letter underlined).
    QMenu* conception = menuBar()->addMenu(QStringLiteral("&Conception"));
    conception->setObjectName(QStringLiteral("men_conception"));
    action(conception, "men_calcmanches", QStringLiteral("&Calculs manches"));
    action(conception, "men_tete", QStringLiteral("dessin des &Têtes"));

    QMenu* dup = menuBar()->addMenu(QStringLiteral("&Duplication"));
    dup->setObjectName(QStringLiteral("men_dup"));
    action(dup, "men_duplication_photo", QStringLiteral("D'après &photo"));

    QMenu* autres = menuBar()->addMenu(QStringLiteral("&Autres"));
    autres->setObjectName(QStringLiteral("men_autre"));
    action(autres, "men_defonce", QStringLiteral("&Règlage Défonceuse"));
    separateur(autres, "men_sep2");
    action(autres, "men_param", QStringLiteral("&Paramètres"));
    separateur(autres, "men_sep");
    action(autres, "men_apropos", QStringLiteral("&A propos"));
    action(autres, "men_quitter", QStringLiteral("&Quitter"));
}

bool Ecranpal::quitte()
{
    // Asks the open tools first; when one must stay open nothing is hidden and the program keeps
    // running.
    if (!documents_peuvent_fermer(this))
        return false;
    // Set before the windows go, so the closeEvent that may follow accepts without asking again.
    fin_ = true;
    // Every window goes at once; the tools have already been asked, so none is closed
    // (a close would ask again about the work the user chose not to save).
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // Ends the event loop with status 0.
    QCoreApplication::exit(0);
    return true;
}

void Ecranpal::closeEvent(QCloseEvent* e)
{
    // Closing the main screen ends the program: the same questions as "Quitter".
    if (fin_ || quitte())
        e->accept();
    else
        e->ignore();
}

void Ecranpal::ouvre(const QString& nom_menu)
{
    if (nom_menu == QStringLiteral("men_apropos"))
        joue_son(QStringLiteral("frmApropos"));
    // An entry with no tool does nothing beyond the sound; the tool is opened with this window as
    // its parent.
    if (const OuvreOutil o = outil(nom_menu))
        o(this);
}

void Ecranpal::cree_images()
{
    // Each picture is a translucent label on the background, sized to its pixmap.
    auto image = [this](const char* nom, const QPixmap& pm) {
        auto* l = new QLabel(fond_);
        l->setObjectName(QString::fromLatin1(nom));
        l->setPixmap(pm);
        l->resize(pm.size());
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    Picmain_ = image("Picmain", images::main_pointeur());
    Picmain_->hide();
    Image2_ = image("Image2", images::decoration_gauche());
    Image2_->move(20, 40);
    Image7_ = image("Image7", images::decoration_droite());
    Image7_->move(20, 220);
    Image3_ = image("Image3", images::titre());
    Image4_ = image("Image4", images::sous_titre());
    Image5_ = image("Image5", images::lien_site());
    Image5_->setToolTip(QStringLiteral("Venez visiter notre site."));
    Image6_ = image("Image6", images::lien_groupe());
    Image6_->setToolTip(QStringLiteral("Rejoignez le groupe de discussion."));
    Image5_->installEventFilter(this);
    Image6_->installEventFilter(this);
    for (int i = 0; i < k_nombre_images_flottantes; ++i) {
        // All floating pictures share the name "Image1" and differ only by their Index property;
        // they ignore the mouse so they never catch clicks.
        Image1_[size_t(i)] = image("Image1", images::flottante(i));
        Image1_[size_t(i)]->setProperty("Index", i);
        Image1_[size_t(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    Label2_ = new QLabel(fond_);
    Label2_->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
    Label2_->setFont(f);
    Label2_->setStyleSheet(QStringLiteral("color: rgb(255,128,0); background: transparent;"));
    // Six pixels taller than a line of the font.
    Label2_->setFixedHeight(Label2_->fontMetrics().height() + 6);

    // "V1.01": the major version, then the minor one on two digits.
    Label1_ = new QLabel(QStringLiteral("Korvane V%1.%2 — les luthiers amateurs")
                             .arg(k_version_majeure)
                             .arg(k_version_mineure, 2, 10, QLatin1Char('0')),
                         fond_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label1_->adjustSize();
    // Raised so the titles, links and texts stay above the floating pictures, which are created
    // after Image3 to Image6 and would otherwise cover them.
    for (QLabel* l : {Image3_, Image4_, Image5_, Image6_, Label1_, Label2_})
        l->raise();
}

bool Ecranpal::eventFilter(QObject* objet, QEvent* e)
{
    // Only a left-button release on one of the two links is consumed; other buttons and events go
    // on to the base class.
    if ((objet == Image5_ || objet == Image6_) && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            joue_son(QStringLiteral("Lienweb"));
            ouvre_lien(this, QString::fromLatin1(objet == Image5_ ? k_adresse_site : k_adresse_groupe));
            return true;
        }
    }
    return QMainWindow::eventFilter(objet, e);
}

bool Ecranpal::event(QEvent* e)
{
    // Both events lead to demarrage(), whose flag makes the start-up work run only on the first of
    // them.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        demarrage();
    return QMainWindow::event(e);
}

void Ecranpal::demarrage()
{
    if (demarrage_fait_)
        return;
    demarrage_fait_ = true;
    ++nombre_demarrages_;
    // Runs before the folders below are created and before the theme is loaded.
    prepare_dossiers(dossier_prog_);
    ReglagesImpression& r = reglages_impression();
    r.imprime_quadrillage = true;
    cree_chemin(dossier_datas());
    cree_chemin(dossier_musiques());
    const QCursor main = images::curseur_main();
    Image6_->setCursor(main);
    Image5_->setCursor(main);
    r.taille_papier = 9;
    r.orientation_papier = 1;
    charge_theme();
    joue_son(QStringLiteral("demarrage"));
}

void Ecranpal::resizeEvent(QResizeEvent* e)
{
    // The base class first, so the sizes read by the layout are the new ones.
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void Ecranpal::Form_Resize()
{
    // The background is resized and repainted before the pictures are placed over it.
    fond_->ajuste_image();
    OptionsFond o;
    o.bleu = true;
    o.bandes_horizontales = true;
    o.bandes_verticales = true;
    peint_fond(fond_->surface(), o);
    fond_->rafraichit();

    const double li = tw(fond_->width()), hi = tw(fond_->height());
    const double le = tw(frameGeometry().width()), he = tw(frameGeometry().height());
    // Each link sits against the right edge, Image6 under Image5.
    Image5_->move(px(li - tw(Image5_->width())), 0);
    Image6_->move(px(li - tw(Image6_->width())), Image5_->height());
    Label2_->setGeometry(0, px(hi - tw(Label2_->height())), fond_->width(), Label2_->height());
    // Label1 sits 100 twips (about 7 pixels) left of the right edge and 100 twips above the
    // banner.
    Label1_->move(px(li - tw(Label1_->width()) - 100), px(tw(Label2_->y()) - tw(Label1_->height()) - 100));
    // Image3 is placed from the frame's size: for a 900-pixel frame and a 300-pixel picture,
    // gauche3 is 6750 - 3000 - 400 = 3350 twips, so 223 pixels.
    const double haut3 = he / 2 - tw(Image3_->height()) - 400;
    const double gauche3 = le / 2 - tw(Image3_->width()) / 1.5 - 400;
    Image3_->move(px(gauche3), px(haut3));
    // Image4 goes 2000 twips right of Image3 and 200 twips below it.
    Image4_->move(px(gauche3 + 2000), px(haut3 + tw(Image3_->height()) + 200));
}

void Ecranpal::Timer1_Timer()
{
    // No motion while minimized or hidden, so the positions hold until the window is seen again.
    if (isMinimized() || !isVisible())
        return;
    if (!banniere_prete_) {
        banniere_ = k_texte_banniere;
        banniere_prete_ = true;
    }
    const double li = tw(fond_->width()), hi = tw(fond_->height());
    const double le = tw(frameGeometry().width()), he = tw(frameGeometry().height());
    // Seeded from the clock once per tick, so that the pictures do not all draw the same
    // numbers.
    QRandomGenerator alea(quint32(QDateTime::currentMSecsSinceEpoch()));
    for (int i = 0; i < k_nombre_images_flottantes; ++i) {
        QLabel* im = Image1_[size_t(i)];
        auto& v = vitesses_[size_t(i)];
        double gauche = tw(im->x()), haut = tw(im->y());
        // Only on the first tick: each picture gets a random speed of 0 to 140 twips per tick on
        // each axis and a random position inside the frame.
        if (!animation_initialisee_ && v[0] == 0) {
            v[0] = int(std::nearbyint(alea.generateDouble() * 20 * 7));
            v[1] = int(std::nearbyint(alea.generateDouble() * 20 * 7));
            gauche = alea.generateDouble() * le;
            haut = alea.generateDouble() * he;
        }
        // The picture moves to ng, nh this tick even when the speed flips; the new direction
        // applies from the next tick.
        const double ng = gauche + v[0], nh = haut + v[1];
        // A step turns back only when it heads out: a picture that starts beyond an edge
        // drifts back in instead of trembling on the spot.
        if ((ng > li - tw(im->width()) && v[0] > 0) || (ng < 0 && v[0] < 0))
            v[0] = -v[0];
        if ((nh > hi - tw(im->height()) && v[1] > 0) || (nh < 0 && v[1] < 0))
            v[1] = -v[1];
        im->move(px(ng), px(nh));
    }
    // From the next tick on, the pictures just keep their speeds.
    animation_initialisee_ = true;
    Label2_->setText(banniere_);
    if (!banniere_.isEmpty())
        banniere_ = banniere_.mid(1) + banniere_.front();
}

}

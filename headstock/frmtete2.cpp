// frmtete2: building the window, its dialogs and its closing.
#include "frmtete2.h"
#include "fichier_tete.h"
#include "ini.h"
#include "dossiers.h"
#include "saisie.h"
#include "zone_dessin.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace kvn {

namespace {
// Sets the object name that the header lists for each control and returns the same pointer, so a
// control can be created, named and stored in one expression.
template <class T>
T* nomme(T* w, const char* nom)
{
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

// A horizontal slider with its range. The angle sliders use -7200..7200 in tenths of a degree,
// which is ±720°.
QSlider* curseur(const char* nom, int mini, int maxi)
{
    auto* s = nomme(new QSlider(Qt::Horizontal), nom);
    s->setRange(mini, maxi);
    return s;
}

// A labelled row: caption, control, value label.
void ligne(QGridLayout* g, int rang, const QString& titre, QWidget* controle, QLabel* valeur = nullptr)
{
    // Column 0 holds the caption and column 1 the control. Column 2 holds the value label, when
    // there is one, given a minimum width of 40.
    g->addWidget(new QLabel(titre), rang, 0);
    g->addWidget(controle, rang, 1);
    if (valeur) {
        valeur->setMinimumWidth(40);
        g->addWidget(valeur, rang, 2);
    }
}
} // namespace

// dialogues_ is a reference, so it must be bound here, in the initializer list, to the dialogs
// that every later question goes through.
frmtete2::frmtete2(QWidget* proprietaire) : QWidget(proprietaire, Qt::Window), dialogues_(dialogues_par_defaut())
{
    setObjectName(QStringLiteral("frmtete2"));
    setWindowTitle(k_titre_tete);
    // The widget is destroyed once it has really closed, which is why closeEvent's second pass
    // must accept the event.
    setAttribute(Qt::WA_DeleteOnClose);
    // The undo stack must exist before construit_actions, which connects the toolbar actions to
    // its signals.
    pile_ = new QUndoStack(this);
    // The controls are built first because the actions (added to tbartete), the menu and every
    // connection use them.
    construit();
    construit_actions();
    construit_menu();
    connecte();
    connecte_proprietes();

    // Screen load: the parameters of a new headstock, no selection, the file list and the
    // last file used.
    montre_parametres();
    resize(1180, 760);
    // The file list must be filled before the last file used is looked up in it.
    charge_lstfics();
    if (Combo2->count() > 0) {
        // The stored name defaults to the first file. A name not found in the list falls back to
        // that first file, for example a full path stored for a file outside the data folder.
        QString nom = lit_param(QStringLiteral("TETE"), QStringLiteral("LastTETE"), Combo2->itemText(0));
        if (Combo2->findText(nom) < 0)
            nom = Combo2->itemText(0);
        Combo2->setCurrentIndex(Combo2->findText(nom));
        // On success load_tete sets nom_document_. On failure it stays empty and the branch below
        // starts a new headstock.
        load_tete(nom);
    }
    if (nom_document_.isEmpty()) {
        // No headstock opened: a new one, which only its changes make worth saving.
        Redessiner();
        // Records the new headstock as the saved state, so the title shows no '*' until it is
        // edited.
        note_document();
    }
}

frmtete2::~frmtete2() = default;

// ---- building --------------------------------------------------------------------------------

void frmtete2::construit()
{
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(6, 6, 6, 0);
    tbartete = nomme(new QToolBar, "tbartete");
    tbartete->setToolButtonStyle(Qt::ToolButtonTextOnly);
    racine->addWidget(tbartete);
    auto* corps = new QHBoxLayout;
    // The stretch factor 1 gives the body all the extra height, above the status bar.
    racine->addLayout(corps, 1);

    corps->addWidget(construit_objets());

    auto* Frame4 = nomme(new QFrame, "Frame4");
    Frame4->setFrameShape(QFrame::StyledPanel);
    auto* dessin = new QVBoxLayout(Frame4);
    dessin->setContentsMargins(2, 2, 2, 2);
    Picture1 = nomme(new ZoneDessin, "Picture1");
    Picture1->surface().fixe_couleur_fond(k_fond_tete);
    Picture1->setMinimumSize(200, 200);
    // Mouse tracking makes moves without a pressed button reach souris_deplacee (the coordinates
    // in the status bar). StrongFocus lets key events reach the drawing area.
    Picture1->setMouseTracking(true);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    dessin->addWidget(Picture1, 1);
    auto* sorties = new QHBoxLayout;
    sorties->addStretch(1);
    cmdexporter = nomme(new QPushButton(QStringLiteral("Exporter…")), "cmdexporter");
    cmdexporter->setToolTip(QStringLiteral("Le dessin à l'échelle 1:1 en millimètres, en SVG ou en DXF"));
    sorties->addWidget(cmdexporter);
    cmdimprime = nomme(new QPushButton(QStringLiteral("Imprimer")), "cmdimprime");
    sorties->addWidget(cmdimprime);
    dessin->addLayout(sorties);
    corps->addWidget(Frame4, 1);

    corps->addWidget(construit_general());

    StatusBar1 = nomme(new QStatusBar, "StatusBar1");
    racine->addWidget(StatusBar1);
    // The editor draws on the surface of Picture1, so this can only happen after Picture1 exists.
    editeur_.fixe_surface(&Picture1->surface());
}

QWidget* frmtete2::construit_objets()
{
    auto* colonne = new QWidget;
    colonne->setFixedWidth(300);
    auto* v = new QVBoxLayout(colonne);
    v->setContentsMargins(0, 0, 0, 0);

    auto* boutons = new QGridLayout;
    cmdlogo = nomme(new QPushButton(QStringLiteral("Logo")), "cmdlogo");
    cmdtexte = nomme(new QPushButton(QStringLiteral("Texte")), "cmdtexte");
    Cmdbezier = nomme(new QPushButton(QStringLiteral("Bezier")), "Cmdbezier");
    cmdtrait = nomme(new QPushButton(QStringLiteral("Trait")), "cmdtrait");
    Command2 = nomme(new QPushButton(QStringLiteral("Cercle")), "Command2");
    Command1 = nomme(new QPushButton(QStringLiteral("Redessiner")), "Command1");
    boutons->addWidget(cmdlogo, 0, 0);
    boutons->addWidget(cmdtexte, 0, 1);
    boutons->addWidget(Cmdbezier, 0, 2);
    boutons->addWidget(cmdtrait, 1, 0);
    boutons->addWidget(Command2, 1, 1);
    boutons->addWidget(Command1, 1, 2);
    v->addLayout(boutons);

    Frameobjet = nomme(new QGroupBox(QStringLiteral("Objet sélectionné")), "Frameobjet");
    auto* g = new QGridLayout(Frameobjet);
    Combo1 = nomme(new QComboBox, "Combo1");
    g->addWidget(Combo1, 0, 0, 1, 3);
    txtzorder = nomme(new QLineEdit, "txtzorder");
    txtzorder->setToolTip(QStringLiteral("Ordre d'affichage (Entrée pour valider)"));
    ligne(g, 1, QStringLiteral("Plan"), txtzorder);
    Command5 = nomme(new QPushButton(QStringLiteral("Supprimer l'objet")), "Command5");
    g->addWidget(Command5, 2, 0, 1, 3);
    Command4 = nomme(new QPushButton(QStringLiteral("Couleur")), "Command4");
    lblcolor = nomme(new QLabel, "lblcolor");
    lblcolor->setFixedSize(40, 20);
    lblcolor->setAutoFillBackground(true);
    lblcolor->setFrameShape(QFrame::Box);
    g->addWidget(Command4, 3, 0);
    g->addWidget(lblcolor, 3, 1);
    Check1 = nomme(new QCheckBox(QStringLiteral("Symetrie")), "Check1");
    g->addWidget(Check1, 4, 0, 1, 3);
    // Line thickness, from 1 to 20.
    Slider4 = curseur("Slider4", 1, 20);
    lblepaisseur = nomme(new QLabel, "lblepaisseur");
    ligne(g, 5, QStringLiteral("Epaisseur trait"), Slider4, lblepaisseur);
    v->addWidget(Frameobjet);

    Framecercle = nomme(new QGroupBox(QStringLiteral("Cercle")), "Framecercle");
    auto* gc = new QGridLayout(Framecercle);
    // Both angle sliders hold tenths of a degree, and initboutons_cercles multiplies the angles by
    // 10. Slider3 is the radius, from 0 to 1000.
    Slider1 = curseur("Slider1", -7200, 7200);
    Slider2 = curseur("Slider2", -7200, 7200);
    Slider3 = curseur("Slider3", 0, 1000);
    lblA1 = nomme(new QLabel, "lblA1");
    lblA2 = nomme(new QLabel, "lblA2");
    lblrayon = nomme(new QLabel, "lblrayon");
    ligne(gc, 0, QStringLiteral("Angle 1"), Slider1, lblA1);
    ligne(gc, 1, QStringLiteral("Angle 2"), Slider2, lblA2);
    // The angles can also be typed, in degrees.
    gc->addWidget(case_du_curseur(Slider1, 10, QStringLiteral("txtA1")), 0, 3);
    gc->addWidget(case_du_curseur(Slider2, 10, QStringLiteral("txtA2")), 1, 3);
    ligne(gc, 2, QStringLiteral("Rayon"), Slider3, lblrayon);
    v->addWidget(Framecercle);

    Framemecanique = nomme(new QGroupBox(QStringLiteral("Mécanique")), "Framemecanique");
    auto* gm = new QGridLayout(Framemecanique);
    const QString cotes[3] = {QStringLiteral("Gauche"), QStringLiteral("Auto"), QStringLiteral("Droite")};
    for (int i = 0; i < 3; ++i) {
        // All three buttons share one object name. The "index" property (0 Gauche, 1 Auto, 2
        // Droite) is what the toggled handler writes into "Orientation".
        chkposmec[i] = nomme(new QRadioButton(cotes[i]), "chkposmec");
        chkposmec[i]->setProperty("index", i);
        gm->addWidget(chkposmec[i], 0, i);
    }
    // The diameter runs from 1 to 100. Its handler stores half of it as "Rayon".
    diametremecanique = curseur("diametremecanique", 1, 100);
    lbldia = nomme(new QLabel, "lbldia");
    auto* gd = new QGridLayout;
    ligne(gd, 0, QStringLiteral("Diametre"), diametremecanique, lbldia);
    gm->addLayout(gd, 1, 0, 1, 3);
    v->addWidget(Framemecanique);

    FrameTexte = nomme(new QGroupBox(QStringLiteral("Texte ")), "FrameTexte");
    auto* gt = new QGridLayout(FrameTexte);
    cmbfonte = nomme(new QComboBox, "cmbfonte");
    txttexte = nomme(new QLineEdit, "txttexte");
    Check2 = nomme(new QCheckBox(QStringLiteral("Gras")), "Check2");
    // The slider value is fntsize × scale × 200, clamped to 1..1000 (see remplit_panneau).
    tailletexte = curseur("tailletexte", 1, 1000);
    lbltailletexte = nomme(new QLabel, "lbltailletexte");
    ligne(gt, 0, QStringLiteral("Fonte : "), cmbfonte);
    ligne(gt, 1, QStringLiteral("Texte"), txttexte);
    gt->addWidget(Check2, 2, 1);
    ligne(gt, 3, QStringLiteral("Taille"), tailletexte, lbltailletexte);
    v->addWidget(FrameTexte);

    // The per-type panels stay hidden until remplit_panneau shows the one that matches the
    // selected object.
    Framecercle->hide();
    Framemecanique->hide();
    FrameTexte->hide();
    v->addStretch(1);
    return colonne;
}

QWidget* frmtete2::construit_general()
{
    auto* panneau = nomme(new QGroupBox(QStringLiteral("Caractéristiques générales")), "Framegeneral");
    panneau->setFixedWidth(250);
    auto* v = new QVBoxLayout(panneau);
    v->addWidget(new QLabel(QStringLiteral("Fichier Tête")));
    Combo2 = nomme(new QComboBox, "Combo2");
    v->addWidget(Combo2);
    auto* fichiers = new QHBoxLayout;
    cmdsauver = nomme(new QPushButton(QStringLiteral("Sauvegarder")), "cmdsauver");
    cmdnouveau = nomme(new QPushButton(QStringLiteral("Nouveau")), "cmdnouveau");
    fichiers->addWidget(cmdsauver);
    fichiers->addWidget(cmdnouveau);
    v->addLayout(fichiers);
    // Adds a word-wrapped caption, then the line edit (stored through the reference e), then an
    // optional help line below it.
    auto champ = [&](QLineEdit*& e, const char* nom, const QString& titre, const QString& aide = {}) {
        auto* l = new QLabel(titre);
        l->setWordWrap(true);
        v->addWidget(l);
        e = nomme(new QLineEdit, nom);
        v->addWidget(e);
        if (!aide.isEmpty())
            v->addWidget(new QLabel(aide));
    };
    champ(txtdist2cordes, "txtdist2cordes", QStringLiteral("distance entre 2 cordes"));
    champ(txtmarge, "txtmarge", QStringLiteral("Distance entre le  bord de la touche et la 1ere corde "));
    champ(txtnbcordes, "txtnbcordes", QStringLiteral("Nombre de cordes"), QStringLiteral("(entrée pour valider)"));
    champ(txtechelle, "txtechelle", QStringLiteral("Echelle du dessin"));
    // This runs inside construit, before connecte hooks textChanged, so this setText triggers no
    // handler.
    txtechelle->setText(doc_.echelle_texte);
    v->addStretch(1);
    return panneau;
}

void frmtete2::construit_menu()
{
    // The editor's menu_objet callback pops this menu up at the cursor.
    menobjet = nomme(new QMenu(this), "menobjet");
    QMenu* meposobj = menobjet->addMenu(QStringLiteral("Position"));
    meposobj->setObjectName(QStringLiteral("meposobj"));
    auto action = [&](const char* nom, const QString& texte) {
        QAction* a = meposobj->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        return a;
    };
    QAction* arriere = action("mearriereplan", QStringLiteral("Arriere-plan"));
    QAction* reculer = action("menreculerplan", QStringLiteral("reculer"));
    QAction* avancer = action("avancerplan", QStringLiteral("Avancer"));
    QAction* premier = action("menpremierplan", QStringLiteral("Premier-plan"));
    // One step back or forward has no meaning of its own in this z-order: shown, not offered.
    reculer->setEnabled(false);
    avancer->setEnabled(false);
    // The change is wrapped in commence_edition and termine_edition, so it makes one labelled undo
    // step. It is skipped when no object is selected.
    connect(arriere, &QAction::triggered, this, [this] {
        const int k = objet_selectionne();
        if (!doc_.existe(k))
            return;
        commence_edition();
        doc_.arriere_plan(k);
        termine_edition(QStringLiteral("Arrière-plan"));
        Redessiner();
    });
    connect(premier, &QAction::triggered, this, [this] {
        const int k = objet_selectionne();
        if (!doc_.existe(k))
            return;
        commence_edition();
        doc_.premier_plan(k);
        termine_edition(QStringLiteral("Premier-plan"));
        Redessiner();
    });
}

// ---- closing ------------------------------------------------------------------------------------

void frmtete2::closeEvent(QCloseEvent* e)
{
    // The second pass, after the fade (fermeture_animee_), and the close of a hidden window are
    // accepted at once. Any other close is ignored first and only runs the question and the fade.
    if (fermeture_animee_ || !isVisible()) {
        e->accept();
        return;
    }
    e->ignore();
    // fermeture_en_cours_ stops a repeated close request during the 200 ms fade from asking again
    // or starting a second animation. A refused close leaves it false.
    if (fermeture_en_cours_ || !peut_fermer())
        return;
    fermeture_en_cours_ = true;
    // The window fades out over 200 ms, then closes for good.
    auto* anim = new QPropertyAnimation(this, "windowOpacity", this);
    anim->setDuration(200);
    anim->setStartValue(windowOpacity());
    anim->setEndValue(0.0);
    // After the fade the flag lets the re-entered closeEvent accept, and WA_DeleteOnClose then
    // deletes the window.
    connect(anim, &QPropertyAnimation::finished, this, [this] {
        fermeture_animee_ = true;
        close();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void frmtete2::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Every time the window becomes active, the whole drawing is redone.
    Redessiner();
    // The font family list is filled only once, on the first activation. occupe_ is raised so that
    // handlers testing it ignore the refill. The previous text is looked up case-insensitively,
    // and -1 when it is not found leaves no font selected.
    if (!polices_remplies_) {
        polices_remplies_ = true;
        ++occupe_;
        const QString courante = cmbfonte->currentText();
        cmbfonte->clear();
        cmbfonte->addItems(QFontDatabase::families());
        cmbfonte->setCurrentIndex(cmbfonte->findText(courante, Qt::MatchFixedString));
        --occupe_;
    }
}

void frmtete2::dit(const QString& texte) { StatusBar1->showMessage(texte); }

} // namespace kvn

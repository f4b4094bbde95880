// Form1: construction of the window, its toolbars, menus and status bar, the file
// commands and what the other tools read from it.
#include "Form1.h"
#include "VueDuplication.h"
#include "aspect.h"
#include "calibrage.h"
#include "chemins.h"
#include "dialogue_habille.h"
#include "dossiers.h"
#include "icones_duplication.h"
#include "image_duplication.h"
#include "invites_duplication.h"
#include "dialogues.h"
#include "fenetres.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUndoStack>
#include <functional>

namespace kvn {

using namespace duplication;

namespace {

// The window's background: the raised skin at 50 %, with the frame and its scroll bars.
class FondForm1 : public QWidget {
public:
    // dispose is called after every resize; Form1 passes dispose_cadre so that the frame and
    // scroll bars follow the window.
    FondForm1(QWidget* parent, std::function<void()> dispose) : QWidget(parent), dispose_(std::move(dispose))
    {
        setObjectName(QStringLiteral("fond"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The cached image is repainted only when its size no longer matches, such as on a paint
        // that comes before any resize.
        if (fond_.size() != size())
            peint();
        QPainter p(this);
        p.drawImage(0, 0, fond_);
    }
    void resizeEvent(QResizeEvent*) override
    {
        // The background is repainted before dispose_ runs, so the children are laid out over the
        // new size.
        peint();
        dispose_();
    }

private:
    void peint()
    {
        // expandedTo keeps the image at least 1 × 1 when the widget has no size.
        fond_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        Surface s(&fond_);
        s.fixe_couleur_fond(couleur_face());
        s.fixe_couleur_trait(0);
        dessine_relief(s, 50, QString(), false);
    }
    std::function<void()> dispose_;
    QImage fond_;
};

constexpr int k_marge = 6;

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent), dialogues_(dialogues_par_defaut())
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The reference drawing is put into doc_ before the undo stack and the widgets exist.
    dessine_reference(doc_);
    pile_ = new QUndoStack(this);
    pile_->setObjectName(QStringLiteral("pile_annulation"));
    connect(pile_, &QUndoStack::cleanChanged, this, [this] { fixe_titre(); });
    // abandon_accepte_ is cleared whenever the undo stack's index moves, whether by a new change,
    // an undo or a redo.
    connect(pile_, &QUndoStack::indexChanged, this, [this] { abandon_accepte_ = false; });
    // cleanChanged has not fired yet, so the title is set once here.
    fixe_titre();

    fond_ = new FondForm1(this, [this] { dispose_cadre(); });
    setCentralWidget(fond_);
    Frame1_ = new QFrame(fond_);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameShape(QFrame::NoFrame);
    Frame1_->setAutoFillBackground(true);
    QPalette pal = Frame1_->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    Frame1_->setPalette(pal);
    Picture1_ = new VueDuplication(Frame1_);
    // Form1 sees the view's events first, through its eventFilter.
    Picture1_->installEventFilter(this);
    HScroll1_ = new QScrollBar(Qt::Horizontal, fond_);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    VScroll1_ = new QScrollBar(Qt::Vertical, fond_);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* b : {HScroll1_, VScroll1_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    // Changes of value are ignored while garde_disposition_ is set. Otherwise geo_ scrolls first,
    // then the view geometry is applied, then the drawing is redone.
    connect(HScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        if (garde_disposition_)
            return;
        geo_.defile_horizontal(v);
        applique_vue();
        redessine();
    });
    connect(VScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        if (garde_disposition_)
            return;
        geo_.defile_vertical(v);
        applique_vue();
        redessine();
    });
    // Each vector's document coordinates are scaled by the zoom in force when the callback runs,
    // so the lines follow the zoom without any stored view coordinates.
    Picture1_->fixe_traits([this] {
        std::vector<VueDuplication::Trait> traits;
        const double z = geo_.zoom();
        traits.reserve(doc_.vecteurs.size());
        for (const vecteur& v : doc_.vecteurs)
            traits.push_back({QLineF(z * v.Xd, z * v.Yd, z * v.Xf, z * v.Yf), v.LargeurTrait});
        return traits;
    });
    connect(Picture1_, &ZoneDessin::souris_enfoncee, this, &Form1::souris_enfoncee);
    connect(Picture1_, &ZoneDessin::souris_deplacee, this, &Form1::souris_deplacee);
    connect(Picture1_, &ZoneDessin::souris_relachee, this, &Form1::souris_relachee);

    // The menu must be built before the toolbars, because cree_barres inserts redresser_, which
    // cree_menu creates. The external tools start disabled.
    cree_menu();
    cree_barres();
    cree_barre_etat();
    cree_menu_vecteur();
    active_outils_externes(false);
    resize(900, 650);
}

Form1::~Form1() = default;

// ---- construction --------------------------------------------------------------------------

void Form1::cree_menu()
{
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("fichier"));
    fichier->setObjectName(QStringLiteral("fichier"));
    // The lambda captures fichier by reference and is used only within this function.
    auto action = [&](const char* nom, const QString& legende, void (Form1::*reaction)()) {
        QAction* a = fichier->addAction(legende);
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, reaction);
    };
    action("mnu_ouvrir", QStringLiteral("Ouvrir un fichier image"), &Form1::mnu_ouvrir_Click);
    action("men_sauvegarder", QStringLiteral("Sauvegarder"), &Form1::men_sauvegarder_Click);
    redresser_ = fichier->addAction(icones::redresser(), QStringLiteral("Redresser la photo"));
    redresser_->setObjectName(QStringLiteral("mnu_redresser"));
    redresser_->setToolTip(QStringLiteral("Redresser la photo d'après un rectangle connu (une feuille A4...) posé "
                                          "dans le plan de l'instrument"));
    redresser_->setEnabled(false);
    connect(redresser_, &QAction::triggered, this, &Form1::mnu_redresser_Click);
    fichier_ = fichier;
    fichier->addSeparator();
    avant_recents_ = fichier->addSeparator();
    // maj_recents runs after the avant_recents_ separator exists and before "Fermer cet écran" is
    // added.
    maj_recents();
    QAction* fermer = fichier->addAction(QStringLiteral("Fermer cet écran"));
    fermer->setObjectName(QStringLiteral("men_fermer"));
    connect(fermer, &QAction::triggered, this, &QWidget::close);

    QMenu* edition = menuBar()->addMenu(QStringLiteral("édition"));
    edition->setObjectName(QStringLiteral("edition"));
    // The stack's own actions enable and disable themselves as commands come and go. The window
    // shortcut context keeps Ctrl+Z and the other shortcuts to this window.
    QAction* annuler = pile_->createUndoAction(this, QStringLiteral("Annuler"));
    annuler->setObjectName(QStringLiteral("men_annuler"));
    annuler->setShortcut(QKeySequence::Undo);
    QAction* retablir = pile_->createRedoAction(this, QStringLiteral("Rétablir"));
    retablir->setObjectName(QStringLiteral("men_retablir"));
    retablir->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {annuler, retablir}) {
        a->setShortcutContext(Qt::WindowShortcut);
        edition->addAction(a);
    }
}

void Form1::cree_barres()
{
    Toolbar1_ = new QToolBar(this);
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setOrientation(Qt::Vertical);
    Toolbar1_->setMovable(false);
    Toolbar1_->setFloatable(false);
    Toolbar1_->setIconSize(QSize(32, 32));
    addToolBar(Qt::LeftToolBarArea, Toolbar1_);
    const std::array<std::pair<QIcon, QString>, 8> principaux = {{
        {icones::mode_normal(), QStringLiteral("Mode normal")},
        {icones::calibrage(), QStringLiteral("Calibrage de l'echelle")},
        {icones::mesures(), QStringLiteral("Mesures")},
        {icones::rafraichir(), QStringLiteral("Rafraichir")},
        {icones::imprime_une_page(), QStringLiteral("Imprimer sur une page")},
        {icones::imprime_echelle_un(), QStringLiteral("Imprimer à l'echelle 1")},
        {icones::corrections(), QString()},
        {icones::fermer(), QStringLiteral("Fermer l'écran")},
    }};
    // The button number used by the switch and by bouton_Toolbar1 is i + 1. The seventh button has
    // no caption.
    for (int i = 0; i < 8; ++i) {
        QAction* a = Toolbar1_->addAction(principaux[size_t(i)].first, principaux[size_t(i)].second);
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(i + 1));
        a->setToolTip(principaux[size_t(i)].second);
        boutons1_[size_t(i)] = a;
        // Every button first calls mode_normal, which hides both small bars and closes the
        // dialogs. Buttons 2 and 3 then reopen their bar, and button 1 does nothing more.
        connect(a, &QAction::triggered, this, [this, i] {
            mode_normal();
            switch (i + 1) {
            case 2: montre_petite_barre(tbarcalibrer_, boutons1_[1]); break;
            case 3: montre_petite_barre(Tbarmesures_, boutons1_[2]); break;
            case 4: redessine(); break;
            case 5: Q_EMIT demande_impression_une_page(); break;
            case 6: Q_EMIT demande_impression_echelle_un(); break;
            case 7: Q_EMIT demande_corrections(); break;
            case 8: close(); break;
            default: break;
            }
        });
    }

    // Redresser goes in just before the Fermer button, after the corrections button.
    Toolbar1_->insertAction(boutons1_[7], redresser_);

    // The small bars are children of the window that are never added to a toolbar area. They start
    // hidden and are placed by montre_petite_barre.
    auto petite_barre = [this](const char* nom) {
        auto* b = new QToolBar(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setOrientation(Qt::Horizontal);
        b->setMovable(false);
        b->setIconSize(QSize(24, 24));
        b->setAutoFillBackground(true);
        b->hide();
        return b;
    };
    tbarcalibrer_ = petite_barre("tbarcalibrer");
    const std::array<std::tuple<const char*, QIcon, QString>, 3> calibrer = {{
        {"Calibrer1", icones::calibrer(), QStringLiteral("Calibrer l'image à partir d'une dimension connue.")},
        {"Centrer", icones::centrer(), QStringLiteral("Définir le centre de l'image")},
        {"Inverser", icones::inverser(), QStringLiteral("Inverse la photo (Droitier/gaucher)")},
    }};
    for (int i = 0; i < 3; ++i) {
        const auto& [nom, icone, bulle] = calibrer[size_t(i)];
        QAction* a = tbarcalibrer_->addAction(icone, bulle);
        a->setObjectName(QString::fromLatin1(nom));
        a->setToolTip(bulle);
        boutons_calibrer_[size_t(i)] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            // Calibration and centring set their mode flag and a cross cursor. The flag outlives
            // the mode_normal call that follows, which only hides the bar.
            if (i == 0 || i == 1) {
                (i == 0 ? mode_calibrage_ : mode_centre_) = true;
                Picture1_->setCursor(Qt::CrossCursor);
            } else {
                Inverser();
            }
            mode_normal();
        });
    }

    Tbarmesures_ = petite_barre("Tbarmesures");
    Tbarmesures_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const std::array<std::tuple<const char*, QIcon, QString>, 3> mesures = {{
        {"Effacer", icones::effacer(), QStringLiteral("Effacer les mesures")},
        {"Calculer", icones::arc(), QStringLiteral("Calculer arc")},
        {"Masquer", icones::masquer(), QStringLiteral("Masquer/démasquer les valeurs des mesures")},
    }};
    for (int i = 0; i < 3; ++i) {
        const auto& [nom, icone, texte] = mesures[size_t(i)];
        QAction* a = Tbarmesures_->addAction(icone, texte);
        a->setObjectName(QString::fromLatin1(nom));
        boutons_mesures_[size_t(i)] = a;
    }
    // The checked state of this button is what etiquettes_masquees reads; a click only redraws.
    boutons_mesures_[2]->setCheckable(true);
    connect(boutons_mesures_[0], &QAction::triggered, this, [this] {
        efface_mesures();
        mode_normal();
    });
    // The selection is cleared and arc mode is entered before the calculator is asked for.
    connect(boutons_mesures_[1], &QAction::triggered, this, [this] {
        doc_.vecteur_selectionne = -1;
        fixe_mode_arc(true);
        Q_EMIT demande_calcul_arc();
        mode_normal();
    });
    connect(boutons_mesures_[2], &QAction::triggered, this, [this] {
        redessine();
        mode_normal();
    });
}

void Form1::cree_barre_etat()
{
    QStatusBar* barre = statusBar();
    barre->setObjectName(QStringLiteral("StatusBar1"));
    barre->setSizeGripEnabled(false);
    const std::array<QString, 4> bulles = {QStringLiteral("Distance à partir du centre du dessin."),
                                           QStringLiteral("Derniere distance mesurée"),
                                           QStringLiteral("Informations/statut"), QString()};
    // The third panel takes three times the stretch of the others. lblcalibrage_ is added right
    // after it and starts hidden.
    const std::array<int, 4> etirement = {1, 1, 3, 1};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(barre);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setToolTip(bulles[size_t(i)]);
        l->setMinimumWidth(90);
        barre->addPermanentWidget(l, etirement[size_t(i)]);
        panneaux_[size_t(i)] = l;
        if (i == 2) {
            // A picture whose scale is only the previous picture's, said in red.
            lblcalibrage_ = new QLabel(QStringLiteral("Image non calibrée"), barre);
            lblcalibrage_->setObjectName(QStringLiteral("lblcalibrage"));
            lblcalibrage_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
            lblcalibrage_->setToolTip(QStringLiteral("Les longueurs affichées et imprimées ne sont pas celles de "
                                                     "l'objet : calibrez l'image (Calibrage de l'echelle) ou "
                                                     "redressez-la."));
            lblcalibrage_->hide();
            barre->addPermanentWidget(lblcalibrage_);
        }
    }
}

void Form1::cree_menu_vecteur()
{
    pop_vecteur_ = new QMenu(this);
    pop_vecteur_->setObjectName(QStringLiteral("pop_vecteur"));
    auto action = [this](const char* nom, const QString& legende, void (Form1::*reaction)()) {
        QAction* a = pop_vecteur_->addAction(legende);
        a->setObjectName(QString::fromLatin1(nom));
        if (reaction)
            connect(a, &QAction::triggered, this, reaction);
    };
    action("pop_deplacevecteur", QStringLiteral("Déplacer le vecteur"), &Form1::pop_deplacevecteur);
    action("pop_nommervecteur", QStringLiteral("Nommer le vecteur"), &Form1::pop_nommervecteur);
    action("pop_largeurvecteur", QStringLiteral("Largeur du trait"), &Form1::pop_largeurvecteur);
    pop_vecteur_->addSeparator()->setObjectName(QStringLiteral("men_sep"));
    action("pop_supvecteur", QStringLiteral("Supprimer le vecteur"), &Form1::pop_supvecteur);
    pop_vecteur_->addSeparator()->setObjectName(QStringLiteral("men_sep2"));
    // With no reaction connected, this item only closes the menu.
    action("pop_annulermenuvecteur", QStringLiteral("Annuler"), nullptr);
}

void Form1::dispose_cadre()
{
    // Returns early until both the background and the frame exist.
    if (!fond_ || !Frame1_)
        return;
    const int epaisseur = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The frame fills the background less the margins and one scroll-bar thickness, floored at 1.
    // For example, 800 × 600 with a 16-pixel bar gives 772 × 572, and the vertical bar then sits
    // at x = 778.
    const int l = std::max(1, fond_->width() - 2 * k_marge - epaisseur);
    const int h = std::max(1, fond_->height() - 2 * k_marge - epaisseur);
    Frame1_->setGeometry(k_marge, k_marge, l, h);
    VScroll1_->setGeometry(k_marge + l, k_marge, epaisseur, h);
    HScroll1_->setGeometry(k_marge, k_marge + h, l, epaisseur);
    // The bars are always placed, but geo_ is resized and redrawn only after activation, and not
    // while garde_disposition_ is set.
    if (!activation_faite_ || garde_disposition_)
        return;
    geo_.fixe_cadre(l * k_twips_par_pixel, h * k_twips_par_pixel);
    geo_.redimensionne();
    applique_vue();
    redessine();
}

QAction* Form1::bouton_Toolbar1(int index) const
{
    // Indices are 1-based and anything out of range gives nullptr; texte_panneau gives an empty
    // string instead.
    return index >= 1 && index <= 8 ? boutons1_[size_t(index - 1)] : nullptr;
}

QAction* Form1::bouton_tbarcalibrer(int index) const
{
    return index >= 1 && index <= 3 ? boutons_calibrer_[size_t(index - 1)] : nullptr;
}

QAction* Form1::bouton_Tbarmesures(int index) const
{
    return index >= 1 && index <= 3 ? boutons_mesures_[size_t(index - 1)] : nullptr;
}

QString Form1::texte_panneau(int index) const
{
    return index >= 1 && index <= 4 ? panneaux_[size_t(index - 1)]->text() : QString();
}

bool Form1::etiquettes_masquees() const { return boutons_mesures_[2]->isChecked(); }

// Lines are always written, and labels too unless the mask button is checked.
int Form1::ecrit_courant() const { return etiquettes_masquees() ? ecrit_trait : ecrit_trait | ecrit_etiquette; }

// ---- toolbars ------------------------------------------------------------------------------

void Form1::mode_normal()
{
    tbarcalibrer_->hide();
    Tbarmesures_->hide();
    Q_EMIT fermeture_dialogues();
}

void Form1::montre_petite_barre(QToolBar* barre, QAction* bouton)
{
    QWidget* w = Toolbar1_->widgetForAction(bouton);
    // The bar lines up with the top of its button, or with the toolbar's top when the button has
    // no widget, just to the right of Toolbar1.
    const int haut = w ? w->mapTo(this, QPoint(0, 0)).y() : Toolbar1_->y();
    barre->adjustSize();
    barre->move(Toolbar1_->geometry().right() + 1, haut);
    barre->show();
    barre->raise();
}

void Form1::Inverser()
{
    // The state is captured before the change so that modification can record an undo step from it
    // to the new state.
    EtatTrace avant = doc_.etat();
    Picture1_->surface().efface();
    inverse_image(doc_);
    redessine();
    modification(QStringLiteral("inversion de la photo"), std::move(avant));
}

void Form1::efface_mesures()
{
    EtatTrace avant = doc_.etat();
    // Handles are hidden before the vectors go, and the view's labels are cleared along with them.
    cache_poignees();
    doc_.efface_vecteurs();
    doc_.vecteur_selectionne = -1;
    Picture1_->etiquettes().clear();
    redessine();
    modification(QStringLiteral("effacement des mesures"), std::move(avant));
}

void Form1::active_outils_externes(bool actifs)
{
    // Buttons 5, 6 and 7 are the two print buttons and the corrections button, enabled and
    // disabled together with Calculer arc.
    for (int i : {5, 6, 7})
        boutons1_[size_t(i - 1)]->setEnabled(actifs);
    boutons_mesures_[1]->setEnabled(actifs);
}

void Form1::fixe_mode_arc(bool actif)
{
    mode_arc_ = actif;
    // Entering arc mode clears the rubber band, while leaving it does not.
    if (actif)
        efface_elastique();
}

void Form1::fixe_infobulle_vue(const QString& texte) { Picture1_->setToolTip(texte); }

// ---- document ------------------------------------------------------------------------------

void Form1::fixe_centre(float x, float y)
{
    // The document is written directly, with no undo step and no redraw.
    doc_.centrex = x;
    doc_.centrey = y;
}

void Form1::fixe_echelle_cm(float echelle) { doc_.echelle_cm = echelle; }

void Form1::fixe_zone(float xd, float yd, float xf, float yf)
{
    doc_.tailledebx = xd;
    doc_.tailledeby = yd;
    doc_.taillefinx = xf;
    doc_.taillefiny = yf;
}

double Form1::get_distance_entre_2_points(double x1, double y1, double x2, double y2) const
{
    return duplication::get_distance_entre_2_points(x1, y1, x2, y2);
}

double Form1::get_nbppoints_pour_distance(double distance_en_cm) const
{
    // The conversion uses the document's current calibration scale.
    return duplication::get_nbppoints_pour_distance(distance_en_cm, doc_.echelle_cm);
}

const std::vector<Etiquette>& Form1::lblvect() const { return Picture1_->etiquettes(); }

} // namespace kvn

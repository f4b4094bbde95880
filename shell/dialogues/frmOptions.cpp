/*
 * Builds the options dialog by hand at fixed pixel positions: a tab bar over a frame, four stacked
 * pages of which only the sound page has real controls, and the OK, Annuler and Appliquer buttons.
 * A page is shown by moving it to the page spot and enabling it, while the others are parked far
 * to the left and disabled. The theme combo is filled from the musiques folder, and each change of
 * its text refills the list of event sounds. Appliquer hands the chosen theme and the sound switch
 * to applique_sons.
 */
#include "frmOptions.h"
#include "dossiers.h"
#include "fenetres.h"
#include "sons.h"
#include "texte.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <cmath>

namespace kvn {

namespace {
constexpr double k_twips = 15.0;   // twips per screen pixel
// px converts twips to pixels with rounding: 630 twips is 42 pixels, 210 is 14, and -20000 is
// -1333.
int px(double twips) { return int(std::lround(twips / k_twips)); }

// Where the chosen page sits, and where the others wait out of sight (twips).
constexpr double k_page_x = 210, k_page_y = 630, k_hors_vue = -20000;
constexpr int k_largeur_page = 420, k_hauteur_page = 304;   // pixels
constexpr int k_onglet_impression = 1;   // the second tab plays "impression"
}

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    auto* cadre = new QFrame(this);
    cadre->setFrameShape(QFrame::StyledPanel);
    tbsOptions_ = new QTabBar(this);
    tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions_->setDrawBase(false);
    for (const char* legende : {"Comportement sonore", "Exemple 2", "Exemple 3", "Exemple 4"})
        tbsOptions_->addTab(QString::fromUtf8(legende));
    tbsOptions_->move(8, 8);
    tbsOptions_->resize(tbsOptions_->sizeHint());
    // The frame starts one pixel above the bottom edge of the tab bar, so the tabs sit on it, and
    // it reaches 6 pixels below the page bottom (42 + 304 + 6 = 352); because of that overlap the
    // tab bar is raised above it next.
    cadre->setGeometry(8, 8 + tbsOptions_->height() - 1, k_largeur_page + 12, px(k_page_y) + k_hauteur_page + 6 - 8 - tbsOptions_->height());
    tbsOptions_->raise();

    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("picOptions"));
        page->setProperty("Index", i);
        // All four pages share the same spot (14, 42); which one shows is decided only by the x
        // moves in the constructor and in tbsOptions_Click.
        page->setGeometry(px(k_page_x), px(k_page_y), k_largeur_page, k_hauteur_page);
        picOptions_[size_t(i)] = page;
        if (i > 0) {
            auto* exemple = new QGroupBox(QStringLiteral("Exemple %1").arg(i + 1), page);
            exemple->setGeometry(8, 6, k_largeur_page - 16, k_hauteur_page - 12);
        }
    }
    cree_page_sons();

    // The buttons sit 14 pixels under the pages: 42 + 304 + 14 = 360.
    const int y_boutons = px(k_page_y) + k_hauteur_page + 14;
    auto bouton = [this, y_boutons](const char* nom, const QString& legende, int x) {
        auto* b = new QPushButton(legende, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setGeometry(x, y_boutons, 92, 28);
        b->setAutoDefault(false);
        return b;
    };
    cmdOK_ = bouton("cmdOK", QStringLiteral("OK"), 148);
    cmdCancel_ = bouton("cmdCancel", QStringLiteral("Annuler"), 248);
    cmdApply_ = bouton("cmdApply", QStringLiteral("Appliquer"), 348);
    // OK applies first, so it has the same effect as Appliquer followed by closing with accept.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        cmdApply_Click();
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply_, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(tbsOptions_, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);
    auto* suivant = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(suivant, &QShortcut::activated, this, &frmOptions::onglet_suivant);

    // Opening: the event sound, the pages, the themes and the sound switch.
    joue_son(QStringLiteral("frmoptions"));
    // Only page 0 stays in view at the start; the others keep their y but move to x -1333, and
    // they are disabled so they take no focus.
    for (int i = 1; i < 4; ++i) {
        picOptions_[size_t(i)]->move(px(k_hors_vue), picOptions_[size_t(i)]->y());
        picOptions_[size_t(i)]->setEnabled(false);
    }
    charge_cmbthemes();
    // A checked box means the sound is off, so it shows the inverse of son_actif; cmdApply_Click
    // inverts it back.
    Check1_->setChecked(!son_actif());
    // The dialog ends 200 twips right of "Appliquer" and 500 twips below it.
    const QRect r = cmdApply_->geometry();
    // With Appliquer at x 348, 92 wide, and at y 360, 28 high, this gives 440 + 13 by 388 + 33,
    // which is a fixed size of 453 by 421 pixels.
    setFixedSize(r.x() + r.width() + px(200), r.y() + r.height() + px(500));
    centre_fenetre(this);
}

void frmOptions::cree_page_sons()
{
    QWidget* page = picOptions_[0];
    Label1_ = new QLabel(QStringLiteral("Thème :"), page);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setGeometry(8, 6, 404, 18);
    cmbthemes_ = new QComboBox(page);
    cmbthemes_->setObjectName(QStringLiteral("cmbthemes"));
    cmbthemes_->setGeometry(8, 24, 404, 26);
    Label2_ = new QLabel(QStringLiteral("Evènements supportés :"), page);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setGeometry(8, 58, 404, 18);
    lstsons_ = new QListWidget(page);
    lstsons_->setObjectName(QStringLiteral("lstsons"));
    lstsons_->setGeometry(8, 76, 404, 184);
    Check1_ = new QCheckBox(QStringLiteral("Désactiver la musique"), page);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->move(8, 268);
    Check1_->resize(Check1_->sizeHint());
    // Each change of the combo's text reloads the event list for the new theme.
    connect(cmbthemes_, &QComboBox::currentTextChanged, this, &frmOptions::charge_lstsons);
    connect(lstsons_, &QListWidget::itemDoubleClicked, this, &frmOptions::lstsons_DblClick);
}

void frmOptions::charge_cmbthemes()
{
    // Every entry of the musiques folder, folders and files alike, hidden ones excepted.
    QStringList themes;
    const QStringList entrees = QDir(dossier_musiques()).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
    // Names starting with a dot are dropped even when the listing returns them, and the remaining
    // names stay in case-insensitive order.
    for (const QString& e : entrees)
        if (!e.startsWith(u'.'))
            themes << e;
    // Signals are blocked so that clear and addItems do not fire currentTextChanged and reload the
    // list at every step; the list is loaded once below instead.
    const QSignalBlocker bloque(cmbthemes_);
    cmbthemes_->clear();
    cmbthemes_->addItems(themes);
    // The saved theme is looked for with an exact match first, then without regard to case; if
    // neither matches, index -1 leaves the combo with no selection and the list is cleared.
    int choix = cmbthemes_->findText(theme_courant(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (choix < 0 && !theme_courant().isEmpty())
        choix = cmbthemes_->findText(theme_courant(), Qt::MatchFixedString);
    cmbthemes_->setCurrentIndex(choix);
    if (choix >= 0)
        charge_lstsons(cmbthemes_->currentText());
    else
        lstsons_->clear();
}

void frmOptions::charge_lstsons(const QString& theme)
{
    lstsons_->clear();
    // Each non-empty line of the theme's sound table becomes an item that shows the line with
    // every ';' turned into ' = ', and it keeps field 2 as get_champ numbers it, which
    // lstsons_DblClick plays as a file name.
    for (const QString& ligne : lit_table_sons(theme)) {
        if (ligne.isEmpty())
            continue;
        auto* element = new QListWidgetItem(remplace_tout(ligne, QStringLiteral(";"), QStringLiteral(" = ")), lstsons_);
        element->setData(Qt::UserRole, get_champ(ligne, QStringLiteral(";"), 2));
    }
}

void frmOptions::lstsons_DblClick()
{
    const QListWidgetItem* element = lstsons_->currentItem();
    if (!element)
        return;
    // The preview plays even with the sounds switched off.
    const QString theme = cmbthemes_->currentText();
    const QString fichier = element->data(Qt::UserRole).toString();
    // When chemin_son gives an empty path, the file is taken directly from the theme's folder.
    const QString chemin = chemin_son(theme, fichier);
    joue_fichier(chemin.isEmpty() ? dossier_theme(theme) + u'/' + fichier : chemin);
}

void frmOptions::cmdApply_Click()
{
    Sablier sablier;
    // The switch is stored as "sound active", which is the opposite of the box.
    applique_sons(cmbthemes_->currentText(), !Check1_->isChecked());
}

void frmOptions::tbsOptions_Click(int index)
{
    for (int i = 0; i < 4; ++i) {
        QWidget* page = picOptions_[size_t(i)];
        const bool choisie = i == index;
        // Every page is moved, so only the page at index is at x 14 and enabled; an index outside
        // 0..3, such as -1, leaves all four hidden.
        page->move(px(choisie ? k_page_x : k_hors_vue), px(k_page_y));
        page->setEnabled(choisie);
    }
    if (index == k_onglet_impression)
        joue_son(QStringLiteral("impression"));
}

void frmOptions::onglet_suivant()
{
    // Ctrl+Tab wraps round: from the last of 4 tabs, (3 + 1) % 4 gives 0. The count check avoids a
    // modulo by zero.
    const int n = tbsOptions_->count();
    if (n > 0)
        tbsOptions_->setCurrentIndex((tbsOptions_->currentIndex() + 1) % n);
}

}

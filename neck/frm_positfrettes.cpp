/*
 * The neck window: fields for every dimension of a neck, a list of definition files and a fret
 * drawing beside them. Each field is registered in champs_ under its field name, and definition()
 * reads them all into a DefinitionTouche. Loading and saving go through fichier_touche. document_
 * holds the definition last saved or loaded, and modifie compares the screen against it to show
 * "*" and to ask before discarding. abandonne_ remembers a definition the user already chose to
 * drop. maj_en_cours_ is set while a file is being loaded or saved, and choix_dans_la_liste
 * ignores list activations while it is set.
 */
#include "frm_positfrettes.h"
#include "aspect.h"
#include "dialogues.h"
#include "dossiers.h"
#include "fenetres.h"
#include "fichier_touche.h"
#include "multiechelle.h"
#include "schema.h"
#include "sons.h"
#include "zone_dessin.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kvn {

namespace {
// Pixels around the panel and the drawing, and between them.
constexpr int k_marge_fenetre = 8;
constexpr int k_largeur_panneau = 760;
// Width left for the drawing before the panel may grow toward k_largeur_panneau.
constexpr int k_largeur_dessin_min = 440;
const QString k_titre = QStringLiteral("Frettes.");
const QString k_filtre_touches = QStringLiteral("Fichiers touches (*.tch)");
}

QColor frm_positfrettes::couleur_blanche() { return QColor(255, 255, 255); }
QColor frm_positfrettes::couleur_jaune() { return QColor(255, 255, 0); }
QColor frm_positfrettes::couleur_face_bouton() { return QApplication::palette().color(QPalette::Button); }

// The widgets must exist before relie_reactions and ajoute_raccourcis, because ajoute_raccourcis
// sets tooltips on buttons built in construit.
frm_positfrettes::frm_positfrettes(QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Window), dialogues_(dialogues_par_defaut())
{
    setObjectName(QStringLiteral("frm_positfrettes"));
    setWindowTitle(k_titre);
    construit();
    relie_reactions();
    ajoute_raccourcis();
    resize(1340, 820);
    joue_son(QStringLiteral("frmfrettes"));
    charge_lstfics();
    // Makes the screen the unmodified reference even when no default file was loaded, so the title
    // starts without "*".
    note_document();
    centre_fenetre(this);
}

frm_positfrettes::~frm_positfrettes() = default;

QLabel* frm_positfrettes::etiquette(const QString& texte, QWidget* parent, const QString& nom)
{
    auto* l = new QLabel(texte, parent);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    // The label paints its palette background instead of showing the window's painted background.
    l->setAutoFillBackground(true);
    return l;
}

QLineEdit* frm_positfrettes::nouveau_champ(const QString& nom, QWidget* parent)
{
    // The field starts with its field's default text, and its object name is the field name.
    auto* c = new QLineEdit(DefinitionTouche::defaut(nom), parent);
    c->setObjectName(nom);
    const bool petit = nom == cle::nb_frettes || nom == cle::nb_cordes || nom == cle::frette_largeur ||
                       nom == cle::frette_rayon || nom == cle::frette_epaisseur;
    // Inch twins hold up to 15 significant digits ("25,5905511811024"); the others show a
    // length to a few hundredths, and longer values from their beginning.
    const bool pouces = nom.contains(QStringLiteral("pouce"));
    // Counts and fret sizes get four digits of width, inch fields 15 digits, and all others a
    // length; 16 pixels are added for the frame and padding.
    const QString modele = petit ? QStringLiteral("8888") : pouces ? QStringLiteral("88,8888888888888") : QStringLiteral("8888,888");
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(modele) + 16);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, couleur_blanche());
    c->setPalette(p);
    // definition(), champ() and load_touche find fields only through champs_, so every field must
    // be created here; a second field with the same name would replace the first in the map.
    champs_.insert(nom, c);
    return c;
}

// One row of the "Touche" frame: items starting with "txt" are fields, the others labels.
// A label ending in "|" wraps and takes the free width.
QWidget* frm_positfrettes::construit_touche()
{
    Frame2_ = new QGroupBox(QStringLiteral("Touche"), panneau_);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Frame2_->setAutoFillBackground(true);
    auto* grille = new QGridLayout(Frame2_);
    grille->setHorizontalSpacing(14);
    grille->setVerticalSpacing(2);
    grille->setContentsMargins(6, 4, 6, 4);
    // Each call builds one cell at (rang, colonne) spanning `colonnes` grid columns; items go left
    // to right in a row, and "\n" opens a new right-aligned row inside the same cell.
    auto ligne = [&](int rang, int colonne, std::initializer_list<const char*> elements, int colonnes = 1) {
        auto* boite = new QWidget(Frame2_);
        auto* lignes = new QVBoxLayout(boite);
        lignes->setContentsMargins(0, 0, 0, 0);
        lignes->setSpacing(2);
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        lignes->addLayout(h);
        for (const char* e : elements) {
            const QString t = QString::fromUtf8(e);
            if (t == QStringLiteral("\n")) {   // the rest of the row on a line of its own, at the right
                h = new QHBoxLayout;
                h->setSpacing(3);
                h->addStretch(1);
                lignes->addLayout(h);
            } else if (t.startsWith(QStringLiteral("txt"))) {
                h->addWidget(nouveau_champ(t, boite));
            } else if (t == QStringLiteral("|")) {
                h->addStretch(1);
            } else if (t.endsWith(u'|')) {
                QLabel* l = etiquette(t.chopped(1), boite);
                l->setWordWrap(true);
                l->setMinimumWidth(90);
                // Room for two lines: a label that wraps never runs under its neighbours.
                l->setMinimumHeight(2 * l->fontMetrics().lineSpacing() + 2);
                h->addWidget(l, 1);
            } else {
                QLabel* l = etiquette(t, boite);
                // h->count() counts what the current row already holds, stretches included: "(d)"
                // at row 2, column 0, after one label, is named "lbllettre201".
                if (t.startsWith(u'('))
                    l->setObjectName(QStringLiteral("lbllettre") + QString::number(rang) + QString::number(colonne) +
                                     QString::number(h->count()));
                h->addWidget(l);
            }
        }
        grille->addWidget(boite, rang, colonne, 1, colonnes);
    };
    QLabel* sillet = etiquette(QStringLiteral("Sillet"), Frame2_, QStringLiteral("lblsillet"));
    QLabel* pont = etiquette(QStringLiteral("Pont"), Frame2_, QStringLiteral("lblpont"));
    // Bold, centred headers over the nut column (0) and the bridge column (1), in grid row 0.
    for (QLabel* l : {sillet, pont}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    grille->addWidget(sillet, 0, 0);
    grille->addWidget(pont, 0, 1);
    ligne(1, 0, {"Nombre de cordes|", "txtnbcordes"});
    ligne(2, 0, {"Distance entre le  bord de la touche et la corde la plus proche|", "(d)", "txtmarge"});
    ligne(3, 0, {"Ecartement entre 2 cordes au sillet|", "txtentrecordesprochessillet"});
    ligne(3, 1, {"Ecartement entre 2 cordes au pont|", "txtentrecordesprochespont"});
    ligne(4, 0, {"distance entre les axes des cordes extremes au sillet|", "(A)", "txtentrecordesextremessillet"});
    ligne(4, 1, {"distance entre les axes des cordes extremes au pont|", "(B)", "txtentrecordesextremespont"});
    ligne(5, 0, {"Largeur touche au sillet|", "(A+(2*d))", "txtlargeurtouchesillet"});
    ligne(6, 0, {"Epaisseur touche au centre|", "txtepaisseurtouche"});
    ligne(7, 0, {"Rayon touche|", "txtrayontouchesillet", "(soit", "txtrayontouchepoucesillet", "\")"});
    ligne(7, 1, {"Rayon touche|", "à la ", "txtnbfretterayon", "eme frette", "\n", "txtrayontouchefrette", "(soit",
                 "txtrayontouchepoucefrette", "\")"});
    ligne(8, 0, {"epaisseur manche (sans la touche)|", "txtepaisseurmanchesillet"});
    ligne(8, 1, {"epaisseur manche (sans la touche) à la |", "txtepaisseurmanchenumerofrette", "eme frette =",
                 "txtepaisseurmanchefrette"});
    // The width at the reported fret, where the fingerboard ends, across both columns.
    ligne(9, 0, {"Largeur touche à la ", "txttouchenbfrettes", "eme frette (soit L=", "txtdistancefrettedusillet", ") =",
                 "txtlargeurtouchefrette", "(?)", "|"}, 2);
    return Frame2_;
}

void frm_positfrettes::construit()
{
    panneau_ = new QWidget(this);
    panneau_->setObjectName(QStringLiteral("panneau"));
    auto* v = new QVBoxLayout(panneau_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    // Scale length and file name.
    auto* haut = new QHBoxLayout;
    haut->addWidget(etiquette(QStringLiteral("Diapason"), panneau_, QStringLiteral("lbltxtdiapason")));
    haut->addWidget(etiquette(QStringLiteral("(S)"), panneau_, QStringLiteral("lbllettreS")));
    haut->addWidget(nouveau_champ(cle::diapason, panneau_));
    haut->addWidget(etiquette(QStringLiteral("soit"), panneau_, QStringLiteral("lblsoit")));
    haut->addWidget(nouveau_champ(cle::diapason_pouces, panneau_));
    haut->addWidget(etiquette(QStringLiteral("Pouces"), panneau_, QStringLiteral("lblpouces")));
    haut->addSpacing(20);
    haut->addWidget(etiquette(QStringLiteral("Nom fichier"), panneau_, QStringLiteral("lblcmbficftouche")));
    cmbficftouche_ = new QComboBox(panneau_);
    cmbficftouche_->setObjectName(QStringLiteral("cmbficftouche"));
    // Typing a name never adds it to the list: items come only from fichiers_touche through
    // rafraichit_liste.
    cmbficftouche_->setEditable(true);
    cmbficftouche_->setInsertPolicy(QComboBox::NoInsert);
    cmbficftouche_->setMinimumWidth(140);
    cmbficftouche_->setEditText(QStringLiteral("Defaut.tch"));
    haut->addWidget(cmbficftouche_, 1);
    Command2_ = new QPushButton(QStringLiteral("Sauver"), panneau_);
    Command2_->setObjectName(QStringLiteral("Command2"));
    haut->addWidget(Command2_);
    v->addLayout(haut);

    // Fanned frets: the bass string's own scale length, and the fret square to the centre line.
    auto* multi = new QHBoxLayout;
    multi->addWidget(etiquette(QStringLiteral("Diapason grave"), panneau_, QStringLiteral("lbltxtdiapasongrave")));
    multi->addWidget(nouveau_champ(cle::diapason_grave, panneau_));
    multi->addWidget(etiquette(QStringLiteral("soit"), panneau_, QStringLiteral("lblsoitgrave")));
    multi->addWidget(nouveau_champ(cle::diapason_grave_pouces, panneau_));
    multi->addWidget(etiquette(QStringLiteral("Pouces"), panneau_, QStringLiteral("lblpoucesgrave")));
    multi->addSpacing(20);
    multi->addWidget(etiquette(QStringLiteral("Frette perpendiculaire"), panneau_, QStringLiteral("lbltxtfretteperpendiculaire")));
    multi->addWidget(nouveau_champ(cle::frette_perpendiculaire, panneau_));
    multi->addStretch(1);
    // champ() finds these fields because nouveau_champ registered them just above.
    champ(cle::diapason_grave)->setToolTip(
        QStringLiteral("Diapason de la corde la plus grave, pour des frettes en éventail ; vide pour un seul diapason."));
    champ(cle::frette_perpendiculaire)->setToolTip(
        QStringLiteral("Frette qui reste perpendiculaire à l'axe du manche (0 : le sillet)."));
    v->addLayout(multi);

    // Frets.
    frameFrettes_ = new QGroupBox(QStringLiteral("Frettes"), panneau_);
    frameFrettes_->setObjectName(QStringLiteral("frameFrettes"));
    frameFrettes_->setAutoFillBackground(true);
    auto* hf = new QHBoxLayout(frameFrettes_);
    hf->setContentsMargins(6, 2, 6, 2);
    hf->addWidget(etiquette(QStringLiteral("Nbre "), frameFrettes_, QStringLiteral("lblnbfrettes")));
    hf->addWidget(nouveau_champ(cle::nb_frettes, frameFrettes_));
    hf->addSpacing(20);
    hf->addWidget(etiquette(QStringLiteral("diviseur"), frameFrettes_, QStringLiteral("lbldiviseur")));
    hf->addWidget(nouveau_champ(cle::diviseur, frameFrettes_));
    cmdtemperamentegal_ = new QPushButton(QStringLiteral("Tempérament égal"), frameFrettes_);
    cmdtemperamentegal_->setObjectName(QStringLiteral("cmdtemperamentegal"));
    cmdtemperamentegal_->setToolTip(QStringLiteral("Diviseur exact du tempérament égal : 1 / (1 - 2^(-1/12))."));
    hf->addWidget(cmdtemperamentegal_);
    hf->addStretch(1);
    v->addWidget(frameFrettes_);

    // The "Touche" frame sits between the frets frame and the buttons.
    v->addWidget(construit_touche());

    // Buttons.
    auto* boutons = new QHBoxLayout;
    auto bouton = [&](QPushButton*& b, const char* nom, const QString& legende) {
        b = new QPushButton(legende, panneau_);
        b->setObjectName(QString::fromLatin1(nom));
        boutons->addWidget(b);
    };
    bouton(Command3_, "Command3", QStringLiteral("Voir schéma"));
    bouton(cmdimprimeecran_, "cmdimprimeecran", QStringLiteral("Imprimer les données"));
    bouton(cmdimprimearcs_, "cmdimprimearcs", QStringLiteral("Imprimer les coupes"));
    bouton(cmdimprimegabarit_, "cmdimprimegabarit", QStringLiteral("Imprimer le gabarit de frettes"));
    bouton(cmdexporter_, "cmdexporter", QStringLiteral("Exporter…"));
    bouton(Command1_, "Command1", QStringLiteral("Fermer cette fenêtre"));
    v->addLayout(boutons);
    v->addStretch(1);

    // The drawing belongs to the window, not to the panel; place_dessin positions it to the right
    // of the panel.
    Picture1_ = new ZoneDessin(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setToolTip(QStringLiteral("Cliquez pour actualiser l'affichage."));
    Picture1_->surface().fixe_couleur_fond(RGB(255, 255, 255));

    connect(Command1_, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2_, &QPushButton::clicked, this, &frm_positfrettes::sauve_depuis_ecran);
    connect(Command3_, &QPushButton::clicked, this, &frm_positfrettes::bascule_schema);
    connect(cmdimprimeecran_, &QPushButton::clicked, this, &frm_positfrettes::imprime_donnees);
    connect(cmdimprimearcs_, &QPushButton::clicked, this, &frm_positfrettes::imprime_coupes);
    connect(cmdexporter_, &QPushButton::clicked, this, &frm_positfrettes::exporter);
    connect(cmdtemperamentegal_, &QPushButton::clicked, this, [this] {
        // Replaces the divisor text with the exact equal-temperament divisor, about 17.817,
        // written by texte_derive.
        champ(cle::diviseur)->setText(texte_derive(diviseur_temperament_egal()));
    });
    // The data and section buttons print through their clicked slots; these calls only add their
    // other output choices.
    ajoute_choix_impression(cmdimprimeecran_, [this](SortieImpression sortie) { imprime_donnees_vers(sortie); });
    ajoute_choix_impression(cmdimprimearcs_, [this](SortieImpression sortie) { imprime_coupes_vers(sortie); });
    // The template button has no slot of its own, so its click prints straight away with
    // SortieImpression::directe.
    connect(cmdimprimegabarit_, &QPushButton::clicked, this, [this] { imprime_gabarit_vers(SortieImpression::directe); });
    ajoute_choix_impression(cmdimprimegabarit_, [this](SortieImpression sortie) { imprime_gabarit_vers(sortie); });
    connect(Picture1_, &ZoneDessin::clic, this, &frm_positfrettes::dessine_frettes);
    // The drawing is redrawn on every click and every resize of its area.
    connect(Picture1_, &ZoneDessin::redimensionnee, this, &frm_positfrettes::dessine_frettes);
    // activated comes only from a user's choice in the list; the setEditText and clear calls
    // elsewhere do not emit it.
    connect(cmbficftouche_, &QComboBox::activated, this, &frm_positfrettes::choix_dans_la_liste);
}

void frm_positfrettes::ajoute_raccourcis()
{
    // Only members returning nothing fit this table's member-pointer type.
    const struct {
        QKeySequence::StandardKey touche;
        void (frm_positfrettes::*commande)();
    } raccourcis[] = {
        {QKeySequence::Open, &frm_positfrettes::ouvre_depuis_ecran},
        {QKeySequence::Print, &frm_positfrettes::imprime_donnees},
    };
    for (const auto& r : raccourcis) {
        auto* s = new QShortcut(QKeySequence(r.touche), this);
        connect(s, &QShortcut::activated, this, r.commande);
    }
    // Save and export return whether they wrote: their shortcuts drop the answer.
    auto* sauve = new QShortcut(QKeySequence(QKeySequence::Save), this);
    connect(sauve, &QShortcut::activated, this, [this] { sauve_depuis_ecran(); });
    // Export has no standard key sequence, so Ctrl+E is built by hand.
    auto* exporte = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(exporte, &QShortcut::activated, this, [this] { exporter(); });
    Command2_->setToolTip(QStringLiteral("Enregistrer la définition (Ctrl+S)"));
    cmdimprimeecran_->setToolTip(QStringLiteral("Imprimer la fiche du manche (Ctrl+P)"));
    cmdexporter_->setToolTip(QStringLiteral("Exporter le tableau des frettes ou le dessin de la touche (Ctrl+E)"));
    cmbficftouche_->setToolTip(QStringLiteral("Définitions du dossier de données (Ctrl+O : ouvrir un autre fichier)"));
}

void frm_positfrettes::place_dessin()
{
    // The fields take what the drawing and its table (about 440 pixels) leave, up to their
    // comfortable width, and never less than their labels need.
    const int largeur = std::max(panneau_->minimumSizeHint().width(),
                                 std::min(k_largeur_panneau, width() - 2 * k_marge_fenetre - k_largeur_dessin_min));
    // heightForWidth is not positive when the layout has no height-for-width, and the size hint's
    // height is used instead.
    panneau_->resize(largeur, panneau_->heightForWidth(largeur) > 0 ? panneau_->heightForWidth(largeur)
                                                                     : panneau_->sizeHint().height());
    panneau_->move(k_marge_fenetre, k_marge_fenetre);
    const int gauche = panneau_->geometry().right() + 1 + k_marge_fenetre, haut = k_marge_fenetre;
    // For a window 1340 by 820, the panel is 760 wide at x 8 (right edge 767), so the drawing
    // starts at 776 and is 564 by 804 pixels; max(1, …) keeps a positive size when the window is
    // narrower than the panel.
    Picture1_->setGeometry(gauche, haut, std::max(1, width() - gauche), std::max(1, height() - 2 * haut));
}

void frm_positfrettes::paintEvent(QPaintEvent*)
{
    // The background is repainted into fond_ only when the window size changes; expandedTo keeps
    // the image from being null at zero size.
    if (fond_.size() != size()) {
        fond_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        Surface s(&fond_);
        peint_fond(s);
    }
    QPainter p(this);
    p.drawImage(0, 0, fond_);
}

void frm_positfrettes::resizeEvent(QResizeEvent*)
{
    // The repair of the background follows in paintEvent, since fond_ no longer matches the size.
    update();
    place_dessin();   // the drawing area redraws itself on its own resize
}

DefinitionTouche frm_positfrettes::definition() const
{
    // Starts from a fresh definition and sets every registered field, so the result matches the
    // screen exactly.
    DefinitionTouche d;
    for (auto it = champs_.cbegin(); it != champs_.cend(); ++it)
        d.fixe(it.key(), it.value()->text());
    return d;
}

// ---- definition files ------------------------------------------------------------------

void frm_positfrettes::rafraichit_liste()
{
    // clear() also empties the edit text, so the typed name is saved and put back.
    const QString texte = cmbficftouche_->currentText();
    cmbficftouche_->clear();
    cmbficftouche_->addItems(fichiers_touche());
    cmbficftouche_->setEditText(texte);
}

void frm_positfrettes::charge_lstfics()
{
    rafraichit_liste();
    // The search ignores case but shows and loads the name as spelt on disk; nom_document_ changes
    // only when loading succeeds.
    for (const QString& nom : fichiers_touche())
        if (nom.compare(QStringLiteral("defaut.tch"), Qt::CaseInsensitive) == 0) {
            cmbficftouche_->setEditText(nom);
            if (load_touche(nom))
                nom_document_ = nom;
        }
}

ResultatSauvegarde frm_positfrettes::save_touche(const QString& nom)
{
    // The flag is held during the write; note_document runs only on success, so a failed save
    // leaves the window marked modified.
    maj_en_cours_ = true;
    const DefinitionTouche d = definition();
    // chemin_touche keeps a full path from the save dialog as it is and puts a bare name in the
    // data folder.
    const ResultatSauvegarde r = ecrit_touche(chemin_touche(nom), d);
    maj_en_cours_ = false;
    if (r)
        note_document();
    return r;
}

bool frm_positfrettes::load_touche(const QString& nom)
{
    const QString chemin = chemin_touche(nom);
    // Messages show only the file name, not its folder.
    const QString affiche = QFileInfo(nom).fileName();
    const std::optional<QList<LigneTouche>> lignes = lit_touche(chemin);
    // In both failure cases a warning is shown and no field changes.
    if (!lignes) {
        dialogues_.message(this, k_titre, QStringLiteral("Le fichier « %1 » n'a pas pu être lu.").arg(affiche),
                           Gravite::Avertissement);
        return false;
    }
    // Applied over the current screen, so fields the file omits keep their texts, except the
    // fanned-fret fields.
    const std::optional<DefinitionTouche> lue = definition_lue(*lignes, definition());
    if (!lue) {
        dialogues_.message(this, k_titre, QStringLiteral("« %1 » n'est pas un fichier de manche.").arg(affiche),
                           Gravite::Avertissement);
        return false;
    }
    maj_en_cours_ = true;
    colore_controles(nullptr, couleur_blanche(), true);
    // Fields in the order of the file's lines, so that the one unguarded reaction (the number
    // of frets) sees the texts before it, as it always has.
    for (const LigneTouche& l : *lignes)
        for (auto it = champs_.cbegin(); it != champs_.cend(); ++it)
            if (it.key().compare(l.nom, Qt::CaseInsensitive) == 0)
                it.value()->setText(l.texte);
    // A single-scale file leaves no fanned frets of the previous neck behind.
    for (const QString& c : DefinitionTouche::cles_multiechelle())
        if (lue->texte(c) != champ(c)->text())
            champ(c)->setText(lue->texte(c));
    maj_en_cours_ = false;
    // The drawing is updated first, then the loaded screen becomes the unmodified reference.
    dessine_frettes();
    note_document();
    return true;
}

// ---- unsaved work ------------------------------------------------------------------------

void frm_positfrettes::note_document()
{
    document_ = definition();
    // Forgets any earlier discard, so the next unsaved change is asked about again.
    abandonne_.reset();
    montre_modifie();
}

// Whole definitions are compared, so editing a field and then typing its old text back clears the
// "*".
bool frm_positfrettes::modifie() const { return !(definition() == document_); }

void frm_positfrettes::montre_modifie()
{
    const QString titre = modifie() ? k_titre + u'*' : k_titre;
    // The title is set only when it changes.
    if (windowTitle() != titre)
        setWindowTitle(titre);
}

bool frm_positfrettes::peut_fermer()
{
    // No question when nothing changed, or when the screen still equals the definition the user
    // already chose not to save.
    if (!modifie() || (abandonne_ && *abandonne_ == definition()))
        return true;
    QString nom = cmbficftouche_->currentText().trimmed();
    if (nom.isEmpty())
        nom = QStringLiteral("Sans nom");
    switch (dialogues_.modifications(this, k_titre, question_modifications(nom))) {
    // A cancelled or failed save returns false, so the close or change of file is refused.
    case ChoixModifications::Enregistrer: return sauve_depuis_ecran();
    // The dropped definition is remembered; any further edit makes the screen differ from it and
    // brings the question back.
    case ChoixModifications::NePasEnregistrer: abandonne_ = definition(); return true;
    case ChoixModifications::Annuler: break;
    }
    return false;
}

void frm_positfrettes::closeEvent(QCloseEvent* e)
{
    if (!peut_fermer()) {
        // The window stays open with its fields unchanged.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frm_positfrettes::choix_dans_la_liste(int index)
{
    // Ignores activations while a file is being loaded or saved.
    if (maj_en_cours_)
        return;
    const QString nom = cmbficftouche_->itemText(index);
    if (!peut_fermer()) {
        // Puts back the current document's name, since the list shows the name the user chose.
        cmbficftouche_->setEditText(nom_document_);
        return;
    }
    if (load_touche(nom))
        nom_document_ = QFileInfo(nom).fileName();
    else
        cmbficftouche_->setEditText(nom_document_);
}

bool frm_positfrettes::sauve_depuis_ecran()
{
    DemandeFichier demande;
    demande.titre = QStringLiteral("sauvegarder la définition de la touche.");
    demande.dossier = dossier_datas();
    demande.nom_propose = cmbficftouche_->currentText();
    demande.filtres = {k_filtre_touches, QStringLiteral("tous les fichiers (*.*)")};
    demande.filtre = k_filtre_touches;
    demande.suffixe = QStringLiteral("tch");
    demande.enregistrer = true;
    const QString chemin = dialogues_.fichier(this, demande);
    // An empty path means the dialog was cancelled; a path without a file name writes nothing.
    if (chemin.isEmpty() || QFileInfo(chemin).fileName().isEmpty())
        return false;
    const ResultatSauvegarde r = save_touche(chemin);
    if (!r) {
        dialogues_.message(this, k_titre, QStringLiteral("La définition n'a pas été enregistrée.\n%1").arg(r.erreur),
                           Gravite::Avertissement);
        return false;
    }
    // The list is refreshed so that a new file in the data folder appears; the edit text shows the
    // saved name even for a file saved elsewhere.
    rafraichit_liste();
    cmbficftouche_->setEditText(QFileInfo(chemin).fileName());
    nom_document_ = QFileInfo(chemin).fileName();
    // Returns true only when the file was written, which peut_fermer passes on as permission to
    // close.
    return true;
}

void frm_positfrettes::ouvre_depuis_ecran()
{
    // Unsaved changes are dealt with before the file dialog opens.
    if (!peut_fermer())
        return;
    DemandeFichier demande;
    demande.titre = QStringLiteral("Ouvrir une définition de touche.");
    demande.dossier = dossier_datas();
    demande.filtres = {k_filtre_touches, QStringLiteral("tous les fichiers (*.*)")};
    demande.filtre = k_filtre_touches;
    const QString chemin = dialogues_.fichier(this, demande);
    // A full path has a folder, so chemin_touche leaves it unchanged; failures already showed
    // their message in load_touche.
    if (chemin.isEmpty() || !load_touche(chemin))
        return;
    cmbficftouche_->setEditText(QFileInfo(chemin).fileName());
    nom_document_ = QFileInfo(chemin).fileName();
}

// ---- diagram ---------------------------------------------------------------------------

void frm_positfrettes::bascule_schema()
{
    // The diagram window is created on first use and kept in schema_; later clicks close it when
    // visible, or show it again and bring it to the front.
    if (schema_ && schema_->isVisible()) {
        schema_->close();
    } else {
        if (!schema_)
            schema_ = new schema(this);
        schema_->show();
        schema_->raise();
    }
    joue_son(QStringLiteral("valider"));
}

} // namespace kvn

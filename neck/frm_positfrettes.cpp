#include "frm_positfrettes.h"
#include "aspect.h"
#include "dossiers.h"
#include "fenetres.h"
#include "fichier_touche.h"
#include "schema.h"
#include "sons.h"
#include "zone_dessin.h"
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvn {

namespace {
constexpr int k_marge_fenetre = 8;
constexpr int k_largeur_panneau = 760;
}

QColor frm_positfrettes::couleur_blanche() { return QColor(255, 255, 255); }
QColor frm_positfrettes::couleur_jaune() { return QColor(255, 255, 0); }
QColor frm_positfrettes::couleur_face_bouton() { return QApplication::palette().color(QPalette::Button); }

frm_positfrettes::frm_positfrettes(QWidget* proprietaire) : QWidget(proprietaire, Qt::Window)
{
    setObjectName(QStringLiteral("frm_positfrettes"));
    setWindowTitle(QStringLiteral("Frettes."));
    construit();
    relie_reactions();
    resize(1340, 820);
    joue_son(QStringLiteral("frmfrettes"));
    charge_lstfics();
    centre_fenetre(this);
}

frm_positfrettes::~frm_positfrettes() = default;

QLabel* frm_positfrettes::etiquette(const QString& texte, QWidget* parent, const QString& nom)
{
    auto* l = new QLabel(texte, parent);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    l->setAutoFillBackground(true);
    return l;
}

QLineEdit* frm_positfrettes::nouveau_champ(const QString& nom, QWidget* parent)
{
    auto* c = new QLineEdit(DefinitionTouche::defaut(nom), parent);
    c->setObjectName(nom);
    const bool petit = nom == cle::nb_frettes || nom == cle::nb_cordes || nom == cle::frette_largeur ||
                       nom == cle::frette_rayon || nom == cle::frette_epaisseur;
    // Inch twins hold up to 15 significant digits ("25,5905511811024").
    const bool pouces = nom.contains(QStringLiteral("pouce"));
    c->setFixedWidth(petit ? 38 : pouces ? 118 : 74);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, couleur_blanche());
    c->setPalette(p);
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
    auto ligne = [&](int rang, int colonne, std::initializer_list<const char*> elements, int colonnes = 1) {
        auto* boite = new QWidget(Frame2_);
        auto* h = new QHBoxLayout(boite);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(3);
        for (const char* e : elements) {
            const QString t = QString::fromUtf8(e);
            if (t.startsWith(QStringLiteral("txt"))) {
                h->addWidget(nouveau_champ(t, boite));
            } else if (t == QStringLiteral("|")) {
                h->addStretch(1);
            } else if (t.endsWith(u'|')) {
                QLabel* l = etiquette(t.chopped(1), boite);
                l->setWordWrap(true);
                l->setMinimumWidth(90);
                h->addWidget(l, 1);
            } else {
                QLabel* l = etiquette(t, boite);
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
    ligne(7, 1, {"Rayon touche|", "à la ", "txtnbfretterayon", "eme frette", "txtrayontouchefrette", "(soit",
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
    cmbficftouche_->setEditable(true);
    cmbficftouche_->setInsertPolicy(QComboBox::NoInsert);
    cmbficftouche_->setMinimumWidth(140);
    cmbficftouche_->setEditText(QStringLiteral("Defaut.tch"));
    haut->addWidget(cmbficftouche_, 1);
    Command2_ = new QPushButton(QStringLiteral("Sauver"), panneau_);
    Command2_->setObjectName(QStringLiteral("Command2"));
    haut->addWidget(Command2_);
    v->addLayout(haut);

    // Frets.
    frameFrettes_ = new QGroupBox(QStringLiteral("Frettes"), panneau_);
    frameFrettes_->setObjectName(QStringLiteral("frameFrettes"));
    frameFrettes_->setAutoFillBackground(true);
    auto* hf = new QHBoxLayout(frameFrettes_);
    hf->addWidget(etiquette(QStringLiteral("Nbre "), frameFrettes_, QStringLiteral("lblnbfrettes")));
    hf->addWidget(nouveau_champ(cle::nb_frettes, frameFrettes_));
    hf->addSpacing(20);
    hf->addWidget(etiquette(QStringLiteral("diviseur"), frameFrettes_, QStringLiteral("lbldiviseur")));
    hf->addWidget(nouveau_champ(cle::diviseur, frameFrettes_));
    hf->addStretch(1);
    v->addWidget(frameFrettes_);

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
    bouton(cmdexporter_, "cmdexporter", QStringLiteral("Exporter…"));
    bouton(Command1_, "Command1", QStringLiteral("Fermer cette fenêtre"));
    v->addLayout(boutons);
    v->addStretch(1);

    Picture1_ = new ZoneDessin(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setToolTip(QStringLiteral("Cliquez pour actualiser l'affichage."));
    Picture1_->surface().fixe_couleur_fond(RGB(255, 255, 255));

    CommonDialog1_ = new QFileDialog(this);
    CommonDialog1_->setObjectName(QStringLiteral("CommonDialog1"));
    CommonDialog1_->setOption(QFileDialog::DontUseNativeDialog, true);
    CommonDialog2_ = new QFileDialog(this);
    CommonDialog2_->setObjectName(QStringLiteral("CommonDialog2"));
    CommonDialog2_->setOption(QFileDialog::DontUseNativeDialog, true);
    CommonDialog2_->setDirectory(dossier_datas());

    connect(Command1_, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2_, &QPushButton::clicked, this, &frm_positfrettes::sauve_depuis_ecran);
    connect(Command3_, &QPushButton::clicked, this, &frm_positfrettes::bascule_schema);
    connect(cmdimprimeecran_, &QPushButton::clicked, this, &frm_positfrettes::imprime_donnees);
    connect(cmdimprimearcs_, &QPushButton::clicked, this, &frm_positfrettes::imprime_coupes);
    connect(cmdexporter_, &QPushButton::clicked, this, &frm_positfrettes::exporter);
    ajoute_choix_impression(cmdimprimeecran_, [this](SortieImpression sortie) { imprime_donnees_vers(sortie); });
    ajoute_choix_impression(cmdimprimearcs_, [this](SortieImpression sortie) { imprime_coupes_vers(sortie); });
    connect(Picture1_, &ZoneDessin::clic, this, &frm_positfrettes::dessine_frettes);
    connect(Picture1_, &ZoneDessin::redimensionnee, this, &frm_positfrettes::dessine_frettes);
    connect(cmbficftouche_, &QComboBox::activated, this, [this](int i) {
        if (!maj_en_cours_)
            load_touche(cmbficftouche_->itemText(i));
    });
}

void frm_positfrettes::place_dessin()
{
    panneau_->resize(k_largeur_panneau, panneau_->sizeHint().height());
    panneau_->move(k_marge_fenetre, k_marge_fenetre);
    const int gauche = panneau_->geometry().right() + 1 + k_marge_fenetre, haut = k_marge_fenetre;
    Picture1_->setGeometry(gauche, haut, std::max(1, width() - gauche), std::max(1, height() - 2 * haut));
}

void frm_positfrettes::paintEvent(QPaintEvent*)
{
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
    update();
    place_dessin();   // the drawing area redraws itself on its own resize
}

DefinitionTouche frm_positfrettes::definition() const
{
    DefinitionTouche d;
    for (auto it = champs_.cbegin(); it != champs_.cend(); ++it)
        d.fixe(it.key(), it.value()->text());
    return d;
}

// ---- definition files ------------------------------------------------------------------

void frm_positfrettes::rafraichit_liste()
{
    const QString texte = cmbficftouche_->currentText();
    cmbficftouche_->clear();
    cmbficftouche_->addItems(fichiers_touche());
    cmbficftouche_->setEditText(texte);
}

void frm_positfrettes::charge_lstfics()
{
    rafraichit_liste();
    for (const QString& nom : fichiers_touche())
        if (nom.compare(QStringLiteral("defaut.tch"), Qt::CaseInsensitive) == 0) {
            cmbficftouche_->setEditText(nom);
            load_touche(nom);
        }
}

ResultatSauvegarde frm_positfrettes::save_touche(const QString& nom)
{
    maj_en_cours_ = true;
    const ResultatSauvegarde r = ecrit_touche(chemin_touche(nom), definition());
    maj_en_cours_ = false;
    return r;
}

void frm_positfrettes::load_touche(const QString& nom)
{
    maj_en_cours_ = true;
    colore_controles(nullptr, couleur_blanche(), true);
    if (const auto lignes = lit_touche(chemin_touche(nom))) {
        for (const LigneTouche& l : *lignes)
            for (auto it = champs_.cbegin(); it != champs_.cend(); ++it)
                if (it.key().compare(l.nom, Qt::CaseInsensitive) == 0)
                    it.value()->setText(l.texte);
    }
    maj_en_cours_ = false;
    dessine_frettes();
}

void frm_positfrettes::sauve_depuis_ecran()
{
    QFileDialog* d = CommonDialog1_;
    d->setWindowTitle(QStringLiteral("sauvegarder la définition de la touche."));
    d->setNameFilters({QStringLiteral("Fichiers touches (*.tch)"), QStringLiteral("tous les fichiers (*.*)")});
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setOption(QFileDialog::DontConfirmOverwrite, false);
    d->setOption(QFileDialog::ReadOnly, false);
    d->setDefaultSuffix(QStringLiteral("tch"));
    d->setDirectory(dossier_datas());
    d->selectFile(cmbficftouche_->currentText());
    if (d->exec() != QDialog::Accepted)
        return;
    const QString chemin = d->selectedFiles().value(0);
    if (chemin.isEmpty() || QFileInfo(chemin).fileName().isEmpty())
        return;
    const ResultatSauvegarde r = save_touche(chemin);
    if (!r) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("La définition n'a pas été enregistrée.\n%1").arg(r.erreur));
        return;
    }
    rafraichit_liste();
    cmbficftouche_->setEditText(QFileInfo(chemin).fileName());
}

// ---- diagram ---------------------------------------------------------------------------

void frm_positfrettes::bascule_schema()
{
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

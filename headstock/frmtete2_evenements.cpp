// frmtete2: the events of its controls and the operations they run.
#include "dossiers.h"
#include "fenetres.h"
#include "saisie.h"
#include "fichier_tete.h"
#include "frmtete2.h"
#include "impression_fenetre.h"
#include "impression_tete.h"
#include "ini.h"
#include "sons.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QUndoStack>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <cmath>

namespace kvn {

namespace {
// Raises the busy counter for the life of the object.
struct Occupe {
    // Raises the counter on construction and lowers it on destruction, so every return restores
    // it. Handlers that test occupe_ then ignore the signals the screen raises while it fills its
    // own controls.
    int& n;
    explicit Occupe(int& c) : n(c) { ++n; }
    ~Occupe() { --n; }
};
} // namespace

// The width and height of the drawing surface, which the add functions divide by the scale to
// place new objects.
double frmtete2::W() const { return Picture1->surface().largeur_echelle(); }
double frmtete2::H() const { return Picture1->surface().hauteur_echelle(); }

// The editor reaches the window only through these callbacks; the signals below feed it the
// drawing area's mouse and key events.
void frmtete2::connecte()
{
    editeur_.selectionne = [this](int k) { selectionne_objet(k); };
    editeur_.menu_objet = [this](int, double, double) { menobjet->popup(QCursor::pos()); };
    // A deletion requested from the drawing area is one undo step.
    editeur_.supprime = [this](int k) {
        commence_edition();
        supprime_objet(k);
        termine_edition(QStringLiteral("Supprimer l'objet"));
    };
    editeur_.commence_edition = [this] { commence_edition(); };
    // The editor's own fusion number wins. Otherwise fusion_ is used, which change_propriete sets
    // only while modifie_objet runs, so property edits get their control-and-object merge number.
    editeur_.termine_edition = [this](const QString& libelle, int fusion) {
        termine_edition(libelle, fusion >= 0 ? fusion : fusion_);
    };
    // After every redraw by the editor, the panel shows the selected object's values again.
    editeur_.apres_redessin = [this] { remplit_panneau(editeur_.selection()); };
    editeur_.montre = [this] { Picture1->rafraichit(); };
    editeur_.pointeur = [this](Qt::CursorShape c) { Picture1->setCursor(c); };

    connect(Picture1, &ZoneDessin::souris_enfoncee, this,
            [this](int b, int s, double x, double y) { editeur_.souris_enfoncee(b, s, x, y); });
    connect(Picture1, &ZoneDessin::souris_deplacee, this, [this](int b, int s, double x, double y) {
        const RepereTete& r = rendu_.repere();
        // Pixels become millimetres from the origin and scale of the repere. For example, ox 100,
        // echelle 2 and x 160 give X = 30 mm. Y is negated for display, so up is positive; the
        // distance is the hypotenuse divided by 10, in cm.
        const double X = (x - r.ox) / r.echelle, Y = (y - r.oy) / r.echelle;
        const QString cm = format_nombre(std::hypot(X, Y) / 10, QStringLiteral("0.00")) + QStringLiteral(" cm");
        Picture1->setToolTip(cm);
        StatusBar1->showMessage(QStringLiteral("X = %1 mm   Y = %2 mm   (%3 du centre du sillet)")
                                    .arg(format_nombre(X, QStringLiteral("0.0")), format_nombre(-Y, QStringLiteral("0.0")), cm));
        editeur_.souris_deplacee(b, s, x, y);
    });
    connect(Picture1, &ZoneDessin::souris_relachee, this,
            [this](int b, int s, double x, double y) { editeur_.souris_relachee(b, s, x, y); });
    connect(Picture1, &ZoneDessin::touche_enfoncee, this, [this](int t, int s) { editeur_.touche_enfoncee(t, s); });
    connect(Picture1, &ZoneDessin::touche_relachee, this, [this](int t, int s) {
        editeur_.touche_relachee(t, s);
        // After a key is released, focus goes back to the drawing so that further keys keep
        // reaching the editor.
        Picture1->setFocus();
    });
    // On resize the editor forgets its background before the full redraw.
    connect(Picture1, &ZoneDessin::redimensionnee, this, [this] {
        editeur_.oublie_fond();
        Redessiner();
    });

    connect(cmdtrait, &QPushButton::clicked, this, &frmtete2::ajoute_trait);
    connect(Command2, &QPushButton::clicked, this, &frmtete2::ajoute_cercle);
    connect(Cmdbezier, &QPushButton::clicked, this, &frmtete2::ajoute_bezier);
    connect(cmdtexte, &QPushButton::clicked, this, &frmtete2::ajoute_texte);
    connect(cmdlogo, &QPushButton::clicked, this, &frmtete2::ajoute_logo);
    connect(Command1, &QPushButton::clicked, this, &frmtete2::Redessiner);
    connect(cmdimprime, &QPushButton::clicked, this, &frmtete2::imprimer);
    // The print button also gets the menu of outputs: printer, preview or PDF.
    ajoute_choix_impression(cmdimprime, [this](SortieImpression s) { imprime(s); });
    connect(cmdexporter, &QPushButton::clicked, this, &frmtete2::exporter);
    connect(cmdnouveau, &QPushButton::clicked, this, &frmtete2::nouveau);
    connect(cmdsauver, &QPushButton::clicked, this, &frmtete2::sauvegarder);
    connect(Command5, &QPushButton::clicked, this, [this] {
        const int k = objet_selectionne();
        if (!doc_.existe(k))
            return;
        // The editor's own undo is dropped first. The deletion is one step, and the redraw follows
        // because supprime_objet does not redraw.
        editeur_.oublie_annulation();
        commence_edition();
        supprime_objet(k);
        termine_edition(QStringLiteral("Supprimer l'objet"));
        Redessiner();
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { selection_liste(); });
    // activated fires only on the user's choice. On refusal or failed load, the combo goes back to
    // the open document's name under occupe_. For a never-saved document findText("") gives -1,
    // which leaves no item selected.
    connect(Combo2, &QComboBox::activated, this, [this](int i) {
        const QString nom = Combo2->itemText(i);
        if (peut_fermer() && load_tete(nom)) {
            ecrit_param(QStringLiteral("TETE"), QStringLiteral("LastTETE"), nom);
            return;
        }
        abandonne_.reset();   // the document stays: its changes are worth asking about again
        Occupe o(occupe_);
        Combo2->setCurrentIndex(Combo2->findText(nom_document_));
    });

    // There is no occupe_ test here. The scale is neither in EtatTete nor in modifie, so a change
    // records no step and adds no '*'. A value of 0 or less keeps the previous scale and says so
    // in the status bar.
    connect(txtechelle, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (echelle_valide(t) <= 0) {
            dit(QStringLiteral("Echelle « %1 » impossible : le dessin garde l'échelle %2.").arg(t, texte_nombre(doc_.echelle())));
            return;
        }
        doc_.fixe_echelle(t);
        StatusBar1->clearMessage();
        Redessiner();
    });
    // The margin is outside undo. Only the title's '*' reacts, through modifie comparing
    // marge_enregistree_.
    connect(txtmarge, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (occupe_)
            return;
        doc_.marge = t;
        Redessiner();
        montre_modifie();
    });
    // The spacing only marks the title. There is no redraw here.
    connect(txtdist2cordes, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (occupe_)
            return;
        doc_.ecartement = t;
        montre_modifie();
    });
    // editingFinished fires on Enter and also when the field loses focus.
    connect(txtnbcordes, &QLineEdit::editingFinished, this, &frmtete2::valide_nbcordes);
}

// ---- the object list --------------------------------------------------------------------------

int frmtete2::objet_selectionne() const
{
    // Returns -1 when nothing is selected or when the stored number no longer names an existing
    // object.
    if (Combo1->currentIndex() < 0)
        return -1;
    const int k = Combo1->currentData().toInt();
    return doc_.existe(k) ? k : -1;
}

void frmtete2::selectionne_objet(int k)
{
    // Selecting the current item again emits no signal, so in that case selection_liste is called
    // directly to refresh the editor and the panel.
    const int i = Combo1->findData(k);
    if (i >= 0 && i != Combo1->currentIndex())
        Combo1->setCurrentIndex(i);
    else if (i >= 0)
        selection_liste();
}

void frmtete2::ajoute_entree(int k, bool reconstruite)
{
    // The item data is the object number, which objet_selectionne reads back.
    Combo1->addItem(doc_.nom_liste(k, reconstruite), k);
}

void frmtete2::remplit_liste(bool reconstruite)
{
    {
        // The clear, the additions and the choice of the last item happen under occupe_, so they
        // trigger no selection. selection_liste then runs once, after the counter drops.
        Occupe o(occupe_);
        Combo1->clear();
        // Objects are numbered from 1 to indice_max.
        for (int i = 1; i <= doc_.indice_max(); ++i)
            ajoute_entree(i, reconstruite);
        Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    selection_liste();
}

void frmtete2::selection_liste()
{
    if (occupe_)
        return;
    const int k = objet_selectionne();
    editeur_.fixe_selection(k);
    remplit_panneau(k);
}

void frmtete2::remplit_panneau(int k)
{
    // The setters below emit valueChanged and toggled. Under occupe_, change_propriete ignores
    // them, so showing an object's values never edits it.
    Occupe o(occupe_);
    const bool actif = doc_.existe(k);
    Frameobjet->setEnabled(actif);
    Framecercle->hide();
    Framemecanique->hide();
    FrameTexte->hide();
    if (!actif) {
        txtzorder->clear();
        return;
    }
    QPalette p = lblcolor->palette();
    p.setColor(QPalette::Window, couleur_qt(couleur_sur(doc_.get_couleur(k))));
    lblcolor->setPalette(p);
    Slider4->setValue(doc_.get_epaisseurtrait(k));
    lblepaisseur->setText(QString::number(doc_.get_epaisseurtrait(k)));
    Check1->setChecked(doc_.get_symetrie(k) != 0);
    txtzorder->setText(doc_.get_Zorder(k));
    switch (doc_.type(k)) {
    case type_cercle:
        Framecercle->show();
        initboutons_cercles(k);
        break;
    case type_texte: {
        FrameTexte->show();
        // An empty font name is shown as Arial. It is matched case-insensitively, and an unlisted
        // name is shown as typed text.
        QString fonte = doc_.carac(k, QStringLiteral("Fntname"));
        if (fonte.isEmpty())
            fonte = QStringLiteral("Arial");
        const int i = cmbfonte->findText(fonte, Qt::MatchFixedString);
        if (i >= 0)
            cmbfonte->setCurrentIndex(i);
        else
            cmbfonte->setCurrentText(fonte);
        Check2->setChecked(vrai_sur(doc_.carac(k, QStringLiteral("Fntbold"))));
        txttexte->setText(doc_.carac(k, QStringLiteral("txt")));
        // The slider value is fntsize × scale × 200. For example, fntsize 30 with a scale of 0.1
        // gives 600; setValue clamps the value to 1..1000.
        const int taille = entier_sur(doc_.nombre_carac(k, QStringLiteral("fntsize")) * doc_.echelle() * 200, -1000000, 1000000, 0);
        tailletexte->setValue(taille);
        lbltailletexte->setText(QString::number(tailletexte->value()));
        break;
    }
    case type_mecanique: {
        Framemecanique->show();
        double r = doc_.get_rayon(k);
        // The diameter is twice the radius, so radius 12.5 shows 25; the slider clamps the value
        // to 1..100.
        diametremecanique->setValue(entier_sur(2 * r, -1000000, 1000000, 0));
        lbldia->setText(QString::number(diametremecanique->value()));
        const QString cote = doc_.get_orientation(k);
        // "Gauche" checks button 0 and "Droite" button 2; any other value checks Auto (1).
        chkposmec[cote == QStringLiteral("Gauche") ? 0 : cote == QStringLiteral("Droite") ? 2 : 1]->setChecked(true);
        break;
    }
    default: break;
    }
}

void frmtete2::initboutons_cercles(int k)
{
    Occupe o(occupe_);
    // The angles are stored in degrees and a missing one reads as 1e6. The sliders take tenths, so
    // 45.5° becomes 455, and values outside ±7200 are clamped by the slider.
    const double deb = doc_.nombre_carac(k, QStringLiteral("AngleDeb"), 1e6);
    const double fin = doc_.nombre_carac(k, QStringLiteral("AngleFin"), 1e6);
    Slider1->setValue(entier_sur(deb * 10, -10000000, 10000000, 0));
    Slider2->setValue(entier_sur(fin * 10, -10000000, 10000000, 0));
    lblA1->setText(texte_nombre(deb));
    lblA2->setText(texte_nombre(fin));
    Slider3->setValue(entier_sur(doc_.get_rayon(k), -10000000, 10000000, 0));
    lblrayon->setText(QString::number(Slider3->value()));
    Slider4->setValue(doc_.get_epaisseurtrait(k));
    Check1->setChecked(doc_.get_symetrie(k) != 0);
}

void frmtete2::supprime_objet(int k)
{
    if (!doc_.existe(k))
        return;
    doc_.Supprimerobjet(k);
    montre_parametres();
    // A deletion can lower the string count (see EtatTete), so the parameter fields are refreshed
    // before the list is rebuilt.
    remplit_liste(true);
}

// ---- property panel --------------------------------------------------------------------------------

void frmtete2::change_propriete(const std::function<void(int)>& changement, bool redessine)
{
    // Ignored while the screen fills its own controls, or when no existing object is selected.
    if (occupe_)
        return;
    const int k = objet_selectionne();
    if (!doc_.existe(k))
        return;
    // The moves of one control on one object make one step of undo.
    const QObject* source = sender();
    // The merge number mixes the sending control's address with the object number (k ×
    // 2654435761). It is masked to 30 bits, so it is never negative and never -1. Repeated moves
    // of one control on one object merge; another control or another object starts a new step.
    fusion_ = int((reinterpret_cast<quintptr>(source) ^ quintptr(k) * 2654435761u) & 0x3FFFFFFF);
    // termine_edition reads fusion_ during modifie_objet. Resetting it to -1 afterwards keeps
    // later edits in the editor from merging.
    editeur_.modifie_objet(k, [&] { changement(k); });
    fusion_ = -1;
    if (redessine)
        Redessiner();
}

void frmtete2::slider_angle(bool premier)
{
    if (occupe_)
        return;
    QSlider* s = premier ? Slider1 : Slider2;
    const int autre = premier ? Slider2->value() : Slider1->value();
    // Angle 1 is held between angle 2 + 1° and angle 2 + 360°, and angle 2 between angle 1 − 360°
    // and angle 1 − 1°, in tenths. For example, with Slider2 at 900, moving Slider1 to 850 gives
    // bas 910 and haut 4500, so it snaps to 910 (91.0°).
    const int bas = premier ? autre + 10 : autre - 3600;
    const int haut = premier ? autre + 3600 : autre - 10;
    int v = s->value();
    if (v < bas || v > haut) {
        v = (std::abs(v - bas) <= std::abs(v - haut)) ? bas : haut;
        // The correction is set under occupe_, so the recursive valueChanged is ignored. The value
        // is read back because the slider clamps it to its own range.
        Occupe o(occupe_);
        s->setValue(v);
        v = s->value();
    }
    (premier ? lblA1 : lblA2)->setText(texte_nombre(v / 10.0));
    change_propriete([&](int k) {
        const double a = v / 10.0;
        // Only the moved angle is passed; the other pointer is null and is left unchanged.
        doc_.modifie_angles_cercle(k, premier ? &a : nullptr, premier ? nullptr : &a);
    });
}

void frmtete2::connecte_proprietes()
{
    connect(Command4, &QPushButton::clicked, this, [this] {
        const int k = objet_selectionne();
        if (!doc_.existe(k))
            return;
        const std::optional<QColor> choisie =
            dialogues_.couleur(this, couleur_qt(couleur_sur(doc_.get_couleur(k))), QStringLiteral("Couleur"));
        // A cancelled dialog or an invalid colour changes nothing. Otherwise the swatch is updated
        // before the document.
        if (!choisie || !choisie->isValid())
            return;
        const int c = couleur_rgb(*choisie);
        QPalette p = lblcolor->palette();
        p.setColor(QPalette::Window, couleur_qt(c));
        lblcolor->setPalette(p);
        change_propriete([&](int i) { doc_.modifie_couleur(i, c); });
    });
    connect(Check1, &QCheckBox::toggled, this,
            [this](bool b) { change_propriete([&](int k) { doc_.modifie_symetrie(k, b ? 1 : 0); }); });
    connect(Slider4, &QSlider::valueChanged, this, [this](int v) {
        lblepaisseur->setText(QString::number(v));
        change_propriete([&](int k) { doc_.modifie_EpaisseurTrait(k, v); });
    });
    connect(Slider1, &QSlider::valueChanged, this, [this] { slider_angle(true); });
    connect(Slider2, &QSlider::valueChanged, this, [this] { slider_angle(false); });
    connect(Slider3, &QSlider::valueChanged, this, [this](int v) {
        lblrayon->setText(QString::number(v));
        change_propriete([&](int k) { doc_.modifie_rayon(k, v); });
    });
    for (QRadioButton* b : chkposmec)
        connect(b, &QRadioButton::toggled, this, [this, b](bool coche) {
            // Checking a button also unchecks another, and only the checked button's signal acts,
            // so each choice makes one change.
            if (!coche)
                return;
            change_propriete([&](int k) {
                doc_.fixe_carac(k, QStringLiteral("Orientation"), QString::number(b->property("index").toInt()));
            });
        });
    connect(diametremecanique, &QSlider::valueChanged, this, [this](int v) {
        // Ignored while a file loads. The radius stored is half the diameter, so 25 gives "12.5".
        if (chargement_)
            return;
        lbldia->setText(QString::number(v));
        change_propriete([&](int k) { doc_.fixe_carac(k, QStringLiteral("Rayon"), texte_nombre(v / 2.0)); });
    });
    // textActivated fires only on the user's choice, not on the refill in changeEvent. The drawing
    // is redone at once.
    connect(cmbfonte, &QComboBox::textActivated, this, [this](const QString& t) {
        change_propriete([&](int k) { doc_.fixe_carac(k, QStringLiteral("fntname"), texte_sur(t)); }, true);
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool b) {
        change_propriete([&](int k) {
            doc_.fixe_carac(k, QStringLiteral("fntbold"), b ? QStringLiteral("True") : QStringLiteral("False"));
        });
    });
    // textEdited fires only on typing, not on the setText from remplit_panneau.
    connect(txttexte, &QLineEdit::textEdited, this, [this](const QString& t) {
        change_propriete([&](int k) { doc_.fixe_carac(k, QStringLiteral("txt"), texte_sur(t)); });
    });
    connect(tailletexte, &QSlider::valueChanged, this, [this](int v) {
        lbltailletexte->setText(QString::number(v));
        // The inverse of the panel's formula: fntsize = v / (200 × scale). For example, 600 with a
        // scale of 0.1 gives 30.
        change_propriete(
            [&](int k) { doc_.fixe_carac(k, QStringLiteral("fntsize"), texte_nombre(v / (200.0 * doc_.echelle()))); }, true);
    });
    connect(txtzorder, &QLineEdit::returnPressed, this, [this] {
        const int k = objet_selectionne();
        if (!doc_.existe(k))
            return;
        // The typed text becomes a whole number that is applied on Enter as one undo step,
        // followed by a redraw.
        const int z = entier_sur(val_nombre(txtzorder->text()), -1000000, 1000000, 0);
        commence_edition();
        doc_.modifie_zorder(k, z);
        termine_edition(QStringLiteral("Plan de l'objet"));
        Redessiner();
    });
}

// ---- adding --------------------------------------------------------------------------------------------

bool frmtete2::table_pleine(int k)
{
    // The add functions return a k below 1 when nothing was added. This closes the edit the caller
    // opened, where an unchanged state pushes no step, and tells the user the k_objets_max limit
    // is reached.
    if (k >= 1)
        return false;
    termine_edition(QString());
    message(QStringLiteral("Objets"),
            QStringLiteral("Le dessin compte déjà %1 objets : aucun objet n'est ajouté.").arg(k_objets_max));
    return true;
}

void frmtete2::apres_ajout(int k)
{
    // The step is labelled with the new object's name. Only its entry is appended, and selecting
    // it raises currentIndexChanged, which runs selection_liste. Only the new object is then drawn
    // before the refresh.
    termine_edition(QStringLiteral("Ajouter %1").arg(doc_.nom_liste(k, false)));
    editeur_.oublie_annulation();
    ajoute_entree(k, false);
    Combo1->setCurrentIndex(Combo1->count() - 1);   // selects it: handles and panel
    rendu_.dessine_objet(Picture1->surface(), k);
    Picture1->rafraichit();
}

void frmtete2::ajoute_trait()
{
    const double e = doc_.echelle();
    commence_edition();
    // Positions are fractions of the drawing area divided by the scale; for example, W 800 and
    // scale 2 give W / 4 / e = 100.
    const int k = doc_.ajoute_Trait(rendu_.repere(), W() / 4 / e, H() / 4 / e, W() / 2 / e, H() / 2 / e, 0, 0);
    if (!table_pleine(k))
        apres_ajout(k);
}

void frmtete2::ajoute_cercle()
{
    const double e = doc_.echelle();
    commence_edition();
    // Symmetry follows the current state of Check1. The circle sliders are filled after
    // apres_ajout has selected the new object.
    const int k = doc_.ajoute_cercle(rendu_.repere(), W() / 3 / e, H() / 3 / e, 50, 0, 0, 180, Check1->isChecked() ? 1 : 0);
    if (table_pleine(k))
        return;
    apres_ajout(k);
    initboutons_cercles(k);
}

void frmtete2::ajoute_bezier()
{
    const double e = doc_.echelle();
    // Each point is divided by the scale and rounded to whole numbers.
    auto p = [&](double x, double y) { return QPoint(int(std::lround(x / e)), int(std::lround(y / e))); };
    const std::array<QPoint, 4> c = {p(W() / 4, W() / 4), p(H() / 4, H() / 3), p(H() / 2, H() / 2), p(H() / 3, H() / 2.5)};
    commence_edition();
    const int k = doc_.ajoute_Bezier(rendu_.repere(), 0, 0, 100, c);
    if (!table_pleine(k))
        apres_ajout(k);
}

void frmtete2::ajoute_texte()
{
    const double e = doc_.echelle();
    commence_edition();
    const int k = doc_.ajoute_texte(rendu_.repere(), QStringLiteral("Texte"), QStringLiteral("ARIAL"), 30, true,
                                    W() / 6 / e, H() / 6 / e, 0, 0);
    if (!table_pleine(k))
        apres_ajout(k);
}

void frmtete2::ajoute_logo()
{
    DemandeFichier demande;
    demande.titre = QStringLiteral("Charger un logo.");
    demande.dossier = dossier_datas();
    demande.nom_propose = Combo2->currentText();
    demande.filtres = {QStringLiteral("Fichiers images (*.gif *.jpg *.bmp)"), QStringLiteral("tous les fichiers (*.*)")};
    demande.filtre = demande.filtres.front();
    const QString chemin = dialogues_.fichier(this, demande);
    if (chemin.trimmed().isEmpty())
        return;
    // The image size is read before any edit is opened. An unreadable image, or one above
    // k_pixels_logo_max, is refused with the limit given in units of 1024 × 1024 pixels.
    const QSize t = CacheLogos::taille_image(chemin);
    if (!t.isValid()) {
        message(QStringLiteral("Logo"),
                QStringLiteral("L'image « %1 » ne peut pas être lue (ou dépasse %2 millions de pixels) : aucun logo n'est ajouté.")
                    .arg(QFileInfo(chemin).fileName())
                    .arg(k_pixels_logo_max / (1024 * 1024)));
        return;
    }
    const double e = doc_.echelle();
    // The logo's size is its pixels × twips per pixel / scale. For example, 200 px at 15 twips per
    // pixel and scale 1 gives 3000.
    const double tpp = Picture1->surface().twips_par_pixel();
    commence_edition();
    const int k = doc_.ajoute_logo(rendu_.repere(), chemin, W() / 3 / e, H() / 3 / e, t.width() * tpp / e, t.height() * tpp / e);
    if (table_pleine(k))
        return;
    apres_ajout(k);
    Redessiner();
}

// ---- parameters -----------------------------------------------------------------------------------------

void frmtete2::montre_parametres()
{
    // Under occupe_, the margin and spacing handlers do not write these values back into the
    // document.
    Occupe o(occupe_);
    txtmarge->setText(doc_.marge);
    txtnbcordes->setText(QString::number(doc_.nbcordes));
    txtdist2cordes->setText(doc_.ecartement);
}

void frmtete2::valide_nbcordes()
{
    // cordes_en_cours_ blocks re-entry, for example editingFinished raised again when the question
    // dialog takes focus. Fin clears the flag on every return.
    if (occupe_ || cordes_en_cours_)
        return;
    cordes_en_cours_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{cordes_en_cours_};
    const int ancien = doc_.nbcordes;
    const QString texte = txtnbcordes->text();
    // A whole number of strings, as typed: anything else is refused where it was typed and
    // never costs a tuning machine.
    static const QRegularExpression entier(QStringLiteral("^\\s*\\+?\\d{1,9}([.,]0*)?\\s*$"));
    if (!entier.match(texte).hasMatch()) {
        marque_champ(txtnbcordes, explication_pas_un_nombre(texte.left(40), QString::number(ancien)));
        return;
    }
    const double v = val_nombre(texte);
    // From 255.5 upward the value is refused; with only zeros allowed after the separator, the
    // range is 0..255.
    if (!std::isfinite(v) || v >= 255.5) {
        marque_champ(txtnbcordes, QStringLiteral("« %1 » n'est pas un nombre de cordes de 0 à 255 : %2 est utilisé")
                                      .arg(texte.left(40))
                                      .arg(ancien));
        return;
    }
    efface_marque(txtnbcordes);
    const int n = int(std::nearbyint(v));
    if (n != ancien) {
        commence_edition();
        // creermecaniques asks before fewer strings cost tuning machines. On refusal the old count
        // is restored, and the edit then closes with no step because nothing changed.
        const bool ok = creermecaniques(doc_, n, [this] {
            return dialogues_.question(this, QStringLiteral("Attention"), question_moins_de_cordes());
        });
        if (!ok)
            doc_.nbcordes = ancien;
        termine_edition(QStringLiteral("Nombre de cordes"));
        montre_parametres();
        if (!ok)
            return;
        // The list is rebuilt only when the count really changed.
        remplit_liste(true);
    }
    Redessiner();
}

// ---- whole-document operations -------------------------------------------------------------------------

void frmtete2::Redessiner()
{
    Sablier sablier;
    editeur_.redessine_tout();
}

void frmtete2::charge_lstfics()
{
    Occupe o(occupe_);
    const QString courant = Combo2->currentText();
    Combo2->clear();
    Combo2->addItems(kvn::charge_lstfics());
    Combo2->setCurrentIndex(Combo2->findText(courant));
}

bool frmtete2::load_tete(const QString& nom)
{
    Sablier sablier;
    chargement_ = true;
    // Loading into a copy leaves doc_ untouched when the file cannot be read. chargement_ keeps
    // the diameter handler quiet meanwhile.
    DocumentTete essai = doc_;
    const ResultatChargement r = kvn::load_tete(essai, nom);
    if (!r.lu) {
        chargement_ = false;
        message(QStringLiteral("Fichier Tête"), r.remarques.join(u'\n'));
        return false;
    }
    editeur_.oublie_annulation();
    {
        Occupe o(occupe_);
        // Only the objects, margin, string count and spacing are taken; the scale stays. The logo
        // cache is emptied. Because occupe_ suppresses selection_liste, the editor is told the
        // selection directly.
        doc_.objets = std::move(essai.objets);
        doc_.marge = essai.marge;
        doc_.nbcordes = essai.nbcordes;
        doc_.ecartement = essai.ecartement;
        rendu_.logos().vide();
        efface_marque(txtnbcordes);
        montre_parametres();
        Combo1->clear();
        for (int i = 1; i <= doc_.indice_max(); ++i)
            ajoute_entree(i, true);
        Combo1->setCurrentIndex(Combo1->count() - 1);
        editeur_.fixe_selection(objet_selectionne());
        const QString fichier = QFileInfo(nom).fileName();
        Combo2->setCurrentIndex(Combo2->findText(fichier));
        nom_document_ = fichier;
    }
    Redessiner();
    chargement_ = false;
    // A loaded file starts a history of its own.
    pile_->clear();
    note_document();
    dit(QStringLiteral("« %1 » : %2 objet(s).").arg(QFileInfo(nom).fileName()).arg(doc_.nombre()));
    // Remarks about capped or skipped content are shown only after a successful load.
    if (!r.remarques.isEmpty())
        message(QStringLiteral("Fichier Tête"), r.remarques.join(u'\n'));
    return true;
}

bool frmtete2::sauvegarder()
{
    DemandeFichier demande;
    demande.titre = QStringLiteral("sauvegarder la définition d'une tête.");
    demande.dossier = dossier_datas();
    demande.nom_propose = Combo2->currentText();
    demande.filtres = {QStringLiteral("Fichiers tetes (*.tte)"), QStringLiteral("tous les fichiers (*.*)")};
    demande.filtre = demande.filtres.front();
    demande.suffixe = QStringLiteral("tte");
    demande.enregistrer = true;
    QString chemin = dialogues_.fichier(this, demande);
    // A blank path (cancelled dialog) or a path with no file name saves nothing.
    if (chemin.trimmed().isEmpty() || QFileInfo(chemin).fileName().isEmpty())
        return false;
    if (QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".tte");   // the default extension, whatever dialog chose the name
    Sablier sablier;
    // Normalised before writing, so the file holds the same state that note_document records
    // below.
    doc_.normalise();
    const ResultatSauvegarde r = sauve_tete(doc_, chemin);
    if (!r) {
        message(QStringLiteral("Sauvegarder"), QStringLiteral("La tête n'a pas été enregistrée : %1").arg(r.erreur));
        return false;
    }
    // The list is reloaded so a new file appears in it. LastTETE gets the bare name when the file
    // is listed, and the full path otherwise.
    charge_lstfics();
    const QString nom = QFileInfo(chemin).fileName();
    {
        Occupe o(occupe_);
        const int i = Combo2->findText(nom);
        if (i >= 0)
            Combo2->setCurrentIndex(i);
        ecrit_param(QStringLiteral("TETE"), QStringLiteral("LastTETE"), i >= 0 ? nom : chemin);
    }
    nom_document_ = nom;
    // setClean marks the stack at the saved point.
    pile_->setClean();
    note_document();
    dit(QStringLiteral("Tête enregistrée dans « %1 ».").arg(nom));
    return true;
}

void frmtete2::imprimer()
{
    joue_son(QStringLiteral("impression"));
    const MessagesImpressionDe messages(this);   // the job's messages are this window's
    Sablier sablier;
    if (!imprime_tete(doc_, rendu_.logos()))
        dit(QStringLiteral("L'impression n'a pas pu se faire."));
    // The drawing is redone after the print job, whatever its result.
    Redessiner();
}

void frmtete2::nouveau()
{
    if (!peut_fermer())
        return;
    editeur_.oublie_annulation();
    doc_.vide();
    {
        Occupe o(occupe_);
        Combo1->clear();
        // Cleared under occupe_, so no selection or load handler runs. Index -1 leaves no file
        // selected.
        Combo2->setCurrentIndex(-1);
    }
    // The tuning machines are recreated for the string count that vide leaves, and the callback's
    // constant true means no question is asked.
    creermecaniques(doc_, doc_.nbcordes, [] { return true; });
    remplit_liste(true);
    Redessiner();
    nom_document_.clear();
    // A new headstock starts an empty history, and its state is recorded as saved.
    pile_->clear();
    note_document();
}

void frmtete2::reconstruit_liste(int garder)
{
    {
        Occupe o(occupe_);
        Combo1->clear();
        for (int i = 1; i <= doc_.indice_max(); ++i)
            ajoute_entree(i, true);
        const int j = Combo1->findData(garder);
        // The object numbered garder stays selected if it still exists; otherwise the last object
        // is selected.
        Combo1->setCurrentIndex(j >= 0 ? j : Combo1->count() - 1);
    }
    selection_liste();
}

} // namespace kvn

/*
 * Builds the non-modal router dialog and keeps it live. The first Show event, each edit of a
 * dimension field after that, and each click on a template or guide option all call initdessin.
 * initdessin reads the three fields into reglage_, redraws the schematic in Picture1, then writes
 * the offset and the rule sentence. The guide options store their index in reglage_.position_guide
 * before redrawing. The template options change only the sentence, which reads them back through
 * sorte_gabarit. Picture2 holds the static legend and is redrawn only when it reports a resize.
 */
#include "defonceuse.h"
#include "saisie.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvn {

namespace {
// The schematic view: 420 × 360 pixels, that is 6300 × 5400 twips.
constexpr int k_largeur_vue = 420, k_hauteur_vue = 360;

// Creates a label owned by parent; the object name is set only when nom is given.
QLabel* etiquette(QWidget* parent, const QString& texte, const char* nom = nullptr)
{
    auto* l = new QLabel(texte, parent);
    if (nom)
        l->setObjectName(QString::fromLatin1(nom));
    return l;
}
} // namespace

// Builds the controls only: nothing is drawn until the first Show event reaches event().
defonceuse::defonceuse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("defonceuse"));
    setWindowTitle(QStringLiteral("Règlage défonceuse"));
    setModal(false);
    cree_controles();
}

defonceuse::~defonceuse() = default;

// The field is owned by the dialog. Each keystroke redraws, but only once ouvert_ is set, so text
// changes made before the dialog is first shown leave the drawing and the offset field untouched.
QLineEdit* defonceuse::champ_cote(const char* nom, const QString& defaut)
{
    auto* champ = new QLineEdit(defaut, this);
    champ->setObjectName(QString::fromLatin1(nom));
    champ->setMaximumWidth(80);
    connect(champ, &QLineEdit::textChanged, this, [this] {
        if (ouvert_)
            initdessin();
    });
    return champ;
}

void defonceuse::cree_controles()
{
    auto* colonne = new QVBoxLayout(this);
    // With SetFixedSize the dialog takes its contents' size and the user cannot resize it.
    colonne->setSizeConstraint(QLayout::SetFixedSize);

    // Indices 0 and 1 match SorteGabarit::interieur and exterieur, and neither option starts
    // checked. They are children of the dialog while the guide options are children of Frame1, so
    // Qt's per-parent auto-exclusivity keeps the two groups apart.
    const std::array<QString, 2> legendes = {k_gabarit_interieur, k_gabarit_exterieur};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(legendes[size_t(i)], this);
        o->setObjectName(QStringLiteral("optgabintouext"));
        o->setProperty("Index", i);
        // A click only redraws: initdessin reads the choice back through sorte_gabarit.
        connect(o, &QRadioButton::clicked, this, &defonceuse::initdessin);
        optgabintouext_[size_t(i)] = o;
        colonne->addWidget(o);
    }

    auto* milieu = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;

    auto* Frame2 = new QGroupBox(QStringLiteral("Fraise"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(Frame2);
    // The default texts match the ReglageDefonceuse defaults (13, 20 and 10 mm), so the first read
    // changes no value.
    txtdiafraise_ = champ_cote("txtdiafraise", QStringLiteral("13"));
    txtproffraise_ = champ_cote("txtproffraise", QStringLiteral("20"));
    g2->addWidget(etiquette(Frame2, QStringLiteral("Diametre de coupe")), 0, 0);
    g2->addWidget(txtdiafraise_, 0, 1);
    g2->addWidget(etiquette(Frame2, QStringLiteral("mm")), 0, 2);
    g2->addWidget(etiquette(Frame2, QStringLiteral("Profondeur de coupe")), 1, 0);
    g2->addWidget(txtproffraise_, 1, 1);
    g2->addWidget(etiquette(Frame2, QStringLiteral("mm")), 1, 2);
    gauche->addWidget(Frame2);

    auto* Frame1 = new QGroupBox(QStringLiteral("Guide"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    txtdiaguide_ = champ_cote("txtdiaguide", QStringLiteral("10"));
    g1->addWidget(etiquette(Frame1, QStringLiteral("Diametre du guide")), 0, 0);
    g1->addWidget(txtdiaguide_, 0, 1);
    g1->addWidget(etiquette(Frame1, QStringLiteral("mm")), 0, 2);
    const std::array<QString, 3> positions = {QStringLiteral("Fixé à la semelle"),
                                              QStringLiteral("Roulement au dessus de la fraise"),
                                              QStringLiteral("Roulement au dessous de la fraise")};
    int ligne = 1;
    // Rows run from index 2 down to 0, so "au dessous" is on top and "Fixé à la semelle" is last.
    // optposguide_ is indexed by PositionGuide, not by row.
    for (int i : {2, 1, 0}) {
        auto* o = new QRadioButton(positions[size_t(i)], Frame1);
        o->setObjectName(QStringLiteral("optposguide"));
        o->setProperty("Index", i);
        // The position is stored before initdessin so that the schematic is drawn with the new
        // guide.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            reglage_.position_guide = i;
            initdessin();
        });
        optposguide_[size_t(i)] = o;
        g1->addWidget(o, ligne++, 0, 1, 3);
    }
    // setChecked does not emit clicked, so reglage_.position_guide keeps its default
    // guide_semelle, which matches this option.
    optposguide_[guide_semelle]->setChecked(true);
    gauche->addWidget(Frame1);

    auto* decalage = new QHBoxLayout;
    decalage->addWidget(etiquette(this, QStringLiteral("Décalage du gabarit"), "Label7"));
    // The field is read-only and shows k_decalage_inconnu until initdessin writes an offset.
    txtdecalgabarit_ = new QLineEdit(k_decalage_inconnu, this);
    txtdecalgabarit_->setObjectName(QStringLiteral("txtdecalgabarit"));
    txtdecalgabarit_->setReadOnly(true);
    txtdecalgabarit_->setMaximumWidth(80);
    decalage->addWidget(txtdecalgabarit_);
    decalage->addWidget(etiquette(this, QStringLiteral("mm")));
    decalage->addStretch();
    gauche->addLayout(decalage);
    gauche->addStretch();
    milieu->addLayout(gauche);

    auto* droite = new QVBoxLayout;
    Picture1_ = new ZoneDessin(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    // The view keeps a fixed size so that the schematic, drawn in twips from the surface's size,
    // always has the same layout.
    Picture1_->setFixedSize(k_largeur_vue, k_hauteur_vue);
    droite->addWidget(Picture1_);
    Picture2_ = new ZoneDessin(this);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setFixedSize(180, 48);
    // The legend never changes, so it is drawn on each resize report and not on each initdessin.
    connect(Picture2_, &ZoneDessin::redimensionnee, this, [this] {
        dessine_legende_defonceuse(Picture2_->surface());
        Picture2_->rafraichit();
    });
    droite->addWidget(Picture2_);
    milieu->addLayout(droite);
    colonne->addLayout(milieu);

    lblexplication_ = etiquette(this, QString(), "lblexplication");
    lblexplication_->setWordWrap(true);
    // Three lines are reserved so that the fixed-size dialog does not change height when the
    // sentence appears or is cleared.
    lblexplication_->setMinimumHeight(lblexplication_->fontMetrics().height() * 3);
    colonne->addWidget(lblexplication_);

    Fermer_ = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer_->setObjectName(QStringLiteral("Fermer"));
    // Without this, Enter in a field would trigger the dialog's default button and close the
    // dialog.
    Fermer_->setAutoDefault(false);
    connect(Fermer_, &QPushButton::clicked, this, &defonceuse::close);
    colonne->addWidget(Fermer_, 0, Qt::AlignRight);
}

// The base class handles the event first. Only the first Show sets ouvert_ and draws, and from
// then on the fields keep the drawing current, so later shows do not redraw.
bool defonceuse::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::Show && !ouvert_) {
        ouvert_ = true;
        initdessin();
    }
    return r;
}

// Returns aucune when neither option is checked; explication_gabarit then falls into its exterieur
// branch.
SorteGabarit defonceuse::sorte_gabarit() const
{
    if (optgabintouext_[0]->isChecked())
        return SorteGabarit::interieur;
    if (optgabintouext_[1]->isChecked())
        return SorteGabarit::exterieur;
    return SorteGabarit::aucune;
}

// lit_cote keeps the previous value for unusable text, and utilisee is the value actually in
// force, quoted in the mark. For example, "abc" with a previous 13 leaves 13 and says so. "0" is
// stored by lit_cote but etat_cote reports it as not positive, so the field is marked and the call
// returns false.
bool defonceuse::lit_champ(QLineEdit* champ, float& valeur)
{
    const QString texte = champ->text();
    valeur = lit_cote(texte, valeur);
    const QString utilisee = texte_simple(valeur);
    switch (etat_cote(texte)) {
    case EtatCote::correcte:
        efface_marque(champ);
        return true;
    case EtatCote::pas_un_nombre:
        marque_champ(champ, explication_pas_un_nombre(texte, utilisee));
        break;
    case EtatCote::pas_positive:
        marque_champ(champ, explication_pas_positif(texte, utilisee));
        break;
    case EtatCote::trop_grande:
        marque_champ(champ, QStringLiteral("« %1 » dépasse %2 mm : %3 est utilisé")
                                .arg(texte, texte_simple(k_cote_max_mm), utilisee));
        break;
    }
    return false;
}

void defonceuse::initdessin()
{
    const bool fraise = lit_champ(txtdiafraise_, reglage_.diametre_fraise);
    const bool guide = lit_champ(txtdiaguide_, reglage_.diametre_guide);
    lit_champ(txtproffraise_, reglage_.profondeur);   // the depth changes only the drawing

    Picture1_->ajuste_image();
    // The metal parts take the palette's button colour, converted by couleur_rgb.
    dessine_schema_defonceuse(Picture1_->surface(), reglage_,
                              couleur_rgb(QApplication::palette().color(QPalette::Button)));

    // An offset from a diameter the field does not show would be a false result: none is
    // shown until both diameters are read as typed.
    if (fraise && guide) {
        // Worked case: cutter 13 and guide 10 give −(13 − 10) / 2 = −1.5. The offset is formatted
        // into the field and then parsed back, so the sentence quotes exactly the value the field
        // shows.
        txtdecalgabarit_->setText(texte_simple(decalage_gabarit(reglage_.diametre_fraise, reglage_.diametre_guide)));
        const double x = val_nombre(txtdecalgabarit_->text());
        // With x = −1.5, an inside template must be larger by 1.5 and an outside template smaller.
        lblexplication_->setText(explication_gabarit(x, sorte_gabarit()));
    } else {
        txtdecalgabarit_->setText(k_decalage_inconnu);
        lblexplication_->clear();
    }
    // The view is refreshed once, after the schematic has been drawn and the offset and sentence
    // have been written.
    Picture1_->rafraichit();
}

} // namespace kvn

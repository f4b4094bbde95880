/*
 * A frameless modal dialog that lists positions along the neck and prints the sections chosen
 * among them. remplit fills the list and preselects entries. imprime, or a choice from the print
 * button's menu, reads the selection and hands lance_impression a job that calls imprime_coupes
 * with the stored definition and file name. The output kind lives in sortie_, which also sets the
 * button's caption. The window paints its own raised skin and title bar, cached in peau_, and is
 * moved by dragging with the left button.
 */
#include "selectarcs.h"
#include "aspect.h"
#include "coupes_touche.h"
#include "dialogues.h"
#include "fenetres.h"
#include "fiche_touche.h"
#include "imprimante.h"
#include "sons.h"
#include "zone_dessin.h"
#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvn {

namespace {
const QString k_titre = QStringLiteral("Sélection des arcs à imprimer");
constexpr int k_hauteur_titre = 28;
}

selectarcs::selectarcs(QWidget* proprietaire, const DefinitionTouche& d, const QString& nom_fichier, Dialogues& dialogues)
    : QDialog(proprietaire, Qt::Dialog | Qt::FramelessWindowHint), dialogues_(dialogues), definition_(d),
      nom_fichier_(nom_fichier)
{
    setObjectName(QStringLiteral("selectarcs"));
    setWindowTitle(k_titre);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    // The top margin leaves room for the title bar that paintEvent draws, k_hauteur_titre pixels
    // high.
    v->setContentsMargins(12, k_hauteur_titre + 12, 12, 12);
    auto* h = new QHBoxLayout;
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    // Clicking toggles each entry, so several positions can be chosen without modifier keys.
    List1_->setSelectionMode(QAbstractItemView::MultiSelection);
    h->addWidget(List1_, 1);
    Picture1_ = new ZoneDessin(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setFixedSize(120, 120);
    Picture1_->surface().fixe_couleur_fond(RGB(255, 255, 255));
    h->addWidget(Picture1_, 0, Qt::AlignTop);
    v->addLayout(h, 1);
    auto* boutons = new QHBoxLayout;
    auto bouton = [&](QPushButton*& b, const char* nom, const QString& legende) {
        b = new QPushButton(legende, this);
        b->setObjectName(QString::fromLatin1(nom));
        boutons->addWidget(b);
    };
    bouton(cmdselall_, "cmdselall", QStringLiteral("Sélectionner tout"));
    bouton(cmddeselall_, "cmddeselall", QStringLiteral("Désélectionner tout"));
    bouton(cmdimprimer_, "cmdimprimer", QStringLiteral("Imprimer"));
    bouton(cmabandon_, "cmabandon", QStringLiteral("Abandon"));
    v->addLayout(boutons);
    connect(cmdselall_, &QPushButton::clicked, List1_, &QListWidget::selectAll);
    connect(cmddeselall_, &QPushButton::clicked, List1_, &QListWidget::clearSelection);
    connect(cmdimprimer_, &QPushButton::clicked, this, &selectarcs::imprime);
    // The menu prints once to the picked output without changing sortie_, so the button keeps its
    // caption.
    ajoute_choix_impression(cmdimprimer_, [this](SortieImpression s) { imprime_vers(s); });
    connect(cmabandon_, &QPushButton::clicked, this, &QDialog::reject);
    resize(440, 460);
    joue_son(QStringLiteral("frmselectarcs"));
}

void selectarcs::remplit(const QStringList& positions, const QList<int>& selection)
{
    List1_->clear();
    List1_->addItems(positions);
    // Indexes past the end of the list give no item and are skipped.
    for (int i : selection)
        if (QListWidgetItem* it = List1_->item(i))
            it->setSelected(true);
}

QList<int> selectarcs::selection() const
{
    QList<int> r;
    for (int i = 0; i < List1_->count(); ++i)
        if (List1_->item(i)->isSelected())
            r << i;
    return r;
}

void selectarcs::fixe_sortie(SortieImpression sortie)
{
    sortie_ = sortie;
    // Any value other than preview or PDF gets the printer caption.
    cmdimprimer_->setText(sortie == SortieImpression::apercu ? QStringLiteral("Aperçu")
                          : sortie == SortieImpression::pdf  ? QStringLiteral("Exporter en PDF")
                                                             : QStringLiteral("Imprimer"));
}

int selectarcs::imprime() { return imprime_vers(sortie_); }

int selectarcs::imprime_vers(SortieImpression sortie)
{
    // The small picture is blanked before each print.
    Picture1_->surface().efface();
    Picture1_->rafraichit();
    if (sortie == SortieImpression::directe)
        joue_son(QStringLiteral("impression"));
    const QList<int> choix = selection();
    // With nothing selected, 0 is returned before any output is opened.
    if (choix.isEmpty())
        return 0;
    const QDateTime quand = QDateTime::currentDateTime();
    int n = 0;
    bool dessine = false;
    // The job records that it ran and how many sections it drew, and reports success only when at
    // least one was drawn. dessine tells a job that never ran from one that failed.
    const TravailImpression travail = [&](Imprimante& imp) {
        dessine = true;
        applique_reglages_papier(imp);
        n = imprime_coupes(imp, definition_, choix, nom_fichier_, quand);
        return n > 0;
    };
    bool ok = false;
    // A preview runs without the Sablier, while the other outputs keep it alive for the whole
    // printing call.
    if (sortie == SortieImpression::apercu) {
        ok = lance_impression(this, QStringLiteral("Coupes manche"), sortie, travail, dialogues_);
    } else {
        Sablier sablier;
        ok = lance_impression(this, QStringLiteral("Coupes manche"), sortie, travail, dialogues_);
    }
    // Not drawn: the choice of the PDF file was cancelled.
    if (!ok && dessine && sortie == SortieImpression::pdf)
        dialogues_.message(this, QStringLiteral("Exporter en PDF"), QStringLiteral("Le fichier PDF n'a pas pu être écrit."),
                           Gravite::Avertissement);
    // A failed or cancelled output counts as no section printed.
    return ok ? n : 0;
}

void selectarcs::showEvent(QShowEvent* e)
{
    centre_fenetre(this);
    QDialog::showEvent(e);
}

// The dialog's skin: a raised panel over the whole window and a raised title bar.
void selectarcs::paintEvent(QPaintEvent*)
{
    // The skin is rebuilt only when the window size changes, and other repaints reuse the cached
    // image.
    if (peau_.size() != size()) {
        // The size is at least 1 by 1, so a zero-sized window still gives a valid image.
        peau_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        {
            Surface s(&peau_);
            s.fixe_couleur_fond(couleur_rgb(palette().color(QPalette::Button)));
            dessine_relief(s, 20, QString(), false);
        }
        // The title bar is inset by 4 pixels on each side and drawn at (4, 4).
        QImage titre(QSize(std::max(1, width() - 8), k_hauteur_titre), QImage::Format_RGB32);
        {
            Surface s(&titre);
            s.fixe_couleur_fond(RGB(0, 0, 128));
            s.fixe_couleur_trait(RGB(255, 255, 255));
            s.fixe_police(QStringLiteral("Arial"), 10, true);
            dessine_relief(s, 20, k_titre, false);
        }
        QPainter p(&peau_);
        p.drawImage(4, 4, titre);
    }
    QPainter p(this);
    p.drawImage(0, 0, peau_);
}

void selectarcs::mousePressEvent(QMouseEvent* e)
{
    // With no window frame, a left-button press starts moving the window.
    if (e->button() == Qt::LeftButton)
        drag_fenetre(this);
    QDialog::mousePressEvent(e);
}

} // namespace kvn

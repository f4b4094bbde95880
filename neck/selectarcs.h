// The cross-section dialog: the positions along the neck to print at full size.
#pragma once
#include "geometrie_touche.h"
#include "impression_fenetre.h"
#include <QDialog>
#include <QImage>

class QListWidget;
class QPushButton;

namespace kvn {

class ZoneDessin;

class selectarcs : public QDialog {
    Q_OBJECT
public:
    // Its questions (the PDF file, a failure) go through `dialogues`, the calculator's.
    selectarcs(QWidget* proprietaire, const DefinitionTouche& d, const QString& nom_fichier, Dialogues& dialogues);

    // Fills the list and selects the given entries.
    void remplit(const QStringList& positions, const QList<int>& selection);
    QList<int> selection() const;
    // Where "Imprimer" sends the sections: the printer (default), a preview or a PDF file.
    // The button's caption tells which; its right-click menu offers all three.
    void fixe_sortie(SortieImpression sortie);
    SortieImpression sortie() const { return sortie_; }
    // Prints the selected sections to the dialog's output; returns how many.
    int imprime();
    int imprime_vers(SortieImpression sortie);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Dialogues& dialogues_;
    DefinitionTouche definition_;
    QString nom_fichier_;
    QListWidget* List1_ = nullptr;
    QPushButton* cmdselall_ = nullptr;
    QPushButton* cmddeselall_ = nullptr;
    QPushButton* cmdimprimer_ = nullptr;
    QPushButton* cmabandon_ = nullptr;
    ZoneDessin* Picture1_ = nullptr;
    QImage peau_;
    SortieImpression sortie_ = SortieImpression::directe;
};

} // namespace kvn

// The neck and fret calculator window: the fields of a neck definition kept in step, the
// fingerboard drawn to scale with its fret table, definition files, data sheet and
// cross-sections, and the exports of the fret table and of the fingerboard drawing.
#pragma once
#include "geometrie_touche.h"
#include "impression_fenetre.h"
#include "sauvegarde.h"
#include "schema.h"
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvn {

class ZoneDessin;

class frm_positfrettes : public QWidget {
    Q_OBJECT
public:
    explicit frm_positfrettes(QWidget* proprietaire = nullptr);
    ~frm_positfrettes() override;

    // Field colours: ordinary, being edited, derived by the last edit.
    static QColor couleur_blanche();
    static QColor couleur_jaune();
    static QColor couleur_face_bouton();

    QLineEdit* champ(const QString& nom) const { return champs_.value(nom); }
    // The current fields as a definition.
    DefinitionTouche definition() const;
    bool maj_en_cours() const { return maj_en_cours_; }
    float echelle() const { return echelle_; }
    schema* fenetre_schema() const { return schema_; }

    // Fields whose name begins with "txt": white when `reset`, then `controle` in the colour.
    void colore_controles(const QWidget* controle, const QColor& couleur, bool reset);
    // Width at the distance of the reported fret into its field, marked as derived; redraws.
    void calcule_largeurtouche();
    // The fingerboard and the fret table on the drawing area (nothing while maj_en_cours).
    void dessine_frettes();

    // Definition files (a name without folder is taken in the data folder).
    void charge_lstfics();
    ResultatSauvegarde save_touche(const QString& nom);
    void load_touche(const QString& nom);

    // The buttons' operations.
    void sauve_depuis_ecran();        // Command2
    void bascule_schema();            // Command3
    void imprime_donnees();           // cmdimprimeecran (prints directly)
    void imprime_coupes();            // cmdimprimearcs (the dialog prints directly)
    // The same printouts to a chosen output (its right-click menu). The data sheet returns
    // false when nothing was printed.
    bool imprime_donnees_vers(SortieImpression sortie);
    void imprime_coupes_vers(SortieImpression sortie);
    // cmdexporter: the fret table (CSV) or the fingerboard drawing (SVG, DXF) to a file
    // chosen in the export dialog; false when nothing was written.
    bool exporter();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void construit();
    QWidget* construit_touche();
    QLineEdit* nouveau_champ(const QString& nom, QWidget* parent);
    QLabel* etiquette(const QString& texte, QWidget* parent, const QString& nom = {});
    void place_dessin();
    void relie_reactions();
    void reagit(const QString& nom);
    void rafraichit_liste();

    // Edit reactions (frm_positfrettes_reactions.cpp).
    double val(const QString& nom) const;
    void ecrit(const QString& nom, const Mesure& m);
    void grise(const QString& nom);
    void jaune_focus(bool reset = true);
    void jaune(const QString& nom);
    void diapason_change();
    void diapason_pouces_change();
    void distance_frette_change();
    void entraxe_sillet_change();
    void ecart_sillet_change();
    void largeur_sillet_change();
    void marge_change();
    void nb_cordes_change();
    void entraxe_pont_change();
    void ecart_pont_change();
    void frette_largeur_change();
    void largeur_frette_change();
    void rayon_change(const QString& source, const QString& jumeau, bool vers_pouces);
    void nb_frettes_change();

    QHash<QString, QLineEdit*> champs_;
    QComboBox* cmbficftouche_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* cmdimprimeecran_ = nullptr;
    QPushButton* cmdimprimearcs_ = nullptr;
    QPushButton* cmdexporter_ = nullptr;
    QGroupBox* frameFrettes_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QWidget* panneau_ = nullptr;
    ZoneDessin* Picture1_ = nullptr;
    QFileDialog* CommonDialog1_ = nullptr;
    QFileDialog* CommonDialog2_ = nullptr;   // export dialog
    QPointer<schema> schema_;
    QImage fond_;
    bool maj_en_cours_ = false;
    float echelle_ = 0;
};

} // namespace kvn

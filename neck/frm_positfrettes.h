// The neck and fret calculator window: the fields of a neck definition kept in step, the
// fingerboard drawn to scale with its fret table, definition files, data sheet and
// cross-sections, and the exports of the fret table and of the fingerboard drawing.
#pragma once
#include "fenetre_document.h"
#include "geometrie_touche.h"
#include "impression_fenetre.h"
#include "sauvegarde.h"
#include "schema.h"
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvn {

class Dialogues;
class ZoneDessin;
class selectarcs;

class frm_positfrettes : public QWidget, public FenetreDocument {
    Q_OBJECT
public:
    // The window asks its questions through `dialogues_par_defaut()` at its construction.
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

    // Definition files (a name without folder is taken in the data folder). load_touche
    // returns false, telling why, when the file cannot be read or holds no neck field: the
    // fields are then left as they were.
    void charge_lstfics();
    ResultatSauvegarde save_touche(const QString& nom);
    bool load_touche(const QString& nom);

    // Unsaved work: the fields differ from the last definition loaded or saved.
    bool modifie() const;
    // Asks "Enregistrer les modifications de « … » ?" when there is unsaved work.
    bool peut_fermer() override;

    // The buttons' operations. Saving returns false when nothing was saved.
    bool sauve_depuis_ecran();        // Command2, Ctrl+S
    void ouvre_depuis_ecran();        // Ctrl+O: a definition file chosen anywhere
    void bascule_schema();            // Command3
    void imprime_donnees();           // cmdimprimeecran (prints directly)
    void imprime_coupes();            // cmdimprimearcs (the dialog prints directly)
    // cmdimprimegabarit: the fingerboard at 1:1 over as many sheets as needed (printer,
    // preview or PDF); false when nothing was printed (frm_positfrettes_gabarit.cpp).
    bool imprime_gabarit_vers(SortieImpression sortie);
    // The same printouts to a chosen output (its right-click menu). The data sheet returns
    // false when nothing was printed.
    bool imprime_donnees_vers(SortieImpression sortie);
    // Opens the cross-section dialog, modal to this window, and returns at once: the dialog
    // prints to `sortie` and deletes itself when it is closed.
    selectarcs* imprime_coupes_vers(SortieImpression sortie);
    // cmdexporter: the fret table (CSV) or the fingerboard drawing (SVG, DXF) to a file
    // chosen in the export dialog; false when nothing was written.
    bool exporter();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construit();
    QWidget* construit_touche();
    QLineEdit* nouveau_champ(const QString& nom, QWidget* parent);
    QLabel* etiquette(const QString& texte, QWidget* parent, const QString& nom = {});
    void place_dessin();
    void relie_reactions();
    void ajoute_raccourcis();
    // Runs a reaction that must not start while another edit or a file operation runs.
    void reagit_garde(void (frm_positfrettes::*reaction)());
    void rafraichit_liste();
    void choix_dans_la_liste(int index);
    // After a field changed: its mark, its visible beginning, the title's asterisk.
    void champ_change(QLineEdit* champ);
    void verifie_champ(QLineEdit* champ);
    bool champ_valide(const QString& nom) const;
    bool champs_valides(std::initializer_list<QString> noms) const;
    void note_document();   // the fields as loaded or saved: no unsaved work
    void montre_modifie();

    // Edit reactions (frm_positfrettes_reactions.cpp).
    double val(const QString& nom) const;
    // Writes a derived value, when every field it is derived from holds a usable text.
    void ecrit(const QString& nom, const Mesure& m, std::initializer_list<QString> entrees);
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
    void rayon_sillet_change();
    void rayon_pouces_sillet_change();
    void rayon_frette_change();
    void rayon_pouces_frette_change();
    void diapason_grave_change();
    void diapason_grave_pouces_change();
    void nb_frettes_change();

    QHash<QString, QLineEdit*> champs_;
    QComboBox* cmbficftouche_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* cmdimprimeecran_ = nullptr;
    QPushButton* cmdimprimearcs_ = nullptr;
    QPushButton* cmdexporter_ = nullptr;
    QPushButton* cmdimprimegabarit_ = nullptr;
    QPushButton* cmdtemperamentegal_ = nullptr;
    QGroupBox* frameFrettes_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QWidget* panneau_ = nullptr;
    ZoneDessin* Picture1_ = nullptr;
    Dialogues& dialogues_;
    QString filtre_export_;            // the export type chosen last
    QString nom_document_ = QStringLiteral("Defaut.tch");   // the file name shown at the last load or save
    QPointer<schema> schema_;
    QImage fond_;
    bool maj_en_cours_ = false;
    float echelle_ = 0;
    DefinitionTouche document_;        // as last loaded or saved
    std::optional<DefinitionTouche> abandonne_;   // unsaved work the user chose to drop
};

} // namespace kvn

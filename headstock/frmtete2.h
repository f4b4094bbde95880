// The headstock designer window: the drawing area, the general parameters, the file list,
// the buttons that add objects and the property panel of the selected object.
#pragma once
#include "dialogues.h"
#include "edition_tete.h"
#include "fenetre_document.h"
#include "impression_fenetre.h"
#include "objets_tete.h"
#include "rendu_tete.h"
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QAction;
class QToolBar;
class QUndoStack;

namespace kvn {

class ZoneDessin;

inline const QString k_titre_tete = QStringLiteral("Dessin des têtes");

// What an undoable edit changes: the objects and the number of strings (which deleting a
// tuning machine lowers).
struct EtatTete {
    std::vector<ObjetTete> objets;
    int nbcordes = 0;
    bool operator==(const EtatTete&) const = default;
};

// The window asks its questions through `dialogues_par_defaut()` at its construction.
class frmtete2 : public QWidget, public FenetreDocument {
    Q_OBJECT
public:
    explicit frmtete2(QWidget* proprietaire = nullptr);
    ~frmtete2() override;

    DocumentTete& document() { return doc_; }
    RenduTete& rendu() { return rendu_; }
    EditeurTete& editeur() { return editeur_; }
    ZoneDessin* zone() const { return Picture1; }
    QUndoStack* pile() const { return pile_; }

    // --- unsaved work -----------------------------------------------------------------------------
    // Whether the document differs from the file last loaded or saved.
    bool modifie() const;
    bool peut_fermer() override;

    // --- operations of the screen --------------------------------------------------------------
    void Redessiner();
    void charge_lstfics();
    bool load_tete(const QString& nom);   // false: the file could not be read
    // "Sauvegarder": true when the file was written.
    bool sauvegarder();
    // Ctrl+O: a headstock file chosen in the file dialog (after the unsaved-work question).
    bool ouvrir();
    void imprimer();
    // The choices of the print button's menu: printer, preview or PDF file, same page.
    bool imprime(SortieImpression sortie);
    // "Exporter…": the drawing at 1:1 in millimetres as SVG or DXF. False when cancelled or
    // when the file could not be written (the user is told).
    bool exporter();
    void nouveau();
    // Deletes object k (renumbering tuning machines) and rebuilds the list; no redraw.
    void supprime_objet(int k);
    int objet_selectionne() const;
    void selectionne_objet(int k);
    void valide_nbcordes();

    // An edit of the document, recorded for undo (named `libelle`); edits of one property of
    // one object in a row with the same `fusion` number make one step.
    void commence_edition();
    void termine_edition(const QString& libelle, int fusion = -1);
    EtatTete etat() const;
    void applique(const EtatTete& e);

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void construit();
    QWidget* construit_objets();
    QWidget* construit_general();
    void construit_menu();
    void connecte();
    void connecte_proprietes();

    // The object list.
    void ajoute_entree(int k, bool reconstruite);
    void remplit_liste(bool reconstruite);
    void selection_liste();
    void remplit_panneau(int k);
    void initboutons_cercles(int k);
    void apres_ajout(int k);

    // Property changes of the selected object.
    void change_propriete(const std::function<void(int)>& changement, bool redessine = false);
    void slider_angle(bool premier);

    // Adding objects.
    void ajoute_trait();
    void ajoute_cercle();
    void ajoute_bezier();
    void ajoute_texte();
    void ajoute_logo();
    bool table_pleine(int k);

    void montre_parametres();
    void dit(const QString& texte);
    void message(const QString& titre, const QString& texte, Gravite gravite = Gravite::Avertissement);
    void construit_actions();
    void note_document();
    void montre_modifie();
    QString nom_document() const;
    void reconstruit_liste(int garder);
    double W() const;
    double H() const;

    Dialogues& dialogues_;
    DocumentTete doc_;
    RenduTete rendu_{doc_};
    QUndoStack* pile_ = nullptr;
    int editions_ = 0;                        // edits in progress (nested)
    std::optional<EtatTete> avant_edition_;
    int fusion_ = -1;
    // The document as last loaded or saved.
    EtatTete enregistre_;
    QString marge_enregistree_, ecart_enregistre_;
    std::optional<EtatTete> abandonne_;       // "Ne pas enregistrer" answered for this state
    QString nom_document_;                    // its file name ("" : never saved)
    EditeurTete editeur_{doc_, rendu_};
    int occupe_ = 0;             // busy counter: the screen sets its own fields
    bool chargement_ = false;    // a file is loading
    bool cordes_en_cours_ = false;
    bool polices_remplies_ = false;
    bool fermeture_animee_ = false;
    bool fermeture_en_cours_ = false;

    // Controls (objectName = the name below).
    QPushButton *cmdlogo = nullptr, *cmdtexte = nullptr, *Cmdbezier = nullptr, *cmdtrait = nullptr,
                *Command2 = nullptr, *Command1 = nullptr;
    QGroupBox* Frameobjet = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* txtzorder = nullptr;
    QPushButton *Command5 = nullptr, *Command4 = nullptr;
    QLabel* lblcolor = nullptr;
    QCheckBox* Check1 = nullptr;
    QSlider* Slider4 = nullptr;
    QLabel* lblepaisseur = nullptr;
    QGroupBox* Framecercle = nullptr;
    QSlider *Slider1 = nullptr, *Slider2 = nullptr, *Slider3 = nullptr;
    QLabel *lblA1 = nullptr, *lblA2 = nullptr, *lblrayon = nullptr;
    QGroupBox* Framemecanique = nullptr;
    QRadioButton* chkposmec[3] = {nullptr, nullptr, nullptr};
    QSlider* diametremecanique = nullptr;
    QLabel* lbldia = nullptr;
    QGroupBox* FrameTexte = nullptr;
    QComboBox* cmbfonte = nullptr;
    QLineEdit* txttexte = nullptr;
    QCheckBox* Check2 = nullptr;
    QSlider* tailletexte = nullptr;
    QLabel* lbltailletexte = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton *cmdsauver = nullptr, *cmdnouveau = nullptr;
    QLineEdit *txtdist2cordes = nullptr, *txtmarge = nullptr, *txtnbcordes = nullptr, *txtechelle = nullptr;
    ZoneDessin* Picture1 = nullptr;
    QPushButton* cmdimprime = nullptr;
    QPushButton* cmdexporter = nullptr;
    QString filtre_export_;   // the file type chosen last
    QStatusBar* StatusBar1 = nullptr;
    QMenu* menobjet = nullptr;
    QToolBar* tbartete = nullptr;
    QAction *actouvrir = nullptr, *actenregistrer = nullptr, *actimprimer = nullptr, *actexporter = nullptr,
            *actannuler = nullptr, *actretablir = nullptr;
};

} // namespace kvn

// The photo duplication screen: a picture of an instrument, calibrated from a segment of
// known length, measured and traced with named vectors, saved beside the picture in a
// ".spec" file, at a zoom of 10 % to 1600 %.
//
// For the tools that meet this screen (print dialogs, correction dialog, arc calculator):
// the toolbar buttons that open them emit signals and stay disabled until
// active_outils_externes(true); the document, zoom and scale are readable, and the centre,
// scale and zone can be set back.
#pragma once
#include "document_duplication.h"
#include "fenetre_document.h"
#include "fichier_spec.h"
#include "vue.h"
#include <QMainWindow>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class QUndoStack;

namespace kvn {

class Dialogues;
struct PhotoRedressee;

namespace duplication {
class VueDuplication;
struct Etiquette;
}

class Form1 : public QMainWindow, public FenetreDocument {
    Q_OBJECT
public:
    // Asks its questions through the dialogs in force when it is built.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // ---- the document ----------------------------------------------------------------------
    const duplication::document_duplication& document() const { return doc_; }
    const QImage& image() const { return doc_.image; }
    // The picture file's fingerprint while the picture is exactly that file's (else empty).
    const QByteArray& empreinte_image() const { return doc_.empreinte_image; }
    const QString& chemin_image() const { return doc_.chemin_image; }
    float tailledebx() const { return doc_.tailledebx; }
    float tailledeby() const { return doc_.tailledeby; }
    float taillefinx() const { return doc_.taillefinx; }
    float taillefiny() const { return doc_.taillefiny; }
    float centrex() const { return doc_.centrex; }
    float centrey() const { return doc_.centrey; }
    float echelle_cm() const { return doc_.echelle_cm; }
    // The scale was read with the picture's tracing or calibrated on it (the reference
    // drawing comes with its own).
    bool echelle_calibree() const { return doc_.echelle_calibree; }
    // What to tell before printing a picture that is not calibrated; empty when it is.
    QString avertissement_calibrage() const;
    bool inverse() const { return doc_.inverse; }
    int vecteur_selectionne() const { return doc_.vecteur_selectionne; }
    // Set back by a printout that changes them for a while; the view is not redrawn.
    void fixe_centre(float x, float y);
    void fixe_echelle_cm(float echelle);
    void fixe_zone(float xd, float yd, float xf, float yf);

    double get_distance_entre_2_points(double x1, double y1, double x2, double y2) const;
    double get_nbppoints_pour_distance(double distance_en_cm) const;

    // ---- files -----------------------------------------------------------------------------
    duplication::BilanSpec loadspec(const QString& nomfic);
    ResultatSauvegarde savespec(const QString& nomfic);
    // The open command once a file is chosen: unsaved changes are asked about first (false
    // when the user cancels). An unreadable picture leaves everything as it was and says
    // so; false then.
    bool ouvre_image(const QString& chemin);
    void mnu_ouvrir_Click();
    // The last pictures opened, in the file menu (most recent first).
    QList<QAction*> actions_recents() const { return recents_; }
    void men_sauvegarder_Click();
    // Saves the tracing beside its picture; the status bar says so, a failure says why.
    bool enregistre();
    // "Redresser la photo": the dialog on the picture as its camera shows it; once it is
    // confirmed, the rectified picture is written beside the original, opened, and its
    // scale set and saved.
    void mnu_redresser_Click();
    // The path the rectified picture of the open one is written to.
    QString chemin_redressee() const;
    // Writes and opens a rectified picture; false (and a message) when it could not.
    bool termine_redressement(const PhotoRedressee& r);

    // ---- unsaved work and undo -------------------------------------------------------------
    // Changed since it was opened or saved (only a tracing of a picture file can be saved).
    bool modifie() const;
    bool peut_fermer() override;
    QUndoStack* pile_annulation() const { return pile_; }

    // ---- the view --------------------------------------------------------------------------
    float zoom() const { return geo_.zoom(); }
    double facteur_zoom() const { return geo_.zoom(); }
    float zoom_ajuste() const { return geo_.zoom_ajuste(); }
    const duplication::GeometrieVue& geometrie() const { return geo_; }
    void initdessin();
    // The mouse wheel over the view: with Ctrl it zooms around `pixel` (a point of the view,
    // in its pixels) by 25 % a notch within 10 % .. 1600 %; without, it scrolls (Shift or a
    // sideways wheel: across). `crans`: notches (120ths of the wheel's angle).
    void molette(QPointF pixel, double crans_vertical, double crans_horizontal, Qt::KeyboardModifiers touches);
    // Checks the range 10..1600 (a message otherwise) and applies the zoom in percent.
    void posit_zoom(double valeur);
    void Picture1_Posit();
    // Full redraw: picture, then every vector.
    void redessine();
    void Draw_mesure(int t, int ecrit);
    int select_obj(double X, double Y, bool& debut) const;
    // lblvect: the length label of each vector (index 0 is vector 1).
    const std::vector<duplication::Etiquette>& lblvect() const;

    // ---- the tools that meet this screen ---------------------------------------------------
    void active_outils_externes(bool actifs);
    // Arc-point mode: left presses on the view only emit point_arc_clique.
    void fixe_mode_arc(bool actif);
    bool mode_arc() const { return mode_arc_; }
    // The view's tooltip (the arc calculator's instruction).
    void fixe_infobulle_vue(const QString& texte);

    // ---- controls --------------------------------------------------------------------------
    QAction* bouton_Toolbar1(int index) const;      // 1..8
    QAction* bouton_tbarcalibrer(int index) const;  // 1..3
    QAction* bouton_Tbarmesures(int index) const;   // 1..3
    QString texte_panneau(int index) const;         // StatusBar1, 1..4
    duplication::VueDuplication* Picture1() const { return Picture1_; }
    bool mode_calibrage() const { return mode_calibrage_; }
    bool mode_centre() const { return mode_centre_; }
    bool etiquettes_masquees() const;

Q_SIGNALS:
    void demande_corrections();              // toolbar button 7
    void demande_impression_une_page();      // toolbar button 5
    void demande_impression_echelle_un();    // toolbar button 6
    void demande_calcul_arc();               // "Calculer arc" (arc-point mode is then on)
    void point_arc_clique(double x, double y);   // view twips
    void premiere_activation();              // the printer correction factors are loaded here
    void fermeture_dialogues();              // any main toolbar button: close the print dialogs

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // construction
    void cree_menu();
    void maj_recents();
    void cree_barres();
    void cree_barre_etat();
    void cree_menu_vecteur();
    void dispose_cadre();
    // view
    void applique_vue();
    void applique_zoom(float z);
    void posit_zoom_texte(const QString& texte);
    void maj_panneau_zoom();
    void dessine_croix();
    void restaure_surimpressions();
    // toolbars
    void mode_normal();
    void montre_petite_barre(QToolBar* barre, QAction* bouton);
    void Inverser();
    void efface_mesures();
    // mouse
    void souris_enfoncee(int bouton, int shift, double x, double y);
    void souris_deplacee(int bouton, int shift, double x, double y);
    void souris_relachee(int bouton, int shift, double x, double y);
    void dessine_elastique(double X, double Y);
    void efface_elastique();
    void survol(double X, double Y);
    void montre_poignees(int n);
    void cache_poignees();
    void calibre();
    void ajoute_mesure();
    // vector menu
    void deplace_vecteur(double X, double Y);
    void pop_deplacevecteur();
    void pop_nommervecteur();
    void pop_largeurvecteur();
    void pop_supvecteur();
    // keys
    bool touche(int code);

    QString chemin_spec() const;
    void fixe_titre();
    void maj_calibrage();
    // A change of the tracing is done: `avant` is how it was (one step of undo).
    void modification(const QString& texte, duplication::EtatTrace avant);
    void apres_annulation();
    int ecrit_courant() const;

    duplication::document_duplication doc_;
    duplication::GeometrieVue geo_;
    Dialogues& dialogues_;
    QUndoStack* pile_ = nullptr;
    bool abandon_accepte_ = false;      // "Ne pas enregistrer" answered: closing asks no more
    duplication::EtatTrace avant_deplacement_;

    QWidget* fond_ = nullptr;
    QFrame* Frame1_ = nullptr;
    duplication::VueDuplication* Picture1_ = nullptr;
    QScrollBar* HScroll1_ = nullptr;
    QScrollBar* VScroll1_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    QToolBar* tbarcalibrer_ = nullptr;
    QToolBar* Tbarmesures_ = nullptr;
    std::array<QAction*, 8> boutons1_{};
    QAction* redresser_ = nullptr;      // in the file menu and on the main toolbar
    QMenu* fichier_ = nullptr;
    QAction* avant_recents_ = nullptr;  // the recent pictures go before this separator
    QList<QAction*> recents_;
    std::array<QAction*, 3> boutons_calibrer_{};
    std::array<QAction*, 3> boutons_mesures_{};
    std::array<QLabel*, 4> panneaux_{};
    QLabel* lblcalibrage_ = nullptr;
    QMenu* pop_vecteur_ = nullptr;

    bool activation_faite_ = false;
    bool garde_disposition_ = false;
    bool mode_calibrage_ = false;
    bool mode_centre_ = false;
    bool mode_arc_ = false;
    bool elastique_ = false;            // a rubber band is drawn
    double dernier_x_ = -1, dernier_y_ = -1;   // its end (picture twips)
    bool deplacement_ = false;          // moving an end of the selected vector
    bool bout_debut_ = false;           // the grabbed end is the start point
    int poignees_ = -1;                 // vector whose handles are drawn
    bool croix_ = false;                // the centre lines are drawn
};

} // namespace kvn

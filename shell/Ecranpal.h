// The main screen: the welcome picture, the menu of the tools and the start-up work.
#pragma once
#include <QMainWindow>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QMediaPlayer;
class QAudioOutput;
class QTimer;
class QMenu;
class QAction;

namespace kvn {

class Dialogues;
class ZoneDessin;

// Web addresses of the two links.
inline constexpr const char* k_adresse_site = "https://velmaro.fr/";
inline constexpr const char* k_adresse_groupe = "https://forum.velmaro.fr/lutherie-amateur";
inline const QString k_texte_banniere = QStringLiteral(
    " Venez nous rejoindre sur le groupe de discussion sur la lutherie amateur    ***  Visitez le site des Velmaro    ***           ");
inline constexpr int k_nombre_images_flottantes = 21;
inline constexpr int k_periode_animation_ms = 50;

class Ecranpal : public QMainWindow {
    Q_OBJECT
public:
    // dossier_prog: the program's folder (empty: the executable's folder).
    explicit Ecranpal(const QString& dossier_prog = {}, QWidget* parent = nullptr);
    ~Ecranpal() override;

    QMediaPlayer* MediaPlayer1() const { return lecteur_; }
    bool demarrage_fait() const { return demarrage_fait_; }
    int nombre_demarrages() const { return nombre_demarrages_; }
    const QString& banniere() const { return banniere_; }
    QLabel* image_flottante(int i) const { return Image1_[size_t(i)]; }
    QPoint vitesse(int i) const { return {vitesses_[size_t(i)][0], vitesses_[size_t(i)][1]}; }   // twips per tick
    // One animation tick (also run by Timer1).
    void Timer1_Timer();
    // The layout of the pictures after a resize.
    void Form_Resize();

    // "Quitter": asks each open tool that holds a document (stopping at the first that must
    // stay open), then ends the program. False when a tool stays open.
    bool quitte();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void cree_menu();
    void cree_images();
    void demarrage();
    void ouvre(const QString& nom_menu);
    bool eventFilter(QObject* objet, QEvent* e) override;

    Dialogues& dialogues_;
    QString dossier_prog_;
    ZoneDessin* fond_ = nullptr;
    QMediaPlayer* lecteur_ = nullptr;
    QAudioOutput* sortie_audio_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QLabel* Picmain_ = nullptr;
    std::array<QLabel*, k_nombre_images_flottantes> Image1_{};
    QLabel *Image2_ = nullptr, *Image3_ = nullptr, *Image4_ = nullptr, *Image5_ = nullptr, *Image6_ = nullptr,
           *Image7_ = nullptr, *Label1_ = nullptr, *Label2_ = nullptr;
    std::array<std::array<int, 2>, 31> vitesses_{};   // twips per tick, horizontal and vertical
    bool demarrage_fait_ = false;
    int nombre_demarrages_ = 0;
    bool animation_initialisee_ = false;
    bool banniere_prete_ = false;
    bool fin_ = false;   // quitting: the tools have been asked
    QString banniere_;
};

// Start-up step 1 on its own: the application folders from the program's folder, with
// the per-user fallback when it cannot be written (the shipped themes are copied there).
void prepare_dossiers(const QString& dossier_prog);

}

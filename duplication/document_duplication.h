// The tracing document of the duplication screen: the reference picture, its centre, the
// last dragged segment, the mirrored flag, the vectors and the calibration scale.
// Positions are picture twips (15 per pixel of the picture at zoom 100 %).
#pragma once
#include <QImage>
#include <QString>
#include <vector>

namespace kvn::duplication {

inline constexpr double k_twips_par_pixel = 15.0;
// Most vectors a tracing holds (a file announcing more loads at most this many).
inline constexpr int k_max_vecteurs = 5000;

struct vecteur {
    QString Nom;
    quint8 quadrillage = 0;
    quint8 LargeurTrait = 2;
    float Xd = 0, Yd = 0;
    float Xf = 0, Yf = 0;
};

// Preset values of the reference drawing.
inline constexpr float k_centrex_reference = 3427.5f;
inline constexpr float k_centrey_reference = 3425.625f;
inline constexpr float k_tailledebx_reference = 3420.1298828125f;
inline constexpr float k_tailledeby_reference = 3427.596923828125f;
inline constexpr float k_taillefinx_reference = 6459.416015625f;
inline constexpr float k_taillefiny_reference = 6496.7529296875f;
inline constexpr float k_echelle_cm_reference = 569.7728271484375f;
inline const QString k_chemin_reference = QStringLiteral("Dessin de calibrage");

// What the user changes in a tracing (for undo): the centre, the mirror (the picture
// follows its flag), the vectors and the scale. The last dragged segment is not one of
// them: every click moves it.
struct EtatTrace {
    float centrex = 0, centrey = 0;
    bool inverse = false;
    std::vector<vecteur> vecteurs;
    bool liste_effacee = true;
    float echelle_cm = 0;
    bool echelle_calibree = false;
};

struct document_duplication {
    QString chemin_image = k_chemin_reference;   // also the picture's tag
    QImage image;                                // the picture at its natural size (RGB32)
    QString dossier, nom, extension;             // chemin_image split; empty until a picture is opened
    bool image_ouverte = false;                  // a picture file was opened (not the reference drawing)
    // The fingerprint of the picture file's bytes (empreinte_octets) while `image` holds exactly
    // what they decode to: set when a JPEG is opened, cleared by every change of the pixels
    // (mirror, reference drawing). Printing then takes the file's own bytes.
    QByteArray empreinte_image;
    float centrex = k_centrex_reference, centrey = k_centrey_reference;
    float tailledebx = k_tailledebx_reference, tailledeby = k_tailledeby_reference;
    float taillefinx = k_taillefinx_reference, taillefiny = k_taillefiny_reference;
    bool inverse = false;
    std::vector<vecteur> vecteurs;               // vector n is vecteurs[n - 1]
    bool liste_effacee = true;                   // cleared and nothing added since ("Nbvecteurs" -1)
    float echelle_cm = k_echelle_cm_reference;   // picture twips per real centimetre
    // The scale belongs to this picture: read from its file or calibrated on it. A picture
    // opened without one keeps the previous scale, which is then only a guess.
    bool echelle_calibree = true;
    int vecteur_selectionne = -1;

    int nombre_vecteurs() const { return int(vecteurs.size()); }
    EtatTrace etat() const;
    // Vector n (from 1), or nullptr when there is none.
    vecteur* vecteur_no(int n);
    const vecteur* vecteur_no(int n) const;
    // Appends a vector named "Vecteur #"N and returns its number N; 0 when the list is full.
    int ajoute_vecteur(float xd, float yd, float xf, float yf, int largeur);
    // Removes vector n; the later vectors move down by one number. False when there is none.
    bool supprime_vecteur(int n);
    // Empties the list (opening a picture, erasing the measures).
    void efface_vecteurs();
    // The "Nbvecteurs" written in the file: N, 0 for an emptied list, -1 for a cleared one.
    int nbvecteurs_fichier() const;
    // The ".spec" path beside the picture; empty while no picture file is opened.
    QString chemin_spec() const;
    double largeur_twips() const { return image.width() * k_twips_par_pixel; }
    double hauteur_twips() const { return image.height() * k_twips_par_pixel; }
};

} // namespace kvn::duplication

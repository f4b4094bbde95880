// Drawing a full-size plan on a print job: the assembly page when asked, then each sheet with
// its piece of the object, the grid and its labels, the crosses, the check bar and the label
// lines. The object draws itself through ContenuPlan, in its own units.
#pragma once
#include "plan_impression.h"
#include "surface.h"
#include <QImage>
#include <QString>
#include <map>
#include <utility>

namespace kvn {

class Imprimante;

// What a full-size printout shows.
class ContenuPlan {
public:
    virtual ~ContenuPlan() = default;
    // Draws the object on `s`, whose user scale is object units; `visible` is the part of the
    // object on the surface, and the painter is clipped to it.
    virtual void dessine(Surface& s, const QRectF& visible) const = 0;
    // Draws one grid line over the object: the rectangle `pixels` (device pixels of `s`, which
    // still has its object scale), across the line at `objet` (object units). Black by default.
    virtual void dessine_trait(Surface& s, const QRectF& pixels, bool verticale, double objet) const;
};

// A picture (15 picture twips per pixel) as the object. Grid lines invert the picture under
// them: a thin strip of the picture at its own resolution, inverted, clipped to the line, so
// the grid shows light on dark wood and dark on light wood. The picture itself is drawn whole
// on every sheet, clipped, so a PDF holds it once; each strip is also made once for all sheets.
class ContenuImage : public ContenuPlan {
public:
    explicit ContenuImage(const QImage& image) : image_(image), dessinee_(&image) {}
    // Draws `remplacante` (kept alive by the caller) in the picture's place, over the same
    // rectangle: the stand-in of a picture that the PDF takes unchanged from its file.
    void remplace_par(const QImage& remplacante) { dessinee_ = &remplacante; }
    void dessine(Surface& s, const QRectF& visible) const override;
    void dessine_trait(Surface& s, const QRectF& pixels, bool verticale, double objet) const override;
    // The strips made so far (for tests and the bench).
    std::size_t bandes() const { return bandes_.size(); }

private:
    const QImage& bande(bool verticale, int debut, int fin) const;
    const QImage& image_;
    const QImage* dessinee_;
    mutable std::map<std::pair<bool, std::pair<int, int>>, QImage> bandes_;
};

// The label lines of the sheets: an empty line, `debut` followed by the sheet number and
// " Page : " with the printer's page number, then `titre`.
struct EnteteFeuilles {
    QString debut;
    QString titre;
};

// Draws the whole plan on the job (which the caller ends). The plan must be printable.
void dessine_plan(Imprimante& imprimante, const PlanImpression& plan, const ContenuPlan& contenu,
                  const EnteteFeuilles& entete);

// The check bar alone, for a printout that is not tiled: 10 cm of paper at the bottom right
// of the printable area (page twips of `s`, which must be in twips).
void dessine_barre_controle(Surface& s, const BarreControle& barre);
BarreControle barre_page(double largeur_imprimable, double hauteur_imprimable);

// The camera's own bytes of the document's picture, when its file is a JPEG that decodes to
// that very picture, with a small stand-in (its top, an eighth of its size); empty otherwise.
// With the fingerprint the picture was loaded with (`empreinte`, see empreinte_octets), a
// file whose bytes still give it is taken as it is, progressive or not. Without it, or when
// the file changed since, a baseline file is checked (same size, same pixels at the top: not
// turned or straightened since) and a progressive one is refused.
struct JpegOrigine {
    QByteArray octets;
    QImage vignette;
};
JpegOrigine jpeg_d_origine(const QString& chemin, const QImage& image, const QByteArray& empreinte = {});

inline const QString k_texte_barre = QStringLiteral("Cette barre doit mesurer 10 cm");
inline const QString k_titre_plan = QStringLiteral("Plan d'assemblage");

} // namespace kvn

// What the calculator exports besides its printouts: the fret table as a CSV file for a
// spreadsheet, and the fingerboard at 1:1 in millimetres as SVG or DXF for drawing
// programs and CNC software.
//
// The drawing has the nut at the top, in the middle of the nut line (0, 0), the centre line
// along y pointing down to the end of the fingerboard (the DXF writer turns y up).
#pragma once
#include "dessin_vectoriel.h"
#include "geometrie_touche.h"
#include "sauvegarde.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace kvn {

// Layer names of the drawing.
inline const QString k_calque_contour = QStringLiteral("Contour");
inline const QString k_calque_sillet = QStringLiteral("Sillet");
inline const QString k_calque_frettes = QStringLiteral("Frettes");
inline const QString k_calque_axe = QStringLiteral("Axe");
inline const QString k_calque_cordes = QStringLiteral("Cordes");

// Strings drawn at most.
inline constexpr int k_cordes_dessinees_max = 100;

enum class FormatExportTouche { csv, svg, dxf };

// The CSV separator: ";" where the decimal mark is ",", else ",".
QChar separateur_csv();
// The fret table as the screen shows it, one line per fret after a French header: fret,
// distance from the nut, distance from the previous fret, width, total thickness. UTF-8
// with a byte order mark, CR LF line ends, the locale's decimal mark.
QByteArray tableau_csv(const DefinitionTouche& d);

// The fingerboard drawing, or no value when the fingerboard has no length or is out of
// reach (the reason in `erreur`, in French).
std::optional<DessinVectoriel> dessin_touche_vectoriel(const DefinitionTouche& d, const QString& titre,
                                                       QString* erreur = nullptr);

// Writes the chosen export to `chemin` (atomic: a failure leaves the previous file intact).
ResultatSauvegarde exporte_touche(const DefinitionTouche& d, const QString& chemin, FormatExportTouche format,
                                  const QString& titre = QStringLiteral("Touche"));

} // namespace kvn

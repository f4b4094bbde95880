// The headstock as a vector drawing at 1:1 in millimetres (SVG or DXF), for drawing programs
// and CNC software: the base of the headstock and every object in z-order, each kind on its
// own layer. Coordinates are those of the headstock: origin in the middle of the nut line,
// x to the right of the centre line, y downwards (the DXF writer turns y up).
#pragma once
#include "dessin_vectoriel.h"
#include "objets_tete.h"
#include "rendu_tete.h"
#include "sauvegarde.h"
#include <QString>

namespace kvn {

// Layer names of the exported drawing.
inline const QString k_calque_base = QStringLiteral("Base");             // fingerboard edges and nut
inline const QString k_calque_cordes = QStringLiteral("Cordes");         // strings, and their way to the posts
inline const QString k_calque_axe = QStringLiteral("Axe");               // centre line
inline const QString k_calque_mecaniques = QStringLiteral("Mécaniques"); // tuning machine bodies
inline const QString k_calque_lignes = QStringLiteral("Lignes");
inline const QString k_calque_arcs = QStringLiteral("Arcs");             // circles and arcs
inline const QString k_calque_courbes = QStringLiteral("Courbes");       // Bézier curves
inline const QString k_calque_rectangles = QStringLiteral("Rectangles");
inline const QString k_calque_textes = QStringLiteral("Textes");
inline const QString k_calque_logos = QStringLiteral("Logos");

// How far the fingerboard edges and the strings run below the nut line (about what the
// printed page shows), in mm.
inline constexpr double k_base_sous_sillet_mm = 30.0;
// Coordinates and radii beyond this (mm) come from damaged values: the object is left out.
inline constexpr double k_limite_export_mm = 10000.0;

enum class FormatExportTete { svg, dxf };

// The drawing of the headstock. Pictures of logos come through `logos`; texts take the
// size they have on the printed page. The document is not changed.
DessinVectoriel dessin_tete(const DocumentTete& doc, CacheLogos& logos,
                            const QString& titre = QStringLiteral("Tête"));

// Writes the drawing to `chemin` in the given format (atomic: a failure leaves the previous
// file as it was).
ResultatSauvegarde exporte_tete(const DocumentTete& doc, CacheLogos& logos, const QString& chemin,
                                FormatExportTete format, const QString& titre = QStringLiteral("Tête"));

} // namespace kvn

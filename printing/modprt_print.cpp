/*
 * Keeps a current output surface, not owned, for the markup text printer. When that surface is
 * unset or unusable, a fallback printer is created on first need and its page becomes the output.
 * imprime_texte walks the text one character at a time. It applies "¤" codes to the font, treats
 * carriage returns as line ends, and wraps before any character that would pass the right edge.
 * The fallback job is ended on request or by a post routine when the application closes.
 */
#include "modprt_print.h"
#include "imprimante.h"
#include "surface.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace kvn {

namespace {
// Points at a surface owned elsewhere and is cleared by oublie_sortie or
// termine_imprimante_sortie.
Surface* g_sortie = nullptr;
std::unique_ptr<Imprimante> g_imprimante;

void finit_imprimante_a_la_sortie()
{
    termine_imprimante_sortie();
}

// The output to use: the chosen one when usable, else the fallback printer's page.
Surface& sortie_utilisable()
{
    // The check runs on every use. After a release, or when the surface loses its device or area,
    // the next print goes to the fallback printer's page.
    if (sortie_invalide(g_sortie))
        g_sortie = &imprimante_sortie().surface();
    return *g_sortie;
}

// A character reaching the right edge exactly stays on the line; the tolerance only absorbs
// the rounding of the position through the device's pixels.
bool depasse(double x, double largeur, double bord_droit)
{
    // The tolerance scales with the edge. For example, an edge at 10000 allows 0.00001 of
    // overshoot.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(bord_droit));
    return x + largeur > bord_droit + tolerance;
}

// An empty text with the line-end flag moves to the next line.
void fin_de_ligne(Surface& s) { s.imprime(QString(), true); }
} // namespace

void choisit_sortie(Surface& surface) { g_sortie = &surface; }

void oublie_sortie(const Surface& surface)
{
    if (g_sortie == &surface)
        g_sortie = nullptr;
}

Surface* sortie() { return g_sortie; }

bool sortie_invalide(const Surface* s)
{
    return s == nullptr || s->appareil() == nullptr || s->largeur_pixels() <= 0 || s->hauteur_pixels() <= 0;
}

Imprimante& imprimante_sortie()
{
    if (!g_imprimante) {
        g_imprimante = std::make_unique<Imprimante>();
        // Registered once, when the printer is first created, so an unfinished job is still ended
        // when the application closes.
        qAddPostRoutine(finit_imprimante_a_la_sortie);
    }
    return *g_imprimante;
}

bool termine_imprimante_sortie()
{
    if (!g_imprimante)
        return false;
    // The output is cleared before the printer is destroyed, so it never points at a deleted
    // surface.
    if (g_sortie == &g_imprimante->surface())
        g_sortie = nullptr;
    g_imprimante->termine();
    g_imprimante.reset();
    return true;
}

void applique_code(QChar code)
{
    Surface& s = sortie_utilisable();
    QFont f = s.police();
    switch (code.unicode()) {
    case u'B': f.setBold(true); break;
    case u'b': f.setBold(false); break;
    case u'S': f.setUnderline(true); break;
    case u's': f.setUnderline(false); break;
    case u'I': f.setItalic(true); break;
    case u'i': f.setItalic(false); break;
    case u'n':
    case u'N':
        f.setItalic(false);
        f.setUnderline(false);
        f.setBold(false);
        break;
    // Unknown letters leave the font unchanged.
    default: return;
    }
    s.fixe_police(f);
}

double largeur_sortie() { return sortie_utilisable().largeur_echelle(); }

void imprime_texte(const QString& texte, double gauche)
{
    Surface& s = sortie_utilisable();
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        // A "¤" at the very end of the text is dropped, with nothing applied.
        if (c == u'¤') {
            if (i + 1 < n) {
                applique_code(texte.at(i + 1));
                ++i;
            }
            continue;
        }
        // A CR or a CRLF pair ends the line once and returns to `gauche`. A lone LF is ignored.
        if (c == u'\r') {
            fin_de_ligne(s);
            s.fixe_position(gauche, s.y_courant());
            if (i + 1 < n && texte.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        if (c == u'\n')
            continue;
        // One printed character; a surrogate pair stays together.
        QString caractere(c);
        if (c.isHighSurrogate() && i + 1 < n && texte.at(i + 1).isLowSurrogate())
            caractere += texte.at(++i);
        const double largeur = s.largeur_texte(caractere);
        // The right edge is the scale's left plus the usable width. The test runs before printing,
        // so a character that would cross the edge starts the next line.
        if (depasse(s.x_courant(), largeur, s.echelle_gauche() + largeur_sortie())) {
            fin_de_ligne(s);
            s.fixe_position(gauche, s.y_courant());
        }
        s.imprime(caractere, false);
    }
    // Every call ends with a line end, even for empty text.
    fin_de_ligne(s);
}

} // namespace kvn

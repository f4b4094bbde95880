/*
 * Reads the size and colour layout of a JPEG from its header, and rewrites a PDF so that one image
 * object carries those JPEG bytes unchanged with the DCTDecode filter. The rewrite expects the
 * exact byte layout of the PDF writer's output (object headers, an indirect /Length object, one
 * classic cross-reference table) and returns an empty list as soon as any part differs. Its result
 * is a list of views over the original PDF, the JPEG and new texts kept in the caller's vector, to
 * be written out in order.
 */
#include "pdf_jpeg.h"
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace kvn {

namespace {
// Bytes are read as 0 to 255, and mot reads a big-endian 16-bit value.
int octet(const QByteArray& b, qsizetype i) { return static_cast<unsigned char>(b.at(i)); }
int mot(const QByteArray& b, qsizetype i) { return octet(b, i) << 8 | octet(b, i + 1); }

// One replaced byte range of the PDF and its replacement text.
struct Morceau {
    qsizetype debut = 0, fin = 0;   // the bytes replaced, [debut, fin)
    QByteArray texte;
};
} // namespace

// Walks the segments after the start-of-image marker; each length field counts itself, so the next
// marker is at i + 2 + length. The first SOF0, SOF1 or SOF2 with 8-bit samples gives height then
// width, and 1 or 3 components (any other count gives 0). Another frame type, the start of scan or
// a length below 2 returns e as it was first built.
EnteteJpeg lit_entete_jpeg(const QByteArray& jpeg)
{
    EnteteJpeg e;
    if (jpeg.size() < 4 || octet(jpeg, 0) != 0xFF || octet(jpeg, 1) != 0xD8)
        return e;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        if (octet(jpeg, i) != 0xFF)
            return e;
        const int marqueur = octet(jpeg, i + 1);
        if (marqueur == 0xFF) {   // fill byte
            ++i;
            continue;
        }
        const int longueur = mot(jpeg, i + 2);
        // Start of frame (baseline, extended, progressive; not lossless, arithmetic or hierarchical).
        if (marqueur == 0xC0 || marqueur == 0xC1 || marqueur == 0xC2) {
            if (i + 10 > jpeg.size() || octet(jpeg, i + 4) != 8)
                return e;
            e.hauteur = mot(jpeg, i + 5);
            e.largeur = mot(jpeg, i + 7);
            const int c = octet(jpeg, i + 9);
            e.composantes = (c == 1 || c == 3) ? c : 0;
            e.progressif = marqueur == 0xC2;
            return e;
        }
        if ((marqueur >= 0xC3 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC) ||
            marqueur == 0xDA || longueur < 2)
            return e;
        i += 2 + longueur;
    }
    return e;
}

std::vector<QByteArrayView> remplace_image_par_jpeg(const QByteArray& pdf, QSize marque, const QByteArray& jpeg,
                                                    std::vector<QByteArray>& textes)
{
    const std::vector<QByteArrayView> rien;
    const EnteteJpeg e = lit_entete_jpeg(jpeg);
    if (e.composantes == 0)
        return rien;
    const QByteArray cle = "/Width " + QByteArray::number(marque.width()) + "\n/Height " +
                           QByteArray::number(marque.height()) + "\n";
    const qsizetype position = pdf.indexOf(cle);
    if (position < 0 || pdf.indexOf(cle, position + 1) >= 0)
        return rien;
    // The image object: "N 0 obj\n<<\n...>>\nstream\n" data "\nendstream\nendobj\n".
    const qsizetype debut_objet = pdf.lastIndexOf(" 0 obj\n<<\n", position);
    const qsizetype ligne = pdf.lastIndexOf('\n', debut_objet) + 1;
    const qsizetype fin_dico = pdf.indexOf(">>\nstream\n", position);
    if (debut_objet < 0 || fin_dico < 0)
        return rien;
    const QByteArray numero = pdf.mid(ligne, debut_objet - ligne);
    const QByteArray dico = pdf.mid(ligne, fin_dico - ligne);
    // The length must be an indirect object, because its value is rewritten in place; an image
    // with /SMask or /Mask is left alone.
    static const QRegularExpression longueur_ref(QStringLiteral("/Length (\\d+) 0 R"));
    const QRegularExpressionMatch m = longueur_ref.match(QString::fromLatin1(dico));
    if (!m.hasMatch() || dico.contains("/SMask") || dico.contains("/Mask"))
        return rien;
    const QByteArray objet_longueur = m.captured(1).toLatin1();
    const qsizetype debut_longueur = pdf.indexOf("\n" + objet_longueur + " 0 obj\n", fin_dico);
    if (debut_longueur < 0)
        return rien;
    // Skips "\n", the object number and " 0 obj\n" (7 bytes) to reach the length's value.
    const qsizetype valeur = debut_longueur + 1 + objet_longueur.size() + 7;
    const qsizetype fin_valeur = pdf.indexOf("\nendobj\n", valeur);
    bool ok = false;
    const qsizetype ancienne = pdf.mid(valeur, fin_valeur - valeur).trimmed().toLongLong(&ok);
    // ">>\nstream\n" is 10 bytes long. The old data must end in the 18-byte
    // "\nendstream\nendobj\n", and the length object must come after it.
    const qsizetype donnees = fin_dico + 10;
    if (!ok || fin_valeur < 0 || pdf.mid(donnees + ancienne, 18) != "\nendstream\nendobj\n" ||
        donnees + ancienne + 18 > debut_longueur + 1)
        return rien;
    // The cross-reference table and its offset.
    const qsizetype debut_xref_fin = pdf.lastIndexOf("startxref\n");
    if (debut_xref_fin < 0)
        return rien;
    // "startxref\n" is 10 bytes long.
    const qsizetype fin_nombre = pdf.indexOf('\n', debut_xref_fin + 10);
    const qsizetype xref = pdf.mid(debut_xref_fin + 10, fin_nombre - debut_xref_fin - 10).trimmed().toLongLong(&ok);
    if (!ok || pdf.mid(xref, 5) != "xref\n")
        return rien;
    const qsizetype fin_entete_xref = pdf.indexOf('\n', xref + 5);
    const QList<QByteArray> sous = pdf.mid(xref + 5, fin_entete_xref - xref - 5).split(' ');
    // Only one subsection header "first count" is read; its count gives the entries that follow.
    const int entrees = sous.size() == 2 ? sous[1].toInt() : 0;
    const qsizetype premiere = fin_entete_xref + 1;
    // Every cross-reference entry is exactly 20 bytes.
    if (entrees <= 0 || premiere + qsizetype(entrees) * 20 > pdf.size())
        return rien;

    std::vector<Morceau> morceaux;
    QByteArray entete = numero + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width " +
                        QByteArray::number(e.largeur) + "\n/Height " + QByteArray::number(e.hauteur) +
                        "\n/BitsPerComponent 8\n/ColorSpace " +
                        (e.composantes == 1 ? QByteArray("/DeviceGray") : QByteArray("/DeviceRGB")) +
                        "\n/Length " + objet_longueur + " 0 R\n/Filter /DCTDecode\n>>\nstream\n";
    const qsizetype longueur_nouvelle = entete.size() + jpeg.size();
    // The first range, from the object's line through the old data, is replaced by the new header
    // and the JPEG; the second is the length object's value, replaced by the JPEG's size.
    morceaux.push_back({ligne, donnees + ancienne, {}});
    morceaux.push_back({valeur, fin_valeur, QByteArray::number(jpeg.size())});
    // How far an offset moves: each range that ends at or before it adds its growth. Example: old
    // data of 1000 bytes replaced by 5000 moves later objects by 4000, and "1000" replaced by
    // "5000" adds 0.
    auto decalage = [&](qsizetype o) {
        qsizetype d = 0;
        if (morceaux[0].fin <= o)
            d += longueur_nouvelle - (morceaux[0].fin - morceaux[0].debut);
        if (morceaux[1].fin <= o)
            d += morceaux[1].texte.size() - (morceaux[1].fin - morceaux[1].debut);
        return d;
    };
    QByteArray table = pdf.mid(xref, premiere - xref);
    for (int k = 0; k < entrees; ++k) {
        QByteArray entree = pdf.mid(premiere + qsizetype(k) * 20, 20);
        if (entree.size() != 20)
            return rien;
        // Only in-use entries ("n" in column 17) hold offsets; free entries are copied unchanged.
        if (entree.at(17) == 'n') {
            const qsizetype o = entree.left(10).toLongLong(&ok);
            if (!ok)
                return rien;
            // Offsets are written back as 10 zero-padded digits so each entry keeps its 20 bytes.
            entree.replace(0, 10, QByteArray::number(o + decalage(o)).rightJustified(10, '0'));
        }
        table += entree;
    }
    const qsizetype fin_table = premiere + qsizetype(entrees) * 20;
    // The trailer between the table and "startxref" is copied as it was.
    table += pdf.mid(fin_table, debut_xref_fin - fin_table);
    table += "startxref\n" + QByteArray::number(xref + decalage(xref)) + " \n%%EOF\n";
    textes = {entete, morceaux[1].texte, table};
    const QByteArrayView tout(pdf);
    // The pieces in file order: PDF up to the object, new header, JPEG, PDF up to the length
    // value, new length, PDF up to the table, rebuilt table and trailer.
    return {tout.first(morceaux[0].debut),
            QByteArrayView(textes[0]),
            QByteArrayView(jpeg),
            tout.sliced(morceaux[0].fin, morceaux[1].debut - morceaux[0].fin),
            QByteArrayView(textes[1]),
            tout.sliced(morceaux[1].fin, xref - morceaux[1].fin),
            QByteArrayView(textes[2])};
}

} // namespace kvn

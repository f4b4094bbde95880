/*
 * Parses numbers typed by the user or stored in files, formats numbers back into text, and splits,
 * replaces, compares and sorts strings. val_nombre turns commas into points and passes the text to
 * lit_prefixe_numerique, which builds an ASCII string for std::from_chars. The text outputs write
 * '.' and then swap it for marque_decimale, so either mark reads back through val_nombre.
 * format_nombre and arrondi_4 share arrondit_decimal, so their rounding agrees. tri_liste uses
 * val_nombre when it compares numbers.
 */
#include "texte.h"
#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace kvn {

namespace {
// Collects in s only the characters that form a decimal number, skipping blanks, then converts
// with std::from_chars, which ignores the locale; unparsed or non-finite input gives 0.
double lit_prefixe_numerique(const QString& t)
{
    std::string s;
    s.reserve(t.size());
    qsizetype i = 0;
    // Spaces, tabs and line feeds are skipped; a carriage return ends the number, as any
    // other character that does not fit ("1\r2" reads 1).
    auto blanc = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    auto saute = [&] { while (i < t.size() && blanc(t[i])) ++i; };
    saute();
    // "&H" or "&O" after leading blanks selects a hexadecimal or octal whole number; "&" followed
    // by anything else falls to the decimal reader, which finds no digit there and gives 0.
    if (i + 1 < t.size() && t[i] == u'&') {
        const QChar b = t[i + 1].toUpper();
        if (b == u'H' || b == u'O') {
            const int base = b == u'H' ? 16 : 8;
            i += 2;
            unsigned long long v = 0;
            int chiffres = 0;
            for (; i < t.size(); ++i) {
                if (blanc(t[i]))
                    continue;
                // A character that is not a digit of the base ends the number, so "&O19" reads 1.
                const int d = QString(t[i]).toInt(nullptr, base);
                const bool ok = t[i].isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(t[i]));
                if (!ok || (base == 8 && d > 7) || (t[i].isDigit() && t[i].digitValue() >= base))
                    break;
                v = v * unsigned(base) + unsigned(d);
                // More than 16 digits returns 0 outright, so v never overflows 64 bits: 16
                // hexadecimal digits fill exactly 64.
                if (++chiffres > 16)
                    return 0;
            }
            // Like the 16- and 32-bit whole numbers of the original notation.
            if (base == 16 ? chiffres <= 4 : v <= 0xFFFF)
                return double(static_cast<int16_t>(v));
            // Past the 16-bit case, values up to 32 bits wrap to signed: "&HFFFF" gives -1 through
            // the 16-bit cast, "&H10000" gives 65536, "&HFFFFFFFF" gives -1.
            if (v <= 0xFFFFFFFFull)
                return double(static_cast<int32_t>(v));
            return double(v);
        }
    }
    // prend copies accepted characters into s and skips blanks between them, so "1 234" reads
    // 1234; it reports whether it took any character.
    auto prend = [&](auto accepte) {
        bool vu = false;
        while (i < t.size()) {
            if (blanc(t[i])) { ++i; continue; }
            if (!accepte(t[i])) break;
            s.push_back(char(t[i].unicode()));
            vu = true;
            ++i;
        }
        return vu;
    };
    auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            s.push_back('-');
        ++i;
    }
    bool chiffres = prend(chiffre);
    // A point counts only with digits before or after it: ".5" and "5." read, "." alone gives 0.
    if (i < t.size() && t[i] == u'.') {
        s.push_back('.');
        ++i;
        chiffres = prend(chiffre) || chiffres;
    }
    if (!chiffres)
        return 0;
    saute();
    // The exponent is scanned with its own index j and appended only if it has digits, so "2e" or
    // "2e+" reads 2.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        std::string exposant = "e";
        qsizetype j = i + 1;
        while (j < t.size() && blanc(t[j])) ++j;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exposant.push_back(char(t[j++].unicode()));
        bool vu = false;
        for (; j < t.size(); ++j) {
            if (blanc(t[j])) continue;
            if (!chiffre(t[j])) break;
            exposant.push_back(char(t[j].unicode()));
            vu = true;
        }
        if (vu)
            s += exposant;
    }
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // An overflow such as "1e999" makes from_chars report out of range, which gives 0.
    if (r.ec != std::errc() || !std::isfinite(v))
        return 0;
    return v;
}

// Groups are left out because val_nombre turns every comma into a point: in an English locale
// "1,234.5" would read back as 1.234.
QLocale locale_sans_groupes()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}
} // namespace

double val_nombre(const QString& texte)
{
    QString t = texte;
    // Both marks are accepted; a comma meant as a thousands separator is therefore read as the
    // decimal mark.
    t.replace(u',', u'.');
    return lit_prefixe_numerique(t);
}

double val_nombre(double valeur)
{
    if (!std::isfinite(valeur))
        return 0;
    // Written with 15 significant digits in the locale's form, then read back: 0.1 + 0.2 gives
    // 0.3, not 0.30000000000000004.
    return val_nombre(locale_sans_groupes().toString(valeur, 'g', 15));
}

QString get_champ(const QString& texte, const QString& separateur, int n, int* position)
{
    // An empty separator would match everywhere, so an empty field is returned and the position is
    // reset.
    const qsizetype lsep = separateur.size();
    if (lsep == 0) {
        if (position)
            *position = 0;
        return {};
    }
    // The separator appended at the end lets the last field close like the others.
    const QString t = texte + separateur;
    qsizetype debut = 0;          // 0-based search start
    long long compte = 0;
    if (position && *position > 0) {
        // When resuming, the search starts after the separator at the 1-based *position, and
        // compte is set so that the next field found counts as field n.
        debut = qsizetype(*position) - 1 + lsep;
        compte = static_cast<long long>(n) - 1;
    }
    for (;;) {
        // A start past the end means no more fields; the position is reset to 0, so a caller
        // looping on it stops.
        const qsizetype trouve = debut > t.size() ? -1 : t.indexOf(separateur, debut, Qt::CaseInsensitive);
        if (trouve < 0) {
            if (position)
                *position = 0;
            return {};
        }
        ++compte;
        if (position)
            *position = int(std::min<qsizetype>(trouve + 1, INT_MAX));
        // For "a;b;c", ";" and n 2, separators are found at 1 then 3 (0-based); the field is "b"
        // and the position becomes 4.
        if (compte == n)
            return t.mid(debut, trouve - debut);
        debut = trouve + lsep;
    }
}

QString remplace_tout(const QString& texte, const QString& cherche, const QString& remplace)
{
    if (cherche.isEmpty())
        return texte;
    QString r = texte;
    // If the replacement contains the searched text, repeating would never end, so only one pass
    // is made.
    if (remplace.contains(cherche, Qt::CaseInsensitive))
        return r.replace(cherche, remplace, Qt::CaseInsensitive);
    constexpr int k_passes_max = 10000;
    constexpr qsizetype k_longueur_max = 16 * 1024 * 1024;
    // Each pass reads the whole text: the passes stop once 64 million characters were read,
    // so a long text whose occurrences keep moving along cannot hold the program.
    constexpr qint64 k_lecture_max = 64ll * 1024 * 1024;
    qint64 lus = 0;
    // Repeated passes catch occurrences that a replacement creates: "aab", with "ab" replaced by
    // "b", becomes "ab" after one pass and "b" after two.
    for (int passe = 0; passe < k_passes_max && lus < k_lecture_max && r.contains(cherche, Qt::CaseInsensitive); ++passe) {
        lus += r.size();
        r.replace(cherche, remplace, Qt::CaseInsensitive);
        // The passes also stop once the text grows past 16 million characters.
        if (r.size() > k_longueur_max)
            break;
    }
    return r;
}

// Comparison ignores case; on equality maxi returns b and mini returns a.
QString maxi(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0 ? a : b; }
QString mini(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) <= 0 ? a : b; }

void tri_liste(QStringList& liste, int nombre, int sorte, int premier)
{
    // A negative start, fewer than two elements or a start past the end leaves the list as it is;
    // nombre is then cut to the elements that exist.
    if (premier < 0 || nombre < 2 || premier >= liste.size())
        return;
    nombre = int(std::min<qsizetype>(nombre, liste.size() - premier));
    auto inferieur = [sorte](const QString& a, const QString& b) {
        // Numbers are compared after rounding to whole values, so "2,4" and "1,6" are equal (both
        // 2); heap sort is not stable, so equal elements may change order.
        if (sorte == 1)
            return std::llround(val_nombre(a)) < std::llround(val_nombre(b));
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    // Element k of the heap (1-based) is liste[premier + k - 1].
    auto el = [&](int k) -> QString& { return liste[premier + k - 1]; };
    // Sift-down in a max-heap limited to elements 1..fin: the larger child rises until the root is
    // no smaller than both children.
    auto tamise = [&](int racine, int fin) {
        while (2 * racine <= fin) {
            int enfant = 2 * racine;
            if (enfant < fin && inferieur(el(enfant), el(enfant + 1)))
                ++enfant;
            if (!inferieur(el(racine), el(enfant)))
                return;
            std::swap(el(racine), el(enfant));
            racine = enfant;
        }
    };
    // Builds the heap from the last parent upward, then moves the maximum to the end and shrinks
    // the heap each time, which gives ascending order.
    for (int k = nombre / 2; k >= 1; --k)
        tamise(k, nombre);
    for (int fin = nombre; fin > 1; --fin) {
        std::swap(el(1), el(fin));
        tamise(1, fin - 1);
    }
}

QString texte_simple(float valeur)
{
    const double v = valeur;
    if (!std::isfinite(v) || v == 0)
        return QStringLiteral("0");
    // Scientific form with six decimals gives the 7 significant digits and the decimal exponent
    // that decides the layout.
    const QString e = QString::number(v, 'e', 6);   // -d.dddddde+XX
    const qsizetype pe = e.indexOf(u'e');
    const int exposant = e.mid(pe + 1).toInt();
    QString s;
    // Exponents from -5 to 6 use fixed notation with 6 - exposant decimals: 1234.5678f has
    // exponent 3 and prints "1234.568".
    if (exposant >= -5 && exposant <= 6) {
        s = QString::number(v, 'f', 6 - exposant);
    } else {
        QString mantisse = e.left(pe);
        if (mantisse.contains(u'.')) {
            while (mantisse.endsWith(u'0'))
                mantisse.chop(1);
            if (mantisse.endsWith(u'.'))
                mantisse.chop(1);
        }
        // The exponent gets a sign and at least two digits: 1.5e-7 gives "1" then the mark then
        // "5E-07".
        s = mantisse + QStringLiteral("E") + (exposant < 0 ? QStringLiteral("-") : QStringLiteral("+"))
            + QStringLiteral("%1").arg(std::abs(exposant), 2, 10, QLatin1Char('0'));
        s.replace(u'.', marque_decimale());
        return s;
    }
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', marque_decimale());
    return s;
}

// Only the first character of the locale's mark is used.
QChar marque_decimale() { return QLocale().decimalPoint().at(0); }

QString texte_nombre(double valeur)
{
    if (!std::isfinite(valeur))
        return QStringLiteral("0");
    int precision = 15;
    // Picks the smallest precision from 1 to 15 that reads back as the same value (0.1 needs 1);
    // if none does, 15 is kept.
    for (int p = 1; p <= 15; ++p)
        if (QString::number(valeur, 'g', p).toDouble() == valeur) {
            precision = p;
            break;
        }
    const double a = std::fabs(valeur);
    if (valeur == 0)
        return QStringLiteral("0");
    // Very large or very small magnitudes use 'g' with an upper-case exponent; all others go
    // through fixed notation below, so they never get an exponent.
    if (a >= 1e15 || a < 1e-5) {
        QString s = QString::number(valeur, 'g', precision).toUpper();
        s.replace(u'.', marque_decimale());
        return s;
    }
    const int exposant = int(std::floor(std::log10(a)));
    // Decimals keep precision significant digits: 1234.5 needs precision 5 and has exponent 3, so
    // it gets 1 decimal, "1234.5".
    const int decimales = std::max(0, precision - 1 - exposant);
    QString s = QString::number(valeur, 'f', decimales);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', marque_decimale());
    return s;
}

namespace {
// |valeur| rounded half away from zero to `decimales` places on its 15-digit decimal form,
// as digits (integer part, decimal part).
std::pair<QString, QString> arrondit_decimal(double valeur, int decimales)
{
    const double a = std::fabs(valeur);
    // Large values or more than 10 decimals use plain fixed formatting, without the half-away
    // rounding below.
    if (a >= 1e14 || decimales > 10) {
        const QString s = QString::number(a, 'f', decimales);
        const qsizetype p = s.indexOf(u'.');
        return p < 0 ? std::pair{s, QString()} : std::pair{s.left(p), s.mid(p + 1)};
    }
    // 15 significant digits, then exact decimal rounding on those digits.
    const QString e = QString::number(a, 'e', 14);           // d.dddddddddddddde±xx
    const qsizetype pe = e.indexOf(u'e');
    QString mantisse = e.left(pe);
    mantisse.remove(u'.');
    const int exposant = e.mid(pe + 1).toInt();
    // value = mantisse * 10^(exposant - 14); we want round(value * 10^decimales)
    const int decalage = exposant - 14 + decimales;
    // entier holds the 15 digits as an integer: 2.675 gives 267500000000000 with exponent 0; for 2
    // decimals decalage is -12, and dividing by 10^12 leaves 267 with remainder 500000000000,
    // which rounds up to 268.
    unsigned long long entier = mantisse.toULongLong();
    if (decalage >= 0) {
        for (int k = 0; k < decalage; ++k)
            entier *= 10;
    } else if (decalage < -15) {
        entier = 0;
    } else {
        unsigned long long div = 1;
        for (int k = 0; k < -decalage; ++k)
            div *= 10;
        const unsigned long long reste = entier % div;
        entier /= div;
        if (reste * 2 >= div)
            ++entier;
    }
    QString chiffres = QString::number(entier);
    // Padding guarantees at least one integer digit: 0.05 with 4 decimals yields "500", padded to
    // "00500" and split into "0" and "0500".
    while (chiffres.size() <= decimales)
        chiffres.prepend(u'0');
    return {chiffres.left(chiffres.size() - decimales), chiffres.right(decimales)};
}
} // namespace

QString format_nombre(double valeur, const QString& motif)
{
    if (!std::isfinite(valeur))
        valeur = 0;
    const qsizetype point = motif.indexOf(u'.');
    // decimales counts the characters after the point in the motif; only a leading "0" is tested,
    // so "#.00" and "0.00" differ only when the integer part is zero.
    const int decimales = point < 0 ? 0 : int(motif.size() - point - 1);
    const bool garde_zero = motif.startsWith(u'0');
    auto [entier, fraction] = arrondit_decimal(valeur, decimales);
    // A result that rounds to all zeros gets no minus sign: -0.00001 with "0.00" gives 0, the mark
    // and 00, unsigned.
    const bool nul = entier.count(u'0') == entier.size() && fraction.count(u'0') == fraction.size();
    if (!garde_zero && entier == QStringLiteral("0"))
        entier.clear();
    QString s = entier;
    if (decimales > 0)
        s += marque_decimale() + fraction;
    if (valeur < 0 && !nul)
        s.prepend(u'-');
    return s;
}

double arrondi_4(double valeur)
{
    auto [entier, fraction] = arrondit_decimal(valeur, 4);
    const double v = (entier + u'.' + fraction).toDouble();
    return valeur < 0 ? -v : v;
}

} // namespace kvn

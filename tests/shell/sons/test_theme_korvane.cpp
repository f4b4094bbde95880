// The theme the build lays beside the program: a theme file in Windows-1252 INI form and a
// readable, audible 16-bit PCM WAV file for every event the program plays.
#include "dossiers.h"
#include "outils_test.h"
#include "sons.h"
#include "texte.h"
#include <QtEndian>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

using namespace kvn;

namespace {

// Wav holds the results of lit_wav; valide is set only once a non-empty 16-bit PCM data chunk has
// been measured.
struct Wav {
    bool valide = false;
    int canaux = 0, frequence = 0, bits = 0;
    double duree = 0;      // seconds
    double crete = 0;      // 0 to 1
    double fin = 0;        // peak over the last 5 ms
};

// Reads a RIFF/WAVE file chunk by chunk.
Wav lit_wav(const QByteArray& o)
{
    // Anything shorter than the 12-byte RIFF/WAVE header, or with the wrong tags, returns the
    // default Wav, which is invalid.
    Wav w;
    if (o.size() < 12 || !o.startsWith("RIFF") || o.mid(8, 4) != "WAVE")
        return w;
    auto u32 = [&](qsizetype i) { return qFromLittleEndian<quint32>(o.constData() + i); };
    auto u16 = [&](qsizetype i) { return qFromLittleEndian<quint16>(o.constData() + i); };
    qsizetype i = 12;
    bool format = false;
    // Each chunk is a 4-byte id and a little-endian 32-bit size, followed by its body. A chunk
    // whose size overruns the buffer ends the walk with the result still invalid.
    while (i + 8 <= o.size()) {
        const QByteArray id = o.mid(i, 4);
        const qsizetype taille = qsizetype(u32(i + 4));
        if (taille < 0 || i + 8 + taille > o.size())
            return w;
        if (id == "fmt " && taille >= 16) {
            // Format code 1 means PCM. In the fmt body, offsets 10, 12 and 22 hold the channel
            // count, the sample rate and the bits per sample.
            format = u16(i + 8) == 1;   // PCM
            w.canaux = u16(i + 10);
            w.frequence = int(u32(i + 12));
            w.bits = u16(i + 22);
        } else if (id == "data" && format && w.bits == 16 && w.canaux > 0 && w.frequence > 0) {
            // n counts samples over all channels together, so 1000 bytes give 500 samples.
            const qsizetype n = taille / 2;
            for (qsizetype k = 0; k < n; ++k) {
                // Dividing by 32768 maps the most negative sample, -32768, to exactly 1.0.
                const double v = std::abs(double(qFromLittleEndian<qint16>(o.constData() + i + 8 + 2 * k))) / 32768.0;
                w.crete = std::max(w.crete, v);
                // The last 5 ms are frequence/200 frames times the channel count, e.g. 44100 Hz
                // stereo gives 220 × 2 = 440 samples (integer division).
                if (k >= n - w.frequence / 200 * w.canaux)
                    w.fin = std::max(w.fin, v);
            }
            // Example: 88200 samples of stereo at 44100 Hz give 88200 / 2 / 44100 = 1 second.
            w.duree = double(n) / w.canaux / w.frequence;
            w.valide = n > 0;
            return w;
        }
        // Chunk bodies are padded to an even length, so a 15-byte chunk moves i forward by 8 + 15
        // + 1 = 24.
        i += 8 + taille + (taille & 1);
    }
    return w;
}

} // namespace

TEST(ThemeKorvane, UnSonLisiblePourChaqueEvenement)
{
    // KVN_BUILD names the build tree; its bin folder becomes the program folder, so fichier_theme
    // and chemin_son resolve to the theme shipped beside the program.
    fixe_dossier_appli(QString::fromLocal8Bit(qgetenv("KVN_BUILD")) + QStringLiteral("/bin"));
    const QString theme = QString::fromLatin1(k_theme_defaut);
    ASSERT_TRUE(QFileInfo(fichier_theme(theme)).isFile()) << fichier_theme(theme).toStdString();

    const QByteArray thm = kvn::test::lit_octets(fichier_theme(theme));
    EXPECT_TRUE(thm.startsWith("[Musiques]\r\n"));
    // The test c > 0 rejects NUL bytes and, where char is signed, every byte above 127.
    EXPECT_TRUE(std::all_of(thm.begin(), thm.end(), [](char c) { return c > 0; }));   // plain ASCII: same bytes in 1252

    const TableSons table = lit_table_sons(theme);
    const char* evenements[] = {"demarrage", "Lienweb", "frmApropos", "frmoptions", "frmfrettes", "valider",
                                "frmselectarcs", "impression"};
    for (const char* e : evenements) {
        QString fichier;
        // Table lines read "event;file". Matching is case-insensitive, and a later matching line
        // overrides an earlier one.
        for (const QString& ligne : table)
            if (get_champ(ligne, QStringLiteral(";"), 1).compare(QString::fromLatin1(e), Qt::CaseInsensitive) == 0)
                fichier = get_champ(ligne, QStringLiteral(";"), 2);
        ASSERT_FALSE(fichier.isEmpty()) << e;
        const Wav w = lit_wav(kvn::test::lit_octets(chemin_son(theme, fichier)));
        ASSERT_TRUE(w.valide) << e;
        EXPECT_EQ(w.bits, 16) << e;
        EXPECT_GE(w.frequence, 22050) << e;
        EXPECT_GT(w.crete, 0.5) << e;            // clearly audible
        EXPECT_LT(w.fin, 0.02) << e;             // ends without a click
        // The start-up sound is allowed 2 to 8 seconds; every other event is allowed 0.3 to 2
        // seconds.
        if (QString::fromLatin1(e) == QStringLiteral("demarrage")) {
            EXPECT_GE(w.duree, 2.0);
            EXPECT_LE(w.duree, 8.0);
        } else {
            EXPECT_GE(w.duree, 0.3) << e;
            EXPECT_LE(w.duree, 2.0) << e;
        }
    }
}

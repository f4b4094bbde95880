// Makes the shipped sound theme "korvane": one short plucked-string cue per program event and
// a start-up tune, synthesized with the Karplus-Strong algorithm (a noise burst circulating
// in a damped delay line, which rings like a guitar string), written as 16-bit PCM WAV files,
// plus the theme file korvane.thm that maps each event to its file.
//
// Usage: kvn_genere_theme <output folder>
// The output is deterministic: the same program always writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int k_frequence = 44100;   // samples per second
constexpr double k_pi = 3.14159265358979323846;

// A note on one string: when it starts, its pitch, how loud and how long it rings.
struct Note {
    double debut;       // seconds
    double hauteur;     // MIDI note number (40 = low E of a guitar)
    double force;       // 0 to 1
    double tenue;       // 0 to 1: 1 rings long, lower values are damped (palm mute)
};

struct Son {
    const char* evenement;
    const char* fichier;
    double duree;       // seconds
    std::vector<Note> notes;
};

// A small deterministic generator: the same noise at every build.
class Alea {
public:
    explicit Alea(uint32_t graine) : etat_(graine ? graine : 1u) {}
    double suivant()   // -1 to 1
    {
        etat_ ^= etat_ << 13;
        etat_ ^= etat_ >> 17;
        etat_ ^= etat_ << 5;
        return double(etat_) / 2147483647.5 - 1.0;
    }
private:
    uint32_t etat_;
};

double frequence_note(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// One plucked string added into the mix.
void pince_corde(std::vector<double>& mix, const Note& n, Alea& alea)
{
    const double f = frequence_note(n.hauteur);
    // The two-point average delays by half a sample; a first-order all-pass supplies the
    // fractional rest of the period so the string is in tune.
    const double periode = double(k_frequence) / f - 0.5;
    const int longueur = std::max(2, int(std::floor(periode)));
    double fraction = periode - longueur;
    if (fraction < 0.1) fraction += 1.0;   // keep the all-pass coefficient well inside (-1, 1)
    const int boucle = fraction >= 1.0 ? longueur - 1 : longueur;
    const double c = (1.0 - fraction) / (1.0 + fraction);

    // The pluck: noise softened by a low-pass (a finger, not a pick), then a comb that
    // removes the harmonics of the plucking point (about a seventh of the string).
    std::vector<double> corde(size_t(boucle), 0.0);
    double passe_bas = 0.0;
    for (double& e : corde) {
        passe_bas += 0.55 * (alea.suivant() - passe_bas);
        e = passe_bas;
    }
    const int point = std::max(1, boucle / 7);
    std::vector<double> pince(corde);
    for (int i = 0; i < boucle; ++i)
        pince[size_t(i)] = corde[size_t(i)] - corde[size_t((i + boucle - point) % boucle)];
    double moyenne = 0.0;
    for (double e : pince) moyenne += e;
    moyenne /= boucle;
    double crete = 1e-9;
    for (double& e : pince) { e -= moyenne; crete = std::max(crete, std::abs(e)); }
    for (double& e : pince) e = e / crete * n.force;

    // Loss per period: high strings die faster, damped notes much faster.
    const double perte = 0.9985 - 0.004 * (1.0 - n.tenue) - 0.0000045 * (f - 80.0) * (1.0 - 0.4 * n.tenue);
    const size_t depart = size_t(n.debut * k_frequence);
    double precedent_x = 0.0, precedent_y = 0.0;
    size_t i = 0;
    for (size_t t = depart; t < mix.size(); ++t) {
        const size_t a = i % size_t(boucle), b = (i + 1) % size_t(boucle);
        const double sortie = pince[a];
        const double moyenne_deux = 0.5 * (pince[a] + pince[b]) * perte;
        const double y = c * moyenne_deux + precedent_x - c * precedent_y;   // all-pass
        precedent_x = moyenne_deux;
        precedent_y = y;
        pince[a] = y;
        mix[t] += sortie;
        ++i;
    }
}

std::vector<int16_t> rend(const Son& son, uint32_t graine)
{
    std::vector<double> mix(size_t(son.duree * k_frequence), 0.0);
    Alea alea(graine);
    for (const Note& n : son.notes)
        pince_corde(mix, n, alea);
    // A gentle low-pass for the body, a short fade at the end, then normalisation.
    double lp = 0.0;
    for (double& e : mix) { lp += 0.6 * (e - lp); e = lp; }
    const size_t fondu = std::min(mix.size(), size_t(0.25 * k_frequence));
    for (size_t k = 0; k < fondu; ++k)
        mix[mix.size() - 1 - k] *= double(k) / double(fondu);
    double crete = 1e-9;
    for (double e : mix) crete = std::max(crete, std::abs(e));
    std::vector<int16_t> pcm(mix.size());
    for (size_t k = 0; k < mix.size(); ++k)
        pcm[k] = int16_t(std::lround(mix[k] / crete * 0.8 * 32767.0));
    return pcm;
}

void ecrit_32(std::string& o, uint32_t v) { for (int k = 0; k < 4; ++k) o.push_back(char((v >> (8 * k)) & 0xFF)); }
void ecrit_16(std::string& o, uint16_t v) { o.push_back(char(v & 0xFF)); o.push_back(char(v >> 8)); }

bool ecrit_fichier(const std::filesystem::path& chemin, const std::string& octets)
{
    std::filesystem::path temporaire = chemin;
    temporaire += ".tmp";
    {
        std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
        if (!f.write(octets.data(), std::streamsize(octets.size())))
            return false;
    }
    std::error_code e;
    std::filesystem::rename(temporaire, chemin, e);
    return !e;
}

std::string wav(const std::vector<int16_t>& pcm)
{
    const uint32_t donnees = uint32_t(pcm.size() * 2);
    std::string o;
    o += "RIFF"; ecrit_32(o, 36 + donnees); o += "WAVE";
    o += "fmt "; ecrit_32(o, 16); ecrit_16(o, 1); ecrit_16(o, 1);           // PCM, mono
    ecrit_32(o, k_frequence); ecrit_32(o, k_frequence * 2); ecrit_16(o, 2); ecrit_16(o, 16);
    o += "data"; ecrit_32(o, donnees);
    for (int16_t s : pcm) ecrit_16(o, uint16_t(s));
    return o;
}

// Strums a chord (lowest string first) from the given start.
void gratte(std::vector<Note>& notes, double debut, std::initializer_list<double> cordes, double ecart,
            double force, double tenue)
{
    double t = debut;
    for (double h : cordes) { notes.push_back({t, h, force, tenue}); t += ecart; }
}

std::vector<Son> sons_du_theme()
{
    std::vector<Son> sons;
    {   // Start-up: an E major arpeggio up the open strings, a walk down, then a full strum.
        Son s{"demarrage", "demarrage.wav", 5.0, {}};
        const double arpege[] = {40, 47, 52, 56, 59, 64, 59, 56};
        for (int k = 0; k < 8; ++k) s.notes.push_back({0.05 + 0.2 * k, arpege[k], 0.8, 0.95});
        s.notes.push_back({1.75, 57, 0.8, 0.9});
        s.notes.push_back({2.0, 54, 0.8, 0.9});
        gratte(s.notes, 2.35, {47, 54, 59, 63, 66}, 0.018, 0.75, 0.95);   // B7-ish lead-in
        gratte(s.notes, 3.0, {40, 47, 52, 56, 59, 64}, 0.025, 0.9, 1.0);  // E major
        sons.push_back(s);
    }
    sons.push_back({"Lienweb", "lienweb.wav", 0.9, {{0.02, 71, 0.8, 0.8}, {0.14, 76, 0.8, 0.8}}});
    {
        Son s{"frmApropos", "apropos.wav", 1.8, {}};
        gratte(s.notes, 0.02, {43, 47, 50, 55, 59, 67}, 0.03, 0.8, 0.95);  // G major
        sons.push_back(s);
    }
    sons.push_back({"frmoptions", "options.wav", 1.0, {{0.02, 69, 0.7, 0.85}, {0.1, 76, 0.5, 0.85}}});
    sons.push_back({"frmfrettes", "frettes.wav", 1.4, {{0.02, 40, 0.8, 0.9}, {0.22, 45, 0.8, 0.9}, {0.42, 50, 0.8, 0.9}}});
    sons.push_back({"valider", "valider.wav", 0.9, {{0.02, 57, 0.8, 0.85}, {0.12, 64, 0.8, 0.85}}});
    sons.push_back({"frmselectarcs", "selectarcs.wav", 1.1, {{0.02, 62, 0.7, 0.85}, {0.09, 66, 0.7, 0.85}, {0.16, 69, 0.7, 0.85}}});
    {
        Son s{"impression", "impression.wav", 0.7, {}};
        gratte(s.notes, 0.02, {45, 52, 57, 61, 64}, 0.012, 0.9, 0.2);   // muted A major chop
        gratte(s.notes, 0.25, {64, 61, 57, 52}, 0.012, 0.7, 0.2);        // and its up-stroke
        sons.push_back(s);
    }
    return sons;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <dossier du thème>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dossier(argv[1]);
    std::error_code e;
    std::filesystem::create_directories(dossier, e);
    if (e) {
        std::fprintf(stderr, "impossible de créer %s\n", dossier.string().c_str());
        return 1;
    }
    const std::vector<Son> sons = sons_du_theme();
    // The theme file: an INI file, Windows-1252 (all its texts are plain ASCII), CRLF lines.
    std::string thm = "[Musiques]\r\n";
    uint32_t graine = 0x4B56u;
    for (size_t k = 0; k < sons.size(); ++k) {
        if (!ecrit_fichier(dossier / sons[k].fichier, wav(rend(sons[k], graine + uint32_t(k) * 7919u)))) {
            std::fprintf(stderr, "impossible d'écrire %s\n", sons[k].fichier);
            return 1;
        }
        thm += "_" + std::to_string(k) + "=" + sons[k].evenement + ";" + sons[k].fichier + "\r\n";
    }
    if (!ecrit_fichier(dossier / "korvane.thm", thm)) {
        std::fprintf(stderr, "impossible d'écrire korvane.thm\n");
        return 1;
    }
    return 0;
}

/*
 * Records each dialog a window asks for in posees and answers it from the reply queue of its kind.
 * Replies are taken from the front of the queue, so they are used in the order they were queued.
 * The constructor hands the object to pose_, and messages, nombre and derniere read posees
 * afterwards. When a queue is empty, the call goes through sans_reponse, which adds a GoogleTest
 * failure unless tolerant is set. The dialog then returns its cancelled value: false, Annuler, an
 * empty path or nullopt.
 */
#include "dialogues_test.h"
#include <gtest/gtest.h>

namespace kvn::test {

DialoguesTest::DialoguesTest() : pose_(*this) {}
DialoguesTest::~DialoguesTest() = default;

QStringList DialoguesTest::messages() const
{
    QStringList r;
    for (const Posee& p : posees)
        if (p.sorte == Sorte::Message)
            r << p.texte;
    return r;
}

int DialoguesTest::nombre(Sorte s) const
{
    int n = 0;
    for (const Posee& p : posees)
        n += p.sorte == s;
    return n;
}

const DialoguesTest::Posee* DialoguesTest::derniere(Sorte s) const
{
    for (auto it = posees.rbegin(); it != posees.rend(); ++it)
        if (it->sorte == s)
            return &*it;
    return nullptr;
}

// ADD_FAILURE does not stop the test: it marks the test failed and lets the caller go on to return
// its cancelled value, so the window is never left blocked on a dialog.
void DialoguesTest::sans_reponse(const char* sorte, const QString& texte) const
{
    if (!tolerant)
        ADD_FAILURE() << "unexpected " << sorte << " with no reply queued: " << texte.toStdString();
}

void DialoguesTest::message(QWidget* parent, const QString& titre, const QString& texte, kvn::Gravite gravite)
{
    // Messages need no answer, so no queue is read, and the DemandeFichier field is left at its
    // default.
    posees.push_back({Sorte::Message, titre, texte, gravite, {}, parent});
}

bool DialoguesTest::question(QWidget* parent, const QString& titre, const QString& texte)
{
    posees.push_back({Sorte::Question, titre, texte, kvn::Gravite::Information, {}, parent});
    if (questions.empty()) {
        sans_reponse("question", texte);
        return false;
    }
    const bool r = questions.front();
    questions.pop_front();
    return r;
}

kvn::ChoixModifications DialoguesTest::modifications(QWidget* parent, const QString& titre, const QString& texte)
{
    posees.push_back({Sorte::Modifications, titre, texte, kvn::Gravite::Avertissement, {}, parent});
    if (choix.empty()) {
        sans_reponse("unsaved-work question", texte);
        return kvn::ChoixModifications::Annuler;
    }
    const kvn::ChoixModifications r = choix.front();
    choix.pop_front();
    return r;
}

QString DialoguesTest::fichier(QWidget* parent, kvn::DemandeFichier& demande)
{
    // The file dialog's title is stored as both titre and texte. A copy of demande is recorded
    // before the queued filter is written back into it below.
    posees.push_back({Sorte::Fichier, demande.titre, demande.titre, kvn::Gravite::Information, demande, parent});
    if (fichiers.empty()) {
        sans_reponse("file dialog", demande.titre);
        return {};
    }
    const QString r = fichiers.front();
    fichiers.pop_front();
    // One filter is consumed per answered file dialog, only while any remain. With none left,
    // demande.filtre keeps the value the caller set.
    if (!filtres.empty()) {
        demande.filtre = filtres.front();
        filtres.pop_front();
    }
    return r;
}

std::optional<QString> DialoguesTest::texte(QWidget* parent, const QString& titre, const QString& invite,
                                            const QString& defaut)
{
    Posee p{Sorte::Texte, titre, invite, kvn::Gravite::Information, {}, parent};
    // A Texte entry carries the default answer in fichier.nom_propose, because Posee has no field
    // of its own for it.
    p.fichier.nom_propose = defaut;
    posees.push_back(p);
    if (textes.empty()) {
        sans_reponse("input box", invite);
        return std::nullopt;
    }
    const std::optional<QString> r = textes.front();
    textes.pop_front();
    return r;
}

std::optional<QColor> DialoguesTest::couleur(QWidget* parent, const QColor&, const QString& titre)
{
    posees.push_back({Sorte::Couleur, titre, titre, kvn::Gravite::Information, {}, parent});
    if (couleurs.empty()) {
        sans_reponse("colour dialog", titre);
        return std::nullopt;
    }
    const std::optional<QColor> r = couleurs.front();
    couleurs.pop_front();
    return r;
}

} // namespace kvn::test

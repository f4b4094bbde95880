// The user's guide (docs/guide.md, shipped beside the program) in a help window, opened by
// F1 at the section of the window the user is working in.
#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace kvn {

// The guide's file: guide/guide.md in the program's folder, unless a test set another.
QString chemin_guide();
void fixe_chemin_guide(const QString& chemin);

// The title of the guide's section about a window (its objectName), without its number
// ("Le décalage d'un gabarit de défonceuse"); "" for a window the guide does not describe.
QString section_guide(const QString& nom_fenetre);

// The help window: the guide rendered from its Markdown with its pictures.
class FenetreAide : public QWidget {
    Q_OBJECT
public:
    explicit FenetreAide(QWidget* parent = nullptr);
    // Loads the guide if needed and shows the section whose title (without its number) is
    // `section`; the start of the guide when there is none. False when the guide is missing.
    bool montre_section(const QString& section);
    QTextBrowser* texte() const { return texte_; }
    // The title of the section shown at the top ("" at the start of the guide).
    QString section_montree() const;

private:
    QTextBrowser* texte_ = nullptr;
    QString charge_;   // the file loaded
};

// F1 anywhere in the program opens the help window (one for the program) at the section of
// the window that has the keyboard. Installed once, by the main screen.
void installe_aide_clavier();
// The help window, if one is open.
FenetreAide* fenetre_aide();

} // namespace kvn

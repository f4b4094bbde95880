// The questions and messages of the duplication screen: by default they go through the
// program's dialogs (kvn::Dialogues); a test may answer them here instead. nullptr goes back
// to the program's dialogs.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QAbstractButton;

namespace kvn::duplication {

// The input box: the text typed, or nothing when cancelled.
using DemandeTexte = std::function<std::optional<QString>(QWidget* parent, const QString& question)>;
void fixe_demande_texte(DemandeTexte f);
std::optional<QString> demande_texte(QWidget* parent, const QString& question);

// A message box with an OK button and the default title.
using AfficheMessage = std::function<void(QWidget* parent, const QString& texte)>;
void fixe_affiche_message(AfficheMessage f);
void affiche_message(QWidget* parent, const QString& texte);

// The file-open dialog of the picture: the chosen path, or "" when cancelled.
using ChoisitFichier = std::function<QString(QWidget* parent, const QString& dossier, const QString& filtre)>;
void fixe_choisit_fichier(ChoisitFichier f);
QString choisit_fichier(QWidget* parent, const QString& dossier, const QString& filtre);

// The confirm and cancel buttons of the screen's dialogs, made in one place.
QAbstractButton* cree_bouton_dialogue(QWidget* parent, const QString& nom, const QString& legende);

} // namespace kvn::duplication

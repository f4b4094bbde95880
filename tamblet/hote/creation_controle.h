// The program's side of the component hosting: creating controls by their identifier and
// talking to them by property name, never by their class.
//
//     QWidget* ok = kvn::cree_controle(QStringLiteral("Tamblet.Tamblet"), this);
//     ok->setObjectName(QStringLiteral("okbutton"));
//     kvn::fixe_propriete(ok, QStringLiteral("Caption"), QStringLiteral("Valider"));
//     kvn::relie_clic(ok, this, [this] { valide(); });
//
// Link target: kvn_tamblet_hote (brings libTamblet.so).
#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

namespace kvn {

// The identifier of the raised button.
inline QString identifiant_tamblet() { return QStringLiteral("Tamblet.Tamblet"); }

// A new control of the class registered under `identifiant` (letters compared without
// regard to case), owned by `parent`; nullptr when no class is registered under it.
QWidget* cree_controle(const QString& identifiant, QWidget* parent);

// Sets a property by its name, without regard to case ("caption", "BACKCOLOR"...).
// False when the control has no such property or refuses the value.
bool fixe_propriete(QWidget* controle, const QString& nom, const QVariant& valeur);

// Runs `action` on each Click of the control while `contexte` lives. False when the
// control raises no Click.
bool relie_clic(QWidget* controle, QObject* contexte, std::function<void()> action);

// The raised button of the dialogs: a "Tamblet.Tamblet" control named `nom` showing
// `legende`. Its Click is connected with relie_clic.
QWidget* cree_bouton_relief(QWidget* parent, const QString& nom, const QString& legende);

// The caption of a control that has one ("" otherwise).
QString legende_controle(const QWidget* controle);

} // namespace kvn

/*
 * Creates controls without naming their class: cree_controle asks the component server for the
 * factory registered under an identifier and builds the widget through it. The other functions
 * then reach that widget through Qt's property system by name or, for clicks only, through a cast
 * to the raised button.
 */
#include "creation_controle.h"
#include "tamblet/composant.h"
#include "tamblet/tamblet.h"
#include <QMetaProperty>
#include <QWidget>

namespace kvn {

QWidget* cree_controle(const QString& identifiant, QWidget* parent)
{
    // The program's components are registered once, on first use, as an installer would.
    static const int enregistrement = DllRegisterServer();
    (void)enregistrement;
    const TambletFabrique* fabrique = nullptr;
    // A failed lookup, a null factory or a factory without cree_instance all give nullptr instead
    // of a call through a null pointer.
    if (DllGetClassObject(identifiant.toUtf8().constData(), &fabrique) != TAMBLET_S_OK || !fabrique ||
        !fabrique->cree_instance)
        return nullptr;
    return fabrique->cree_instance(parent);
}

bool fixe_propriete(QWidget* controle, const QString& nom, const QVariant& valeur)
{
    if (!controle)
        return false;
    const QMetaObject* mo = controle->metaObject();
    // Exact name first (Enabled and enabled are both properties), then without case.
    int indice = mo->indexOfProperty(nom.toUtf8().constData());
    // Runs only while no exact match was found and stops at the first property, in meta-object
    // order, whose name matches without case.
    for (int i = 0; indice < 0 && i < mo->propertyCount(); ++i)
        if (QString::fromLatin1(mo->property(i).name()).compare(nom, Qt::CaseInsensitive) == 0)
            indice = i;
    if (indice < 0)
        return false;
    QMetaProperty p = mo->property(indice);
    // A read-only property, or a value that QMetaProperty::write refuses, gives false.
    return p.isWritable() && p.write(controle, valeur);
}

bool relie_clic(QWidget* controle, QObject* contexte, std::function<void()> action)
{
    auto* bouton = qobject_cast<tamblet::Tamblet*>(controle);
    if (!bouton || !contexte || !action)
        return false;
    // The lambda owns the moved action; Qt drops the connection when the button or contexte is
    // destroyed.
    QObject::connect(bouton, &tamblet::Tamblet::Click, contexte, [action = std::move(action)] { action(); });
    return true;
}

QWidget* cree_bouton_relief(QWidget* parent, const QString& nom, const QString& legende)
{
    QWidget* b = cree_controle(identifiant_tamblet(), parent);
    if (!b)
        return nullptr;
    b->setObjectName(nom);
    // A refused caption does not stop the control from being returned.
    fixe_propriete(b, QStringLiteral("Caption"), legende);
    return b;
}

QString legende_controle(const QWidget* controle)
{
    return controle ? controle->property("Caption").toString() : QString();
}

} // namespace kvn

/*
 * Describes tamblet::Tamblet to Qt Designer: its name, group, texts, header and default XML, plus
 * an icon grabbed from a temporary instance of the control. Widgets are created through the
 * registration and class-factory functions, not constructed directly, and those that are Tamblets
 * are put in design mode.
 */
#include "plugin_tamblet.h"
#include "tamblet/composant.h"
#include "tamblet/tamblet.h"
#include <QIcon>
#include <QImage>
#include <QPixmap>

PluginTamblet::PluginTamblet(QObject* parent) : QObject(parent) {}

QString PluginTamblet::name() const { return QStringLiteral("tamblet::Tamblet"); }
QString PluginTamblet::group() const { return QStringLiteral("Korvane"); }
QString PluginTamblet::toolTip() const { return QStringLiteral("Bouton en relief"); }
QString PluginTamblet::whatsThis() const
{
    return QStringLiteral("Bouton en relief à biseaux ombrés ; bouton d'état quand StateButton est vrai.");
}
QString PluginTamblet::includeFile() const { return QStringLiteral("tamblet/tamblet.h"); }
bool PluginTamblet::isContainer() const { return false; }
bool PluginTamblet::isInitialized() const { return initialise_; }
void PluginTamblet::initialize(QDesignerFormEditorInterface*) { initialise_ = true; }

QIcon PluginTamblet::icon() const
{
    // A small raised panel drawn by the control itself.
    tamblet::Tamblet apercu;
    // The icon is a grab of a 22 × 22 instance's Pic(), with a one-space caption.
    apercu.resize(22, 22);
    apercu.setCaption(QStringLiteral(" "));
    return QIcon(apercu.Pic()->grab());
}

QWidget* PluginTamblet::createWidget(QWidget* parent)
{
    // Created by its identifier, like the program does.
    DllRegisterServer();
    const TambletFabrique* fabrique = nullptr;
    // The widget is created only after registration, and only when a factory is found; otherwise
    // null is returned. Widgets that do not cast to Tamblet are returned unchanged.
    if (DllGetClassObject(TAMBLET_IDENTIFIANT, &fabrique) != TAMBLET_S_OK || !fabrique)
        return nullptr;
    QWidget* w = fabrique->cree_instance(parent);
    if (auto* bouton = qobject_cast<tamblet::Tamblet*>(w))
        bouton->setModeConception(true);
    return w;
}

QString PluginTamblet::domXml() const
{
    // New instances start at 90 × 28 pixels with the caption "Bouton".
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"tamblet::Tamblet\" name=\"tamblet\">\n"
        "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>90</width><height>28</height></rect></property>\n"
        "  <property name=\"Caption\"><string>Bouton</string></property>\n"
        " </widget>\n"
        "</ui>\n");
}

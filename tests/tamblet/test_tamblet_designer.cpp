// The Qt Designer plugin: loaded as Designer loads it, it offers the raised button and
// creates it by its identifier, in design mode.
#include "tamblet/composant.h"
#include "tamblet/tamblet.h"
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>

TEST(GreffonDesigner, OffreLeBoutonEnModeConception)
{
    // Loads the plugin file from the path given by TAMBLET_GREFFON, as Designer does, and prints
    // the loader's error if it fails.
    QPluginLoader chargeur(QStringLiteral(TAMBLET_GREFFON));
    QObject* instance = chargeur.instance();
    ASSERT_NE(instance, nullptr) << chargeur.errorString().toStdString();
    auto* greffon = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
    ASSERT_NE(greffon, nullptr);
    EXPECT_EQ(greffon->name(), QStringLiteral("tamblet::Tamblet"));
    EXPECT_EQ(greffon->includeFile(), QStringLiteral("tamblet/tamblet.h"));
    EXPECT_TRUE(greffon->domXml().contains(QStringLiteral("class=\"tamblet::Tamblet\"")));
    EXPECT_FALSE(greffon->isContainer());
    EXPECT_FALSE(greffon->icon().isNull());

    QWidget formulaire;
    // A button created by the plugin is already in design mode, so BevelPourcent can be read
    // directly as well as by name, and it starts at 20.
    auto* bouton = qobject_cast<tamblet::Tamblet*>(greffon->createWidget(&formulaire));
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->parentWidget(), &formulaire);
    EXPECT_TRUE(bouton->ModeConception());
    EXPECT_EQ(bouton->BevelPourcent(), 20);
    EXPECT_EQ(bouton->property("BevelPourcent").toInt(), 20);
}

// The raised button in Qt Designer's widget box ("Korvane" group). Forms created there hold
// it in design mode, where every property, BevelPourcent included, can be read.
#pragma once
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class PluginTamblet : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit PluginTamblet(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* editeur) override;
    QString domXml() const override;

private:
    bool initialise_ = false;
};

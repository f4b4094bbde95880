// The About box: name, version, credits, and the desktop's system-information program.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace kvn {

class Dialogues;
class ZoneDessin;

inline constexpr const char* k_titre_programme = "Korvane";
inline constexpr const char* k_adresse_contact = "korvane@velmaro.fr";
inline const QString k_infos_indisponibles =
    QStringLiteral("Les informations système ne sont pas disponibles actuellement");

// Desktop system-information programs looked for on PATH, in this order.
QStringList programmes_infos_systeme();
// The first of them found on PATH, or "".
QString programme_infos_systeme();

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // Starts the system-information program, or says that there is none.
    void StartSysInfo();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Dialogues& dialogues_;
    ZoneDessin* fond_ = nullptr;
    QLabel *Image1_ = nullptr, *lblVersion_ = nullptr, *lblDescription_ = nullptr, *lblDisclaimer_ = nullptr;
    QPushButton *cmdOK_ = nullptr, *cmdSysInfo_ = nullptr;
};

}

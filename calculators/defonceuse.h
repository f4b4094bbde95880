// The router dialog "Règlage défonceuse": the template offset for a cutter and its guide,
// the rule sentence for the chosen kind of template and a schematic view of the router.
#pragma once
#include "gabarit_defonceuse.h"
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvn {

class ZoneDessin;

// The offset field's text while there is no offset to show.
inline const QString k_decalage_inconnu = QStringLiteral("????");

class defonceuse : public QDialog {
    Q_OBJECT
public:
    explicit defonceuse(QWidget* parent = nullptr);
    ~defonceuse() override;

    // Reads the fields, redraws the view, writes the offset and the sentence.
    void initdessin();

    const ReglageDefonceuse& reglage() const { return reglage_; }
    SorteGabarit sorte_gabarit() const;
    ZoneDessin* Picture1() const { return Picture1_; }

protected:
    bool event(QEvent* e) override;

private:
    void cree_controles();
    QLineEdit* champ_cote(const char* nom, const QString& defaut);
    // The value a field gives (its previous one when the text cannot be used), marking the
    // field when its text is not taken as typed. False when the field is marked.
    bool lit_champ(QLineEdit* champ, float& valeur);

    ReglageDefonceuse reglage_;
    std::array<QRadioButton*, 2> optgabintouext_{};
    std::array<QRadioButton*, 3> optposguide_{};
    QLineEdit* txtdiafraise_ = nullptr;
    QLineEdit* txtproffraise_ = nullptr;
    QLineEdit* txtdiaguide_ = nullptr;
    QLineEdit* txtdecalgabarit_ = nullptr;
    QLabel* lblexplication_ = nullptr;
    ZoneDessin* Picture1_ = nullptr;
    ZoneDessin* Picture2_ = nullptr;
    QPushButton* Fermer_ = nullptr;
    bool ouvert_ = false;
};

} // namespace kvn

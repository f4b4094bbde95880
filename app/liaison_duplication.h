// Where the duplication screen meets the tools it opens: the correction dialog, the two
// print dialogs and the arc calculator. Each side knows only the small interface the
// other declares.
#pragma once
#include "ecran_impression.h"
#include "source_arc.h"
#include <QObject>
#include <QPointer>

namespace kvn {

class Form1;
class calcarc;
class impechelleun;
class imprimeunepage;

class LiaisonDuplication : public QObject, public EcranImpression, public SourceArc {
    Q_OBJECT
public:
    // Lives as long as the screen (child of it).
    explicit LiaisonDuplication(Form1* ecran);

    void get_feuille(SortieImpression sortie = SortieImpression::directe) override;
    void imprimesurunepage(SortieImpression sortie = SortieImpression::directe) override;
    double feuilles_necessaires(int taille_papier, int orientation) const override;
    double facteur_zoom() const override;
    double echelle_cm() const override;
    void fin_mode_arc() override;

    calcarc* calculateur() const;

private:
    void ouvre_calcul_arc();
    void ferme_dialogues();

    Form1* ecran_;
    QPointer<calcarc> calcul_;
    QPointer<impechelleun> echelle_un_;
    QPointer<imprimeunepage> une_page_;
};

// Registers "men_duplication_photo": one duplication screen at a time, wired to its tools.
void enregistre_duplication_liee();
}

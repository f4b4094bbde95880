// Helpers shared by the tests: a throw-away application folder and file helpers.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class QWidget;
#include <memory>

namespace kvn::test {

// Points the application folders at a fresh temporary folder for the life of the object
// (datas/ and musiques/ are not created: start-up does that).
class DossierAppliTemporaire {
public:
    DossierAppliTemporaire();
    ~DossierAppliTemporaire();
    QString chemin() const;               // ends with "/"
    QString fichier(const QString& nom) const { return chemin() + nom; }
private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QByteArray lit_octets(const QString& chemin);
void ecrit_octets(const QString& chemin, const QByteArray& octets);
QString dossier_sources();               // the source tree
bool outil_present(const QString& programme); // a command on PATH (pdfinfo, pdftoppm...)
// A left click in the middle of a control, sent through its window as a real click is
// (the raised buttons take the mouse in their inner picture area).
void clique(QWidget* controle);

} // namespace kvn::test

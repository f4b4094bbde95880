// The three application folders, set once at start-up and read everywhere.
#pragma once
#include <QString>

namespace kvn {
QString dossier_appli();      // ends with "/"
QString dossier_datas();      // dossier_appli() + "datas", no final separator
QString dossier_musiques();   // dossier_appli() + "musiques", no final separator
void fixe_dossier_appli(const QString& dossier);

// The program's own folder (beside the executable), where the shipped data lies.
QString dossier_programme();
// The folder to use as dossier_appli: the program's folder when it can be written,
// else the per-user application data folder.
QString choisit_dossier_appli(const QString& dossier_prog, bool inscriptible);
bool dossier_inscriptible(const QString& dossier);
}

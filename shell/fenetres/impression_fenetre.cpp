#include "impression_fenetre.h"
#include "chemins.h"
#include "dialogues.h"
#include "dossiers.h"
#include <QFileDialog>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kvn {

namespace {
ChoixFichierPdf& choix_pdf()
{
    static ChoixFichierPdf c = [](QWidget* parent, const QString& nom) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Exporter en PDF"),
                                            termine_chemin(dossier_datas()) + nom,
                                            QStringLiteral("Documents PDF (*.pdf)"));
    };
    return c;
}
} // namespace

void fixe_choix_fichier_pdf(ChoixFichierPdf choix) { choix_pdf() = std::move(choix); }

MessagesImpressionDe::MessagesImpressionDe(QWidget* fenetre) : precedent_(messager_impression())
{
    fixe_messager_impression([fenetre](const QString& texte) {
        dialogues_par_defaut().message(fenetre, QStringLiteral("Impression"), texte);
    });
}

MessagesImpressionDe::~MessagesImpressionDe() { fixe_messager_impression(std::move(precedent_)); }

bool lance_impression(QWidget* parent, const QString& titre, SortieImpression sortie, const TravailImpression& travail)
{
    const MessagesImpressionDe messages(parent);
    switch (sortie) {
    case SortieImpression::directe: {
        Imprimante imp;
        imp.fixe_titre(titre);
        return travail(imp) && imp.termine();
    }
    case SortieImpression::pdf: {
        QString chemin = choix_pdf()(parent, titre.isEmpty() ? QStringLiteral("impression.pdf") : titre + QStringLiteral(".pdf"));
        if (chemin.isEmpty())
            return false;
        if (!chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            chemin += QStringLiteral(".pdf");
        DestinationImpression& d = destination_impression();
        const DestinationImpression avant = d;
        d.pdf_force = chemin;
        bool ok = false;
        {
            Imprimante imp;
            imp.fixe_titre(titre);
            ok = travail(imp) && imp.termine();
        }
        d = avant;
        return ok;
    }
    case SortieImpression::apercu: {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog apercu(&printer, parent);
        apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
        bool ok = false;
        QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&](QPrinter* p) {
            Imprimante imp(p);
            imp.fixe_titre(titre);
            ok = travail(imp);
            imp.termine();
        });
        apercu.exec();
        return ok;
    }
    }
    return false;
}

void ajoute_choix_impression(QWidget* bouton, std::function<void(SortieImpression)> lance)
{
    if (!bouton)
        return;
    bouton->setContextMenuPolicy(Qt::CustomContextMenu);
    if (bouton->toolTip().isEmpty())
        bouton->setToolTip(QStringLiteral("Clic droit : aperçu avant impression ou export en PDF"));
    QObject::connect(bouton, &QWidget::customContextMenuRequested, bouton, [bouton, lance](const QPoint& p) {
        QMenu menu(bouton);
        menu.setObjectName(QStringLiteral("menu_impression"));
        menu.addAction(QStringLiteral("Imprimer"), bouton, [lance] { lance(SortieImpression::directe); });
        menu.addAction(QStringLiteral("Aperçu avant impression"), bouton, [lance] { lance(SortieImpression::apercu); });
        menu.addAction(QStringLiteral("Exporter en PDF"), bouton, [lance] { lance(SortieImpression::pdf); });
        menu.exec(bouton->mapToGlobal(p));
    });
}

}

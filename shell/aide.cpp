/*
 * Opens the user's guide at the part that matches the window in use. An application-wide key
 * filter catches an unmodified F1, finds the guide section for the focused window or the windows
 * it came from, and reuses or creates the single help window. That window renders the guide's
 * Markdown file, reloading only when the path changes, and scrolls the matching heading to the
 * top. A test can replace the guide's path through fixe_chemin_guide.
 */
#include "aide.h"
#include "chemins.h"
#include "dossiers.h"
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kvn {

namespace {
QString& chemin_force()
{
    // Empty means the default path next to the program.
    static QString c;
    return c;
}

QPointer<FenetreAide>& aide_ouverte()
{
    // A guarded pointer: it becomes null once the help window is deleted on close, so the next F1
    // builds a new one.
    static QPointer<FenetreAide> f;
    return f;
}

// A heading's text without its number: "8. Le décalage..." gives "Le décalage...".
QString sans_numero(const QString& titre)
{
    // Strips "1.2.3 " style numbering; the number needs trailing whitespace, so "8.Titre" is left
    // unchanged.
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d+(\\.\\d+)*\\.?\\s+"));
    return QString(titre).remove(numero).trimmed();
}

class AideClavier : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Returning false lets every other event through untouched.
        if (e->type() != QEvent::KeyPress || !objet->isWidgetType())
            return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        if (touche->key() != Qt::Key_F1 || touche->modifiers() != Qt::NoModifier)
            return false;
        // The section of the window that has the keyboard, or of the window it was opened
        // from (a print preview over a tool).
        QString section;
        // Climbs from the focused window to the window of its parent until a section is found;
        // when none is found the section stays empty and the guide opens at its start.
        for (QWidget* w = static_cast<QWidget*>(objet)->window(); w && section.isEmpty();
             w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            section = section_guide(w->objectName());
        FenetreAide* aide = aide_ouverte();
        if (!aide) {
            aide = new FenetreAide;
            aide->setAttribute(Qt::WA_DeleteOnClose);
            aide_ouverte() = aide;
        }
        aide->montre_section(section);
        aide->show();
        aide->raise();
        aide->activateWindow();
        return true;   // handled: not passed on to the parents
    }
};
} // namespace

QString chemin_guide()
{
    if (!chemin_force().isEmpty())
        return chemin_force();
    return termine_chemin(dossier_programme()) + QStringLiteral("guide/guide.md");
}

void fixe_chemin_guide(const QString& chemin) { chemin_force() = chemin; }

QString section_guide(const QString& nom_fenetre)
{
    // "aide" maps to an empty title, so F1 in the help window itself finds no section there.
    static const QHash<QString, QString> sections = {
        {QStringLiteral("Ecranpal"), QStringLiteral("L'écran principal")},
        {QStringLiteral("frm_positfrettes"), QStringLiteral("Calculer et imprimer un manche")},
        {QStringLiteral("schema"), QStringLiteral("Calculer et imprimer un manche")},
        {QStringLiteral("selectarcs"), QStringLiteral("Les coupes en taille réelle")},
        {QStringLiteral("frmtete2"), QStringLiteral("Dessiner et imprimer une tête")},
        {QStringLiteral("Form1"), QStringLiteral("Relever un instrument d'après photo")},
        {QStringLiteral("frmZoom"), QStringLiteral("Se déplacer dans l'image")},
        {QStringLiteral("nommerobjet"), QStringLiteral("Mesurer et nommer")},
        {QStringLiteral("impechelleun"), QStringLiteral("Imprimer un relevé en taille réelle")},
        {QStringLiteral("imprimeunepage"), QStringLiteral("Imprimer sur une seule page")},
        {QStringLiteral("Corrections"), QStringLiteral("Régler les facteurs de correction de l'imprimante")},
        {QStringLiteral("calcarc"), QStringLiteral("Mesurer le rayon d'un arc")},
        {QStringLiteral("defonceuse"), QStringLiteral("Le décalage d'un gabarit de défonceuse")},
        {QStringLiteral("frmOptions"), QStringLiteral("Les sons, les options et la boîte A propos")},
        {QStringLiteral("frmAbout"), QStringLiteral("Les sons, les options et la boîte A propos")},
        {QStringLiteral("aide"), QString()},
    };
    // A window not listed gives an empty string.
    return sections.value(nom_fenetre);
}

FenetreAide::FenetreAide(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("aide"));
    setWindowTitle(QStringLiteral("Korvane — guide de l'utilisateur"));
    texte_ = new QTextBrowser(this);
    texte_->setObjectName(QStringLiteral("texte_aide"));
    texte_->setOpenExternalLinks(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(texte_);
    resize(860, 640);
}

bool FenetreAide::montre_section(const QString& section)
{
    const QString chemin = chemin_guide();
    if (!QFileInfo(chemin).isFile()) {
        texte_->setPlainText(QStringLiteral("Le guide de l'utilisateur est introuvable : ") + chemin);
        // Forgets the loaded file so that the guide is read again once it exists.
        charge_.clear();
        return false;
    }
    // The document is reloaded only when the path differs from the one loaded last.
    if (charge_ != chemin) {
        texte_->setSource(QUrl::fromLocalFile(chemin), QTextDocument::MarkdownResource);
        charge_ = chemin;
    }
    QTextDocument* doc = texte_->document();
    QTextBlock cible = doc->begin();
    if (!section.isEmpty())
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() > 0 && sans_numero(b.text()) == section) {
                cible = b;
                break;
            }
    texte_->setTextCursor(QTextCursor(cible));
    // The section's title at the top of the view.
    texte_->verticalScrollBar()->setValue(int(doc->documentLayout()->blockBoundingRect(cible).top()));
    return true;
}

QString FenetreAide::section_montree() const
{
    const QTextBlock b = texte_->textCursor().block();
    // The first block counts as the start of the guide and gives "", even when it is a heading.
    return b.blockFormat().headingLevel() > 0 && b != texte_->document()->begin() ? sans_numero(b.text()) : QString();
}

void installe_aide_clavier()
{
    static AideClavier* filtre = nullptr;
    // Installs once only, and only once a QApplication exists.
    if (filtre || !qApp)
        return;
    // Owned by the application object, so it lives as long as the program.
    filtre = new AideClavier(qApp);
    qApp->installEventFilter(filtre);
}

FenetreAide* fenetre_aide() { return aide_ouverte(); }

} // namespace kvn

// The raised push button of the Tamblet library.
//
// It paints itself as a raised panel with shaded bevels, looks pressed while a mouse
// button is held down on it, can act as a state button whose pressed state persists
// (same-named state buttons of a window form a group of which one stays pressed), and
// reports its click, key and mouse events as signals. Hosts create it by its identifier
// "Tamblet.Tamblet" through the component server (composant.h), not by this class.
//
// Properties (Q_PROPERTY under the same names, so a host can set them by name):
//   Enabled, StateButton, Value, BevelPourcent, BackColor, ForeColor, Font, BorderStyle,
//   Caption, plus the container's keyboard roles Default (Enter) and Cancel (Escape).
// Colours are RGB values with red in the low byte (0xC0C0C0 is light grey).
#pragma once
#include "export.h"
#include "sac_proprietes.h"
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>
#include <stdexcept>

namespace tamblet {

// Run-time error numbers raised by the control.
inline constexpr int erreur_propriete_non_lisible = 393;   // property not readable at run time

// The error a property access raises: its number and its French message.
class TAMBLET_EXPORT ErreurTamblet : public std::runtime_error {
public:
    ErreurTamblet(int numero, const QString& message);
    ~ErreurTamblet() override;
    int numero() const noexcept { return numero_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int numero_;
};

// Creation defaults.
inline constexpr int bevel_defaut = 20;
inline constexpr int couleur_fond_defaut = 12632256;       // 0xC0C0C0
inline constexpr int couleur_texte_defaut = 0;
inline constexpr int bordure_defaut = 0;

class TAMBLET_EXPORT Tamblet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool StateButton READ StateButton WRITE setStateButton)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    // Read by name (a form editor, a host saving its layout) it never throws: Qt's property
    // system cannot carry an exception. The run-time error is the member function's.
    Q_PROPERTY(int BevelPourcent READ bevel_propriete WRITE setBevelPourcent)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)

public:
    explicit Tamblet(QWidget* parent = nullptr);
    ~Tamblet() override;

    // The control's own enabled state (the inherited setEnabled sets it).
    bool Enabled() const;

    bool StateButton() const;
    // Stores, reports and, when true, repaints.
    void setStateButton(bool etat);

    bool Value() const;
    // Stores and reports; true then performs the click (so a normal button ends raised and
    // a state button ends pressed with its group released). Repaints state buttons only.
    void setValue(bool valeur);

    // Readable only in design mode: at run time it throws ErreurTamblet(393).
    int BevelPourcent() const;
    // The stored value, in any mode (the property read by name).
    int bevel_propriete() const noexcept;
    void setBevelPourcent(int pourcent);                 // kept within 0 to 255

    int BackColor() const;
    void setBackColor(int rgb);                          // 24 bits kept
    int ForeColor() const;
    void setForeColor(int rgb);

    // The container's (ambient) font until one is set with setFont.
    QFont Font() const { return font(); }

    int BorderStyle() const;
    void setBorderStyle(int style);                      // 0 none, 1 single line; others ignored

    QString Caption() const;
    // An empty caption shows the text last shown (held in the picture area's tag).
    void setCaption(const QString& legende);

    // Repaints the panel.
    void Refresh();

    // The container's keyboard roles: Enter (default) or Escape (cancel) pressed anywhere in
    // the control's window performs the click.
    bool Default() const;
    void setDefault(bool defaut);
    bool Cancel() const;
    void setCancel(bool annulation);

    // Design mode (a form editor): BevelPourcent is readable.
    bool ModeConception() const;
    void setModeConception(bool conception);

    // The inner picture area that covers the control, paints and receives input.
    QWidget* Pic() const;
    // The text held in the picture area's tag (the last non-empty caption painted).
    QString TagPic() const;

    // The stored properties: read each with its default (Enabled missing reads as false),
    // take the bag's name as the control's name, then repaint. Reports nothing.
    void charge_proprietes(const SacProprietes& sac);
    // A bag named after the control holding every property that differs from its default,
    // and Enabled always, so that a saved control reloads as it was.
    SacProprietes sauve_proprietes() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(qint16* KeyCode, qint16* Shift);
    void KeyPress(qint16* KeyAscii);
    void KeyUp(qint16* KeyCode, qint16* Shift);
    void MouseDown(qint16* Button, qint16* Shift, float* X, float* Y);
    void MouseMove(qint16* Button, qint16* Shift, float* X, float* Y);
    void MouseUp(qint16* Button, qint16* Shift, float* X, float* Y);
    // A property changed, under its persisted name ("Value", "caption", ...).
    void PropertyChanged(const QString& PropertyName);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void peint();
    void effectue_clic();
    void rapporte(const QString& nom);
    bool souris(QEvent* e);
    bool clavier(QEvent* e);
    void touche_role();

    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

} // namespace tamblet

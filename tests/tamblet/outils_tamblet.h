// Helpers of the raised button tests: buttons created by identifier, an event journal and
// pictures of the inner area.
#pragma once
#include "creation_controle.h"
#include "tamblet/tamblet.h"
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <ostream>

// Readable texts in the test messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvn::test {

// A raised button created the way the dialogs create it.
inline tamblet::Tamblet* nouveau_bouton(QWidget* parent, const QString& nom = {})
{
    auto* b = qobject_cast<tamblet::Tamblet*>(kvn::cree_controle(kvn::identifiant_tamblet(), parent));
    if (b && !nom.isEmpty())
        b->setObjectName(nom);
    return b;
}

// Every event of a button, in order: "Click", "DblClick", "MouseDown 1 0 150 75", ...
struct Journal {
    QStringList lignes;
    explicit Journal(tamblet::Tamblet* b)
    {
        using tamblet::Tamblet;
        QObject::connect(b, &Tamblet::Click, b, [this] { lignes << QStringLiteral("Click"); });
        QObject::connect(b, &Tamblet::DblClick, b, [this] { lignes << QStringLiteral("DblClick"); });
        auto souris = [this](const char* nom) {
            return [this, nom](qint16* bouton, qint16* shift, float* x, float* y) {
                lignes << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(nom)).arg(*bouton).arg(*shift)
                              .arg(double(*x)).arg(double(*y));
            };
        };
        QObject::connect(b, &Tamblet::MouseDown, b, souris("MouseDown"));
        QObject::connect(b, &Tamblet::MouseUp, b, souris("MouseUp"));
        QObject::connect(b, &Tamblet::KeyDown, b, [this](qint16* k, qint16* s) {
            lignes << QStringLiteral("KeyDown %1 %2").arg(*k).arg(*s);
        });
        QObject::connect(b, &Tamblet::KeyPress, b, [this](qint16* k) { lignes << QStringLiteral("KeyPress %1").arg(*k); });
        QObject::connect(b, &Tamblet::KeyUp, b, [this](qint16* k, qint16* s) {
            lignes << QStringLiteral("KeyUp %1 %2").arg(*k).arg(*s);
        });
    }
    // Only the event names.
    QStringList noms() const
    {
        QStringList r;
        for (const QString& l : lignes)
            r << l.section(u' ', 0, 0);
        return r;
    }
};

// The inner picture area as shown on screen.
inline QImage image_pic(tamblet::Tamblet* b)
{
    return b->Pic()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A point of a widget in its window's coordinates (for the window-level mouse, which makes
// real double clicks).
inline QPoint dans_fenetre(QWidget* w, QPoint p = {})
{
    if (p.isNull())
        p = w->rect().center();
    return w->mapTo(w->window(), p);
}
inline QWindow* fenetre_de(QWidget* w) { return w->window()->windowHandle(); }

} // namespace kvn::test

// The Qt application of the fuzz targets that draw or read pictures: offscreen, with its
// own arguments (the fuzzer's are not Qt's to read or remove).
#pragma once
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace kvn::fuzz {
inline void demarre_appli()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    static QGuiApplication appli(argc, argv);
}

// A temporary folder for the whole run (files written by the target), in memory where the
// system offers it: every save syncs its file to disk, which would otherwise set the pace.
inline const QTemporaryDir& dossier_temporaire()
{
    static QTemporaryDir d(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kvn-fuzz-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/kvn-fuzz-XXXXXX"));
    return d;
}
} // namespace kvn::fuzz

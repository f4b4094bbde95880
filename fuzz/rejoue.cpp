// Replays files through a fuzz target's entry: the files given on the command line and every
// file of the folders given there (the seed corpus and the kept crashing inputs). Exit 0 when
// all ran.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille);
// Targets that need set-up (a Qt application, a temporary folder) define it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int n = 0;
    for (int i = 1; i < argc; ++i) {
        const QString chemin = QString::fromLocal8Bit(argv[i]);
        QStringList fichiers;
        if (QFileInfo(chemin).isFile()) {
            fichiers << chemin;
        } else {
            QDirIterator it(chemin, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                fichiers << it.next();
        }
        for (const QString& fichier : fichiers) {
            QFile f(fichier);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray octets = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(octets.constData()), size_t(octets.size()));
            ++n;
        }
    }
    std::printf("%d fichiers rejoues\n", n);
    return 0;
}

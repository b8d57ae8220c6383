// SPDX-License-Identifier: GPL-3.0-or-later
// picgen: draws every picture the game ships and writes it in the file format
// the game expects. Usage: picgen OUTPUT_DIR
//
// formats.cpp holds the file writers, drawings.cpp the pictures.

#include "drawings.h"
#include "formats.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <vector>

namespace {

bool WriteFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    std::printf("%s (%lld bytes)\n", qPrintable(file.fileName()),
                static_cast<long long>(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen OUTPUT_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "picgen: no such folder %s\n", argv[1]);
        return 1;
    }

    using namespace picgen;
    const QImage icon = DrawIcon();
    // The exe's icon for Windows: the 32 × 32 picture as it is, true-colour
    // pictures at the other sizes Explorer and the taskbar ask for, and the
    // 256 × 256 one as PNG.
    std::vector<IcoImage> windowsIcon;
    for (const int size : {16, 24, 32, 48, 256}) {
        const IcoKind kind = size == 32    ? IcoKind::Palette16
                             : size == 256 ? IcoKind::Png
                                           : IcoKind::TrueColour;
        windowsIcon.push_back({DrawIconAt(size), kind});
    }
    const bool ok = WriteFile(dir, "engine.jpg", EncodeJpeg(DrawEngine(), true)) &&
                    WriteFile(dir, "water.jpg", EncodeJpeg(DrawWater(), false)) &&
                    WriteFile(dir, "fire.bmp", EncodeBmp(DrawFire(), 24)) &&
                    WriteFile(dir, "about.bmp", EncodeBmp(DrawAbout(), 32)) &&
                    WriteFile(dir, "pyrlax.ico", EncodeIco16(icon)) &&
                    WriteFile(dir, "pyrlax-windows.ico", EncodeIcoSet(windowsIcon)) &&
                    WriteFile(dir, "pyrlax.png", EncodePng(icon)) &&
                    WriteFile(dir, "pyrlax.svg", DrawIconSvg());
    return ok ? 0 : 1;
}

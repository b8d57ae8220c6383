// SPDX-License-Identifier: GPL-3.0-or-later
// The icon reader against Qt's own ICO plugin, on icons written here in each
// form it reads, and on damaged ones.

#include "controls/icon.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>

#include <cstdint>

namespace {

void Put16(QByteArray& out, std::uint32_t value) {
    out.append(static_cast<char>(value & 0xFFu));
    out.append(static_cast<char>(value >> 8 & 0xFFu));
}

void Put32(QByteArray& out, std::uint32_t value) {
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

struct IconForm {
    const char* what;
    int width;
    int height;
    int bits;
    int colours; // in the palette; 0 writes the field as 0: all 2^bits
};

// A pixel's palette index, spread over all the colours.
std::uint32_t Pattern(int x, int y, int colours) {
    return static_cast<std::uint32_t>(x * 7 + y * 13 + x * y) % static_cast<std::uint32_t>(colours);
}

bool Masked(int x, int y) {
    return (x + 2 * y) % 5 == 0;
}

// An icon file of one picture: BITMAPINFOHEADER, palette, colour rows and
// mask rows, bottom-up, each padded to four bytes.
QByteArray WriteIcon(const IconForm& form) {
    const int paletteEntries = form.colours != 0 ? form.colours : 1 << form.bits;
    const int colourStride = (form.width * form.bits + 31) / 32 * 4;
    const int maskStride = (form.width + 31) / 32 * 4;
    QByteArray picture;
    Put32(picture, 40);
    Put32(picture, static_cast<std::uint32_t>(form.width));
    Put32(picture, static_cast<std::uint32_t>(form.height * 2));
    Put16(picture, 1);
    Put16(picture, static_cast<std::uint32_t>(form.bits));
    Put32(picture, 0); // BI_RGB
    Put32(picture, static_cast<std::uint32_t>((colourStride + maskStride) * form.height));
    Put32(picture, 0);
    Put32(picture, 0);
    Put32(picture, static_cast<std::uint32_t>(form.colours));
    Put32(picture, 0);
    for (int i = 0; i < paletteEntries; ++i) {
        // Blue, green, red, reserved.
        picture.append(static_cast<char>(i * 37 % 256));
        picture.append(static_cast<char>(i * 91 % 256));
        picture.append(static_cast<char>(255 - i * 53 % 256));
        picture.append('\0');
    }
    for (int y = form.height - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < form.width; ++x) {
            const std::uint32_t value = Pattern(x, y, paletteEntries);
            const int bit = x * form.bits;
            row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) |
                                             value << (8 - form.bits - bit % 8));
        }
        picture.append(row);
    }
    for (int y = form.height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < form.width; ++x) {
            if (Masked(x, y)) {
                row[x / 8] =
                    static_cast<char>(static_cast<unsigned char>(row[x / 8]) | 0x80u >> (x % 8));
            }
        }
        picture.append(row);
    }
    QByteArray file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.append(static_cast<char>(form.width % 256));
    file.append(static_cast<char>(form.height % 256));
    file.append(static_cast<char>(paletteEntries % 256));
    file.append('\0');
    Put16(file, 1);
    Put16(file, static_cast<std::uint32_t>(form.bits));
    Put32(file, static_cast<std::uint32_t>(picture.size()));
    Put32(file, 22);
    return file + picture;
}

// What Qt's plugin reads, premultiplied as a pixmap holds it.
QImage ReadThroughQt(const QByteArray& ico) {
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ICO");
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class IconReader : public testing::TestWithParam<IconForm> {};

TEST_P(IconReader, ReadsThePixelsQtsPluginReads) {
    const IconForm& form = GetParam();
    const QByteArray ico = WriteIcon(form);
    const QImage expected = ReadThroughQt(ico);
    ASSERT_EQ(expected.size(), QSize(form.width, form.height)) << form.what;
    const QList<QImage> pictures = DecodeIcon(ico);
    ASSERT_EQ(pictures.size(), 1) << form.what;
    EXPECT_EQ(pictures[0].format(), QImage::Format_ARGB32) << form.what;
    const QImage read = pictures[0].convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < form.height; ++y) {
        for (int x = 0; x < form.width; ++x) {
            ASSERT_EQ(read.pixel(x, y), expected.pixel(x, y))
                << form.what << " at " << x << "," << y;
        }
    }
}

// Odd widths leave padding in both the colour and the mask rows.
INSTANTIATE_TEST_SUITE_P(Forms, IconReader,
                         testing::Values(IconForm{"2 colours", 32, 32, 1, 2},
                                         IconForm{"16 colours", 32, 32, 4, 16},
                                         IconForm{"16 colours, odd size", 21, 13, 4, 16},
                                         IconForm{"9 of 16 colours", 16, 16, 4, 9},
                                         IconForm{"256 colours", 48, 48, 8, 0},
                                         IconForm{"256 colours, odd size", 7, 9, 8, 256}));

TEST(IconReader, TheProgramIconIsReadAsQtReadsIt) {
    QFile file(QStringLiteral(PYRLAX_SOURCE_DIR "/assets/pyrlax.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    const QList<QImage> pictures = DecodeIcon(ico);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].convertToFormat(QImage::Format_ARGB32_Premultiplied), ReadThroughQt(ico));
}

// Damaged or foreign files give no picture (the caller then asks Qt), and
// never a read outside the data.
TEST(IconReader, GivesNothingForWhatItDoesNotRead) {
    const QByteArray good = WriteIcon({"", 16, 16, 4, 16});
    const auto with = [&](qsizetype at, std::uint32_t value, int bytes) {
        QByteArray copy = good;
        for (int i = 0; i < bytes; ++i) {
            copy[at + i] = static_cast<char>(value >> (8 * i) & 0xFFu);
        }
        return copy;
    };
    QByteArray png = good;
    png.replace(22, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"directory only", good.left(6)},
        {"a cursor", with(2, 2, 2)},
        {"no entries", with(4, 0, 2)},
        {"more entries than the file holds", with(4, 9, 2)},
        {"picture beyond the end", with(18, 4000, 4)},
        {"picture longer than the file", with(14, 4000, 4)},
        {"truncated mask", good.left(good.size() - 1)},
        {"a PNG picture", png},
        {"true colour", with(22 + 14, 24, 2)},
        {"32 bits", with(22 + 14, 32, 2)},
        {"compressed", with(22 + 16, 2, 4)},
        {"zero width", with(22 + 4, 0, 4)},
        {"negative height", with(22 + 8, 0xFFFFFFE0u, 4)},
        {"wider than an icon can be", with(22 + 4, 257, 4)},
        {"more colours than the bits index", with(22 + 32, 17, 4)},
        {"an index past the colours", with(22 + 32, 1, 4)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(DecodeIcon(c.data).isEmpty()) << c.what;
    }
}

} // namespace

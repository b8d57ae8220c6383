// SPDX-License-Identifier: GPL-3.0-or-later
// The committed pictures: their file formats, a few pixels the game relies on,
// and how the JPEG decoder copes with damaged copies of them.

#include "controls/jpeg.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

QByteArray ReadAsset(const QString& name) {
    QFile file(QStringLiteral(PYRLAX_SOURCE_DIR "/assets/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
        return {};
    }
    return file.readAll();
}

std::uint32_t Byte(const QByteArray& data, qsizetype at) {
    return static_cast<std::uint8_t>(data.at(at));
}

std::uint32_t Le16(const QByteArray& data, qsizetype at) {
    return Byte(data, at) | Byte(data, at + 1) << 8;
}

std::uint32_t Le32(const QByteArray& data, qsizetype at) {
    return Le16(data, at) | Le16(data, at + 2) << 16;
}

std::int32_t LeSigned32(const QByteArray& data, qsizetype at) {
    return static_cast<std::int32_t>(Le32(data, at));
}

// The fields of a BITMAPINFOHEADER starting at offset.
struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
};

InfoHeader ReadInfoHeader(const QByteArray& data, qsizetype offset) {
    InfoHeader header;
    header.size = Le32(data, offset);
    header.width = LeSigned32(data, offset + 4);
    header.height = LeSigned32(data, offset + 8);
    header.planes = Le16(data, offset + 12);
    header.bitsPerPixel = Le16(data, offset + 14);
    header.compression = Le32(data, offset + 16);
    header.imageSize = Le32(data, offset + 20);
    return header;
}

// A true-colour BMP read by hand: BITMAPFILEHEADER, then BITMAPINFOHEADER,
// then bottom-up rows padded to four bytes.
class Bmp {
public:
    explicit Bmp(QByteArray bytes) : data(std::move(bytes)) {
        if (data.size() >= 54) {
            info = ReadInfoHeader(data, 14);
        }
    }

    qsizetype rowSize() const {
        return (qsizetype{info.width} * info.bitsPerPixel / 8 + 3) / 4 * 4;
    }
    std::uint32_t fileSizeField() const { return Le32(data, 2); }
    std::uint32_t dataOffset() const { return Le32(data, 10); }

    // Blue, green, red and (for 32 bits) the fourth byte, for a top-down y.
    const char* at(int x, int y) const {
        const qsizetype row = info.height - 1 - y;
        return data.constData() + dataOffset() + row * rowSize() +
               x * static_cast<int>(info.bitsPerPixel) / 8;
    }
    QRgb pixel(int x, int y) const {
        const auto* p = reinterpret_cast<const std::uint8_t*>(at(x, y));
        return qRgb(p[2], p[1], p[0]);
    }

    QByteArray data;
    InfoHeader info;
};

struct Pixel {
    int r;
    int g;
    int b;
};

Pixel At(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

// Counts 8-connected groups of the pixels for which inside() holds.
int CountShapes(int width, int height, const std::function<bool(int, int)>& inside) {
    std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
    const auto index = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    int shapes = 0;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[index(x0, y0)] || !inside(x0, y0)) {
                continue;
            }
            ++shapes;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[index(x0, y0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            !seen[index(nx, ny)] && inside(nx, ny)) {
                            seen[index(nx, ny)] = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
                }
            }
        }
    }
    return shapes;
}

// The icon's 4-bit picture as colours, top row first.
QImage IconPixels(const QByteArray& ico) {
    const qsizetype dib = Le32(ico, 18);
    const InfoHeader info = ReadInfoHeader(ico, dib);
    const qsizetype palette = dib + info.size;
    const int width = info.width;
    const int height = info.height / 2;
    const qsizetype xorRow = (width * 4 + 31) / 32 * 4;
    const qsizetype bits = palette + 16 * 4;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t packed = Byte(ico, bits + (height - 1 - y) * xorRow + x / 2);
            const std::uint32_t entry = x % 2 == 0 ? packed >> 4 : packed & 0xFu;
            const qsizetype colour = palette + entry * 4;
            image.setPixel(x, y,
                           qRgb(static_cast<int>(Byte(ico, colour + 2)),
                                static_cast<int>(Byte(ico, colour + 1)),
                                static_cast<int>(Byte(ico, colour))));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// JPEG

struct JpegFacts {
    const char* name;
    int width;
    int height;
    bool progressive;
};

class JpegPicture : public testing::TestWithParam<JpegFacts> {};

TEST_P(JpegPicture, HeaderAndDecodedSize) {
    const JpegFacts& facts = GetParam();
    const QByteArray data = ReadAsset(QString::fromLatin1(facts.name));
    const JpegInfo info = ReadJpegInfo(data);
    EXPECT_EQ(info.width, facts.width);
    EXPECT_EQ(info.height, facts.height);
    EXPECT_EQ(info.components, 3);
    EXPECT_EQ(info.precision, 8);
    EXPECT_EQ(info.progressive, facts.progressive);
    EXPECT_TRUE(info.jfif);
    const QImage image = DecodeJpeg(data);
    EXPECT_EQ(image.size(), QSize(facts.width, facts.height));
}

INSTANTIATE_TEST_SUITE_P(Assets, JpegPicture,
                         testing::Values(JpegFacts{"engine.jpg", 161, 179, true},
                                         JpegFacts{"water.jpg", 40, 54, false}));

TEST(EnginePicture, BlackBackgroundAndRedBody) {
    const QImage image = DecodeJpeg(ReadAsset(QStringLiteral("engine.jpg")));
    ASSERT_EQ(image.size(), QSize(161, 179));
    // The top-left corner, well clear of the raised ladder, is black.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const Pixel p = At(image, x, y);
            ASSERT_LE(std::max({p.r, p.g, p.b}), 8) << x << "," << y;
        }
    }
    // Points on the lower body below the chrome stripe and on the cab door.
    const QPoint body[] = {{45, 125}, {70, 130}, {100, 140}, {112, 128}, {128, 135}};
    for (const QPoint& point : body) {
        const Pixel p = At(image, point.x(), point.y());
        EXPECT_GT(p.r, 180) << point.x() << "," << point.y();
        EXPECT_LT(p.g, 80) << point.x() << "," << point.y();
        EXPECT_LT(p.b, 80) << point.x() << "," << point.y();
    }
}

TEST(WaterPicture, LightBlueJetOnBlack) {
    const QImage image = DecodeJpeg(ReadAsset(QStringLiteral("water.jpg")));
    ASSERT_EQ(image.size(), QSize(40, 54));
    // The main jet runs straight down column 20.
    for (int y : {5, 27, 48}) {
        const Pixel p = At(image, 20, y);
        EXPECT_GE(p.b, 200) << y;
        EXPECT_GE(p.g, 150) << y;
        EXPECT_GE(p.r, 90) << y;
        EXPECT_GE(p.b - p.r, 25) << y;
    }
    // The left edge is clear of every streak.
    for (int y = 0; y < 54; y += 6) {
        const Pixel p = At(image, 0, y);
        EXPECT_LE(std::max({p.r, p.g, p.b}), 24) << y;
    }
}

TEST(EnginePicture, PalettedDecodeKeepsSizeAndColours) {
    const QByteArray data = ReadAsset(QStringLiteral("engine.jpg"));
    const QImage image = DecodeJpeg(data, true);
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.size(), QSize(161, 179));
    ASSERT_GT(image.colorCount(), 1);
    ASSERT_LE(image.colorCount(), 236);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_LT(row[x], image.colorCount()) << x << "," << y;
        }
    }
    const Pixel body = At(image, 70, 130);
    EXPECT_GT(body.r, 150);
    EXPECT_LT(body.g, 100);
}

// ---------------------------------------------------------------------------
// BMP

struct BmpFacts {
    const char* name;
    int width;
    int height;
    std::uint32_t bitsPerPixel;
};

class BmpPicture : public testing::TestWithParam<BmpFacts> {};

TEST_P(BmpPicture, PlainUncompressedHeader) {
    const BmpFacts& facts = GetParam();
    const Bmp bmp(ReadAsset(QString::fromLatin1(facts.name)));
    ASSERT_GE(bmp.data.size(), 54);
    EXPECT_EQ(bmp.data.left(2), QByteArray("BM"));
    EXPECT_EQ(bmp.fileSizeField(), static_cast<std::uint32_t>(bmp.data.size()));
    EXPECT_EQ(Le32(bmp.data, 6), 0u);
    EXPECT_EQ(bmp.dataOffset(), 54u);
    EXPECT_EQ(bmp.info.size, 40u);
    EXPECT_EQ(bmp.info.width, facts.width);
    EXPECT_EQ(bmp.info.height, facts.height); // positive: bottom-up rows
    EXPECT_EQ(bmp.info.planes, 1u);
    EXPECT_EQ(bmp.info.bitsPerPixel, facts.bitsPerPixel);
    EXPECT_EQ(bmp.info.compression, 0u);
    EXPECT_EQ(bmp.info.imageSize, static_cast<std::uint32_t>(bmp.rowSize() * facts.height));
    EXPECT_EQ(bmp.data.size(), 54 + bmp.rowSize() * facts.height);

    // Qt's own reader agrees with the hand-read pixels.
    QImage loaded;
    ASSERT_TRUE(loaded.loadFromData(bmp.data, "BMP"));
    ASSERT_EQ(loaded.size(), QSize(facts.width, facts.height));
    for (int y = 0; y < facts.height; y += 7) {
        for (int x = 0; x < facts.width; x += 5) {
            ASSERT_EQ(loaded.pixel(x, y) & 0xFFFFFFu, bmp.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, BmpPicture,
                         testing::Values(BmpFacts{"fire.bmp", 44, 59, 24},
                                         BmpFacts{"about.bmp", 301, 201, 32}));

TEST(FirePicture, TwoSeparateRedShapesOnBlack) {
    const Bmp bmp(ReadAsset(QStringLiteral("fire.bmp")));
    ASSERT_EQ(bmp.data.size(), 54 + bmp.rowSize() * 59);
    int red = 0;
    int black = 0;
    int top = 59;
    int bottom = -1;
    for (int y = 0; y < 59; ++y) {
        for (int x = 0; x < 44; ++x) {
            const QRgb p = bmp.pixel(x, y) & 0xFFFFFFu;
            ASSERT_TRUE(p == 0xFF0000u || p == 0u) << x << "," << y << ": " << std::hex << p;
            if (p == 0xFF0000u) {
                ++red;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else {
                ++black;
            }
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(black, 0);
    // The flame fills most of the height.
    EXPECT_LE(top, 4);
    EXPECT_GE(bottom, 54);
    // The outline and the inner tongue do not touch.
    const int shapes =
        CountShapes(44, 59, [&](int x, int y) { return (bmp.pixel(x, y) & 0xFFFFFFu) != 0; });
    EXPECT_EQ(shapes, 2);
}

TEST(AboutPicture, AreasTheWindowDrawsOnOrBeside) {
    const Bmp bmp(ReadAsset(QStringLiteral("about.bmp")));
    ASSERT_EQ(bmp.data.size(), 54 + bmp.rowSize() * 201);
    for (int y = 0; y < 201; ++y) {
        for (int x = 0; x < 301; ++x) {
            ASSERT_EQ(static_cast<std::uint8_t>(bmp.at(x, y)[3]), 255) << x << "," << y;
        }
    }
    // The labels' area inside the cloud is plain white.
    for (int y = 48; y <= 110; ++y) {
        for (int x = 148; x <= 240; ++x) {
            ASSERT_EQ(bmp.pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
        }
    }
    // The framed portrait is in shades of grey only.
    bool light = false;
    bool dark = false;
    for (int y = 8; y <= 85; ++y) {
        for (int x = 8; x <= 70; ++x) {
            const QRgb p = bmp.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
            light = light || qRed(p) > 200;
            dark = dark || qRed(p) < 50;
        }
    }
    EXPECT_TRUE(light && dark);
    // The extinguisher's red cylinder.
    const QRgb extinguisher = bmp.pixel(274, 80);
    EXPECT_GT(qRed(extinguisher), 150);
    EXPECT_LT(qGreen(extinguisher), 60);
    EXPECT_LT(qBlue(extinguisher), 60);
    // Flame colours behind everything else: reds, oranges and yellows.
    const QPoint flames[] = {{100, 150}, {200, 190}, {20, 100}, {290, 110}, {150, 5}};
    for (const QPoint& point : flames) {
        const QRgb p = bmp.pixel(point.x(), point.y());
        EXPECT_GT(qRed(p), 120) << point.x() << "," << point.y();
        EXPECT_LT(qBlue(p), 100) << point.x() << "," << point.y();
        EXPECT_GE(qRed(p), qGreen(p)) << point.x() << "," << point.y();
    }
}

// ---------------------------------------------------------------------------
// ICO and PNG

TEST(Icon, SixteenColourOpaqueIcon) {
    const QByteArray ico = ReadAsset(QStringLiteral("pyrlax.ico"));
    ASSERT_GE(ico.size(), 22 + 40);
    // ICONDIR
    EXPECT_EQ(Le16(ico, 0), 0u);
    EXPECT_EQ(Le16(ico, 2), 1u);
    EXPECT_EQ(Le16(ico, 4), 1u);
    // ICONDIRENTRY
    EXPECT_EQ(Byte(ico, 6), 32u);
    EXPECT_EQ(Byte(ico, 7), 32u);
    EXPECT_EQ(Byte(ico, 8), 16u);
    EXPECT_EQ(Byte(ico, 9), 0u);
    EXPECT_EQ(Le16(ico, 10), 1u);
    EXPECT_EQ(Le16(ico, 12), 4u);
    const std::uint32_t bytes = Le32(ico, 14);
    const std::uint32_t offset = Le32(ico, 18);
    EXPECT_EQ(offset, 22u);
    ASSERT_EQ(offset + bytes, static_cast<std::uint32_t>(ico.size()));

    const InfoHeader info = ReadInfoHeader(ico, offset);
    EXPECT_EQ(info.size, 40u);
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 64);
    EXPECT_EQ(info.planes, 1u);
    EXPECT_EQ(info.bitsPerPixel, 4u);
    EXPECT_EQ(info.compression, 0u);
    // Header, 16 palette entries, 32 rows of 16 bytes, then 32 mask rows of 4.
    ASSERT_EQ(bytes, 40u + 16 * 4 + 32 * 16 + 32 * 4);
    const QByteArray mask = ico.right(32 * 4);
    EXPECT_EQ(mask, QByteArray(32 * 4, '\0'));

    const QImage icon = IconPixels(ico);
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            colours.insert(icon.pixel(x, y) & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(colours, (QSet<QRgb>{0xFF0000u, 0u}));
    // The same motif as fire.bmp: an outline and a separate inner tongue.
    const int shapes =
        CountShapes(32, 32, [&](int x, int y) { return (icon.pixel(x, y) & 0xFFFFFFu) != 0; });
    EXPECT_EQ(shapes, 2);
}

TEST(Icon, QtReadsTheSamePixelsAndThePngMatches) {
    const QByteArray ico = ReadAsset(QStringLiteral("pyrlax.ico"));
    const QImage icon = IconPixels(ico);
    QImage loaded;
    ASSERT_TRUE(loaded.loadFromData(ico, "ICO"));
    ASSERT_EQ(loaded.size(), QSize(32, 32));
    QImage png;
    ASSERT_TRUE(png.loadFromData(ReadAsset(QStringLiteral("pyrlax.png")), "PNG"));
    ASSERT_EQ(png.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(loaded.pixel(x, y), icon.pixel(x, y) | 0xFF000000u) << x << "," << y;
            ASSERT_EQ(png.pixel(x, y), icon.pixel(x, y) | 0xFF000000u) << x << "," << y;
        }
    }
}

// A 32-bit icon DIB at offset as colours with alpha, top row first.
QImage TrueColourIconPixels(const QByteArray& ico, qsizetype dib) {
    const InfoHeader info = ReadInfoHeader(ico, dib);
    const int width = info.width;
    const int height = info.height / 2;
    const qsizetype bits = dib + info.size;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const qsizetype at = bits + (height - 1 - y) * width * 4 + x * 4;
            image.setPixel(
                x, y,
                qRgba(static_cast<int>(Byte(ico, at + 2)), static_cast<int>(Byte(ico, at + 1)),
                      static_cast<int>(Byte(ico, at)), static_cast<int>(Byte(ico, at + 3))));
        }
    }
    return image;
}

// The exe's icon on Windows: every size Explorer and the taskbar ask for, the
// 32 × 32 one exactly the window icon's, the others the same motif redrawn.
TEST(Icon, WindowsIconHoldsEverySizeOfTheSameMotif) {
    const QByteArray ico = ReadAsset(QStringLiteral("pyrlax-windows.ico"));
    const QByteArray windowIcon = ReadAsset(QStringLiteral("pyrlax.ico"));
    ASSERT_GE(ico.size(), 6 + 5 * 16);
    EXPECT_EQ(Le16(ico, 0), 0u);
    EXPECT_EQ(Le16(ico, 2), 1u);
    ASSERT_EQ(Le16(ico, 4), 5u);
    const QImage reference = IconPixels(windowIcon);
    struct Expected {
        int size;
        std::uint32_t bitCount;
    };
    const Expected expected[] = {{16, 32}, {24, 32}, {32, 4}, {48, 32}, {256, 32}};
    std::uint32_t end = 6 + 5 * 16;
    for (int i = 0; i < 5; ++i) {
        const int size = expected[i].size;
        SCOPED_TRACE(size);
        const qsizetype entry = 6 + i * 16;
        EXPECT_EQ(Byte(ico, entry), static_cast<std::uint32_t>(size % 256));
        EXPECT_EQ(Byte(ico, entry + 1), static_cast<std::uint32_t>(size % 256));
        EXPECT_EQ(Le16(ico, entry + 6), expected[i].bitCount);
        const std::uint32_t bytes = Le32(ico, entry + 8);
        const std::uint32_t offset = Le32(ico, entry + 12);
        // The images follow the directory back to back, in its order.
        ASSERT_EQ(offset, end);
        end = offset + bytes;
        ASSERT_LE(end, static_cast<std::uint32_t>(ico.size()));
        const QByteArray data = ico.mid(offset, bytes);

        QImage image;
        if (size == 32) {
            // The window icon's own image, byte for byte.
            EXPECT_EQ(data, windowIcon.mid(22));
            continue;
        }
        if (size == 256) {
            ASSERT_TRUE(data.startsWith("\x89PNG\r\n\x1a\n"));
            ASSERT_TRUE(image.loadFromData(data, "PNG"));
        } else {
            const InfoHeader info = ReadInfoHeader(ico, offset);
            EXPECT_EQ(info.size, 40u);
            EXPECT_EQ(info.height, 2 * size);
            EXPECT_EQ(info.compression, 0u);
            // 32-bit rows, then an all-zero AND mask of 4-byte rows.
            const int andRow = (size + 31) / 32 * 4;
            ASSERT_EQ(bytes, static_cast<std::uint32_t>(40 + size * size * 4 + andRow * size));
            EXPECT_EQ(data.right(andRow * size), QByteArray(andRow * size, '\0'));
            image = TrueColourIconPixels(ico, offset);
        }
        ASSERT_EQ(image.size(), QSize(size, size));
        int translucent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                translucent += qAlpha(image.pixel(x, y)) != 255;
            }
        }
        EXPECT_EQ(translucent, 0);
        // The same picture as the 32 × 32 one: compared on a common 16 × 16
        // grid, the red differs little; the outline and the tongue stay apart.
        const auto redAt16 = [](const QImage& picture) {
            return picture.convertToFormat(QImage::Format_RGB32)
                .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const QImage mine = redAt16(image);
        const QImage theirs = redAt16(reference);
        double difference = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                difference += std::abs(qRed(mine.pixel(x, y)) - qRed(theirs.pixel(x, y)));
                EXPECT_EQ(qGreen(image.pixel(x * size / 16, y * size / 16)), 0);
            }
        }
        EXPECT_LT(difference / 256.0, 18.0);
        if (size >= 48) {
            const int shapes = CountShapes(
                size, size, [&](int x, int y) { return qRed(image.pixel(x, y)) > 127; });
            EXPECT_EQ(shapes, 2);
        }
    }
    EXPECT_EQ(end, static_cast<std::uint32_t>(ico.size()));
}

TEST(Icon, ScalableIconDrawsTheSameMotifOnBlack) {
    QXmlStreamReader svg(ReadAsset(QStringLiteral("pyrlax.svg")));
    QStringList elements;
    QString viewBox;
    QStringList paints;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement) {
            elements << svg.name().toString();
            const QXmlStreamAttributes attributes = svg.attributes();
            if (svg.name() == QLatin1String("svg")) {
                viewBox = attributes.value(QLatin1String("viewBox")).toString();
            } else {
                paints << attributes.value(QLatin1String("fill")).toString() + QLatin1Char('/') +
                              attributes.value(QLatin1String("stroke")).toString();
            }
        }
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(viewBox, QStringLiteral("0 0 32 32"));
    EXPECT_EQ(elements, (QStringList{"svg", "rect", "path", "path"}));
    // Black ground, the outline stroked in red, the tongue filled in red.
    EXPECT_EQ(paints, (QStringList{"#000000/", "none/#ff0000", "#ff0000/"}));
}

// ---------------------------------------------------------------------------
// The decoder on damaged data

struct Damage {
    const char* what;
    std::function<QByteArray(const QByteArray&)> make;
};

QByteArray RandomBytes(qsizetype size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xFFu);
    }
    return bytes;
}

// The offset just past the first start-of-scan segment.
qsizetype ScanStart(const QByteArray& jpeg) {
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        const std::uint32_t marker = Byte(jpeg, at + 1);
        const qsizetype length = (Byte(jpeg, at + 2) << 8 | Byte(jpeg, at + 3));
        at += 2 + length;
        if (marker == 0xDA) {
            return at;
        }
    }
    ADD_FAILURE() << "no start of scan";
    return jpeg.size();
}

TEST(JpegDecoder, RejectsTruncatedAndForeignData) {
    const QByteArray engine = ReadAsset(QStringLiteral("engine.jpg"));
    ASSERT_GT(engine.size(), 1000);
    const qsizetype scan = ScanStart(engine);
    const Damage cases[] = {
        {"empty", [](const QByteArray&) { return QByteArray(); }},
        {"two bytes", [](const QByteArray& d) { return d.left(2); }},
        {"100 bytes", [](const QByteArray& d) { return d.left(100); }},
        {"headers only", [scan](const QByteArray& d) { return d.left(scan); }},
        {"half", [](const QByteArray& d) { return d.left(d.size() / 2); }},
        {"all but the end marker", [](const QByteArray& d) { return d.left(d.size() - 2); }},
        {"random bytes", [](const QByteArray&) { return RandomBytes(4000, 1); }},
        {"start marker then random bytes",
         [](const QByteArray&) { return QByteArray("\xFF\xD8", 2) + RandomBytes(4000, 2); }},
        {"headers then garbage",
         [scan](const QByteArray& d) {
             QByteArray garbage = RandomBytes(3000, 3);
             garbage.replace('\xFF', '\x5A');
             return d.left(scan) + garbage;
         }},
    };
    for (const Damage& damage : cases) {
        const QByteArray data = damage.make(engine);
        EXPECT_THROW(DecodeJpeg(data), JpegError) << damage.what;
        EXPECT_THROW(DecodeJpeg(data, true), JpegError) << damage.what;
    }
}

TEST(JpegDecoder, RefusesHeadersThatClaimHugePictures) {
    QByteArray jpeg = ReadAsset(QStringLiteral("engine.jpg"));
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2)); // progressive frame header
    ASSERT_GT(frame, 0);
    // Length (2 bytes) and precision (1) come first, then height and width.
    for (qsizetype i = frame + 5; i < frame + 9; ++i) {
        jpeg[i] = '\xEA'; // 60138 x 60138
    }
    EXPECT_EQ(ReadJpegInfo(jpeg).width, 0xEAEA);
    for (const bool paletted : {false, true}) {
        EXPECT_THROW(DecodeJpeg(jpeg, paletted), JpegError);
    }
}

TEST(JpegDecoder, SurvivesFlippedBytesInTheScan) {
    const QByteArray engine = ReadAsset(QStringLiteral("engine.jpg"));
    const qsizetype scan = ScanStart(engine);
    std::mt19937 generator(4);
    int rejected = 0;
    for (int round = 0; round < 40; ++round) {
        QByteArray data = engine;
        for (int i = 0; i < 8; ++i) {
            const auto at =
                scan + static_cast<qsizetype>(generator() %
                                              static_cast<std::uint32_t>(engine.size() - 2 - scan));
            data[at] = static_cast<char>(data[at] ^ static_cast<char>(1 << (generator() % 8)));
        }
        try {
            // libjpeg may resynchronise and decode something; it must still
            // be a whole picture of the right size.
            const QImage image = DecodeJpeg(data);
            EXPECT_EQ(image.size(), QSize(161, 179)) << round;
        } catch (const JpegError&) {
            ++rejected;
        }
    }
    // With eight flipped bits per copy, most copies are detectably damaged.
    EXPECT_GT(rejected, 0);
}

} // namespace

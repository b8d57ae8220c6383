// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats.h"

#include <QBuffer>
#include <QImage>
#include <QPainterPath>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace picgen {
namespace {

// 96 dots per inch, in the pixels per metre a BMP header wants.
constexpr std::int32_t PixelsPerMetre = 3780;
constexpr int JpegQuality = 90;

class ByteWriter {
public:
    void u8(std::uint32_t v) { bytes.append(static_cast<char>(v & 0xFFu)); }
    void u16(std::uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFFu);
        u16(v >> 16);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }

    QByteArray bytes;
};

std::uint32_t U32(int v) {
    return static_cast<std::uint32_t>(v);
}

// BITMAPINFOHEADER with BI_RGB; a positive height means the rows run bottom-up.
void WriteInfoHeader(ByteWriter& out, int width, int height, int bitsPerPixel, int imageSize,
                     int coloursUsed) {
    out.u32(40);
    out.i32(width);
    out.i32(height);
    out.u16(1);
    out.u16(U32(bitsPerPixel));
    out.u32(0);
    out.u32(U32(imageSize));
    out.i32(PixelsPerMetre);
    out.i32(PixelsPerMetre);
    out.u32(U32(coloursUsed));
    out.u32(0);
}

// The classic 16-colour palette; icon pictures are drawn in these colours only.
constexpr std::array<QRgb, 16> IconPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

std::uint32_t PaletteIndex(QRgb pixel) {
    for (std::size_t i = 0; i < IconPalette.size(); ++i) {
        if (IconPalette[i] == (pixel | 0xFF000000u)) {
            return static_cast<std::uint32_t>(i);
        }
    }
    std::fprintf(stderr, "picgen: icon colour %08x is not in the 16-colour palette\n", pixel);
    std::exit(1);
}

} // namespace

// A true-colour BMP of 24 or 32 bits per pixel. In 32-bit rows the fourth byte
// is 255, so readers that take it for alpha still see an opaque picture.
QByteArray EncodeBmp(const QImage& image, int bitsPerPixel) {
    const int width = image.width();
    const int height = image.height();
    const int bytesPerPixel = bitsPerPixel / 8;
    const int rowSize = (width * bytesPerPixel + 3) / 4 * 4;
    const int imageSize = rowSize * height;
    const int dataOffset = 14 + 40;

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(U32(dataOffset + imageSize));
    out.u16(0);
    out.u16(0);
    out.u32(U32(dataOffset));
    WriteInfoHeader(out, width, height, bitsPerPixel, imageSize, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.u8(U32(qBlue(pixel)));
            out.u8(U32(qGreen(pixel)));
            out.u8(U32(qRed(pixel)));
            if (bytesPerPixel == 4) {
                out.u8(255);
            }
        }
        for (int i = width * bytesPerPixel; i < rowSize; ++i) {
            out.u8(0);
        }
    }
    return out.bytes;
}

namespace {

// One image of an icon file: its directory fields and its bytes.
struct IconEntry {
    int width;
    int height;
    int colourCount; // 0 for true colour
    int bitCount;
    QByteArray data;
};

// A 16-colour DIB with an all-zero AND mask, so every pixel is opaque.
IconEntry PaletteEntry(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    const int xorRow = (width * 4 + 31) / 32 * 4;
    const int andRow = (width + 31) / 32 * 4;
    const int bitsSize = (xorRow + andRow) * height;

    ByteWriter out;
    // The DIB's height counts the XOR picture and the AND mask together.
    WriteInfoHeader(out, width, height * 2, 4, bitsSize, static_cast<int>(IconPalette.size()));
    for (const QRgb colour : IconPalette) {
        out.u8(U32(qBlue(colour)));
        out.u8(U32(qGreen(colour)));
        out.u8(U32(qRed(colour)));
        out.u8(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        int written = 0;
        for (int x = 0; x < width; x += 2) {
            const std::uint32_t high = PaletteIndex(image.pixel(x, y));
            const std::uint32_t low = x + 1 < width ? PaletteIndex(image.pixel(x + 1, y)) : 0;
            out.u8(high << 4 | low);
            ++written;
        }
        for (; written < xorRow; ++written) {
            out.u8(0);
        }
    }
    for (int i = 0; i < andRow * height; ++i) {
        out.u8(0);
    }
    return {width, height, 16, 4, out.bytes};
}

// A 32-bit DIB, alpha in the fourth byte, with an all-zero AND mask.
IconEntry TrueColourEntry(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const int andRow = (width + 31) / 32 * 4;
    const int bitsSize = (width * 4 + andRow) * height;

    ByteWriter out;
    WriteInfoHeader(out, width, height * 2, 32, bitsSize, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.u8(U32(qBlue(pixel)));
            out.u8(U32(qGreen(pixel)));
            out.u8(U32(qRed(pixel)));
            out.u8(U32(qAlpha(pixel)));
        }
    }
    for (int i = 0; i < andRow * height; ++i) {
        out.u8(0);
    }
    return {width, height, 0, 32, out.bytes};
}

// ICONDIR, one ICONDIRENTRY per image (a width or height of 256 is written as
// 0), then the images in the same order.
QByteArray WriteIcon(const std::vector<IconEntry>& entries) {
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(U32(static_cast<int>(entries.size())));
    std::uint32_t offset = U32(6 + 16 * static_cast<int>(entries.size()));
    for (const IconEntry& entry : entries) {
        out.u8(U32(entry.width % 256));
        out.u8(U32(entry.height % 256));
        out.u8(U32(entry.colourCount));
        out.u8(0);
        out.u16(1);
        out.u16(U32(entry.bitCount));
        out.u32(U32(static_cast<int>(entry.data.size())));
        out.u32(offset);
        offset += U32(static_cast<int>(entry.data.size()));
    }
    for (const IconEntry& entry : entries) {
        out.bytes.append(entry.data);
    }
    return out.bytes;
}

} // namespace

QByteArray EncodeIco16(const QImage& image) {
    return WriteIcon({PaletteEntry(image)});
}

QByteArray EncodeIcoSet(const std::vector<IcoImage>& images) {
    std::vector<IconEntry> entries;
    for (const IcoImage& image : images) {
        switch (image.kind) {
        case IcoKind::Palette16:
            entries.push_back(PaletteEntry(image.picture));
            break;
        case IcoKind::TrueColour:
            entries.push_back(TrueColourEntry(image.picture));
            break;
        case IcoKind::Png:
            entries.push_back({image.picture.width(), image.picture.height(), 0, 32,
                               EncodePng(image.picture.convertToFormat(QImage::Format_ARGB32))});
            break;
        }
    }
    return WriteIcon(entries);
}

// An 8-bit, three-component YCbCr JPEG with a JFIF header. libjpeg's default
// error handler reports a failure and exits, which is all a build tool needs.
QByteArray EncodeJpeg(const QImage& picture, bool progressive) {
    QImage image = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, JpegQuality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1;
    cinfo.X_density = 96;
    cinfo.Y_density = 96;
    // Colour at full resolution: the pictures are small and their edges sharp,
    // and halved chroma would smear the red of the engine into the black.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.optimize_coding = TRUE;
    if (progressive) {
        jpeg_simple_progression(&cinfo);
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray result(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return result;
}

QByteArray EncodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The path as SVG path data, in the coordinates of the transform.
QByteArray SvgPathData(const QPainterPath& path) {
    QByteArray data;
    const auto number = [](qreal v) { return QByteArray::number(v, 'f', 3); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            data += "M" + number(e.x) + " " + number(e.y);
        } else if (e.isLineTo()) {
            data += "L" + number(e.x) + " " + number(e.y);
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += "C" + number(e.x) + " " + number(e.y) + " " + number(c2.x) + " " +
                    number(c2.y) + " " + number(end.x) + " " + number(end.y);
            i += 2;
        }
    }
    return data + "Z";
}

} // namespace picgen

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/icon.h"

#include <cstdint>

namespace {

constexpr qsizetype DirectoryBytes = 6;
constexpr qsizetype EntryBytes = 16;
constexpr qsizetype InfoHeaderBytes = 40;
constexpr int MaxSide = 256;

std::uint32_t Le16(const QByteArray& data, qsizetype at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Le32(const QByteArray& data, qsizetype at) {
    return Le16(data, at) | Le16(data, at + 2) << 16;
}

unsigned Byte(const QByteArray& data, qsizetype at) {
    return static_cast<unsigned char>(data[at]);
}

// One picture: BITMAPINFOHEADER, palette, colour rows, mask rows; the rows
// bottom-up and padded to four bytes, the header's height twice the
// picture's. A null image when it is in any other form.
QImage DecodeBitmap(const QByteArray& data, qsizetype start, qsizetype size) {
    if (size < InfoHeaderBytes || Le32(data, start) != InfoHeaderBytes) {
        return {};
    }
    const auto width = static_cast<std::int32_t>(Le32(data, start + 4));
    const auto doubleHeight = static_cast<std::int32_t>(Le32(data, start + 8));
    const std::uint32_t planes = Le16(data, start + 12);
    const std::uint32_t bits = Le16(data, start + 14);
    const std::uint32_t compression = Le32(data, start + 16);
    const std::uint32_t coloursUsed = Le32(data, start + 32);
    const int height = doubleHeight / 2;
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide ||
        doubleHeight != 2 * height || planes != 1 || compression != 0 ||
        (bits != 1 && bits != 4 && bits != 8)) {
        return {};
    }
    const std::uint32_t paletteMax = 1u << bits;
    const std::uint32_t colours = coloursUsed != 0 ? coloursUsed : paletteMax;
    if (colours > paletteMax) {
        return {};
    }
    // Both at most 256 here: signed sizes from now on, also where qsizetype
    // has 32 bits (wasm32).
    const auto bitsPerPixel = static_cast<qsizetype>(bits);
    const auto colourCount = static_cast<qsizetype>(colours);
    const qsizetype palette = start + InfoHeaderBytes;
    const qsizetype colourStride = (qsizetype{width} * bitsPerPixel + 31) / 32 * 4;
    const qsizetype maskStride = (qsizetype{width} + 31) / 32 * 4;
    const qsizetype colourRows = palette + colourCount * 4;
    const qsizetype maskRows = colourRows + colourStride * height;
    if (maskRows + maskStride * height > start + size) {
        return {};
    }

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        const qsizetype row = colourRows + colourStride * (height - 1 - y);
        const qsizetype maskRow = maskRows + maskStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qsizetype bit = qsizetype{x} * bitsPerPixel;
            const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
            const unsigned index = Byte(data, row + bit / 8) >> shift & (paletteMax - 1);
            if (index >= colours) {
                return {};
            }
            const qsizetype colour = palette + static_cast<qsizetype>(index) * 4;
            const bool transparent = (Byte(data, maskRow + x / 8) >> (7 - x % 8) & 1u) != 0;
            out[x] = transparent ? qRgba(0, 0, 0, 0)
                                 : qRgb(static_cast<int>(Byte(data, colour + 2)),
                                        static_cast<int>(Byte(data, colour + 1)),
                                        static_cast<int>(Byte(data, colour)));
        }
    }
    return image;
}

} // namespace

QList<QImage> DecodeIcon(const QByteArray& data) {
    // ICONDIR: reserved 0, type 1 (an icon), the number of entries.
    if (data.size() < DirectoryBytes || Le16(data, 0) != 0 || Le16(data, 2) != 1) {
        return {};
    }
    const auto count = static_cast<qsizetype>(Le16(data, 4));
    if (count == 0 || DirectoryBytes + count * EntryBytes > data.size()) {
        return {};
    }
    QList<QImage> pictures;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype entry = DirectoryBytes + i * EntryBytes;
        // Compared unsigned: either may exceed what a 32-bit qsizetype holds.
        const std::uint64_t size = Le32(data, entry + 8);
        const std::uint64_t start = Le32(data, entry + 12);
        const auto available = static_cast<std::uint64_t>(data.size());
        if (start > available || size > available - start) {
            return {};
        }
        QImage picture =
            DecodeBitmap(data, static_cast<qsizetype>(start), static_cast<qsizetype>(size));
        if (picture.isNull()) {
            return {};
        }
        pictures.append(std::move(picture));
    }
    return pictures;
}

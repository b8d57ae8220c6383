// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the JPEG decoder: it must return a picture or throw
// JpegError, in both colour modes, without crashing, hanging or leaking.
#include "controls/jpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool paletted : {false, true}) {
        try {
            const JpegInfo info = ReadJpegInfo(bytes);
            const QImage image = DecodeJpeg(bytes, paletted);
            if (image.width() != info.width || image.height() != info.height) {
                std::abort();
            }
        } catch (const JpegError&) {
        }
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {

constexpr int PaletteColours = 236;

// The largest picture the decoder takes on: far beyond any picture box, and
// small enough that a damaged or hostile header cannot make libjpeg ask for
// gigabytes (a progressive image keeps all its coefficients in memory).
constexpr unsigned long MaxPixels = 4096UL * 4096UL;
constexpr long MaxDecoderMemory = 256L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Corrupt data makes libjpeg warn and go on; a warning is as fatal as an error
// here, so a damaged picture never shows half-decoded garbage.
extern "C" void OnJpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) {
        OnJpegError(cinfo);
    }
}

// Runs inside setjmp's frame: nothing here has a destructor.
bool DecodeInto(const QByteArray& data, bool headerOnly, bool paletted, JpegInfo& info,
                QImage* image, char* message) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnJpegError;
    err.base.emit_message = OnJpegMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    info.width = static_cast<int>(cinfo.image_width);
    info.height = static_cast<int>(cinfo.image_height);
    info.components = cinfo.num_components;
    info.precision = cinfo.data_precision;
    info.progressive = cinfo.progressive_mode != 0;
    info.jfif = cinfo.saw_JFIF_marker != 0;
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }

    if (static_cast<unsigned long>(cinfo.image_width) * cinfo.image_height > MaxPixels) {
        std::snprintf(message, JMSG_LENGTH_MAX, "JPEG image too large (%ux%u)", cinfo.image_width,
                      cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.mem->max_memory_to_use = MaxDecoderMemory;
    cinfo.out_color_space = JCS_RGB;
    cinfo.do_block_smoothing = TRUE;
    cinfo.buffered_image = FALSE;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    if (paletted) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = PaletteColours;
        cinfo.two_pass_quantize = FALSE;
        cinfo.dither_mode = JDITHER_FS;
    }
    jpeg_start_decompress(&cinfo);
    *image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                    paletted ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image->isNull()) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Out of memory for a JPEG image");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (paletted) {
        QList<QRgb> colours;
        for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
            colours.append(qRgb(cinfo.colormap[0][i], cinfo.colormap[1][i], cinfo.colormap[2][i]));
        }
        image->setColorTable(colours);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

JpegInfo Run(const QByteArray& data, bool headerOnly, bool paletted, QImage* image) {
    if (data.isEmpty()) {
        throw JpegError("Empty JPEG data");
    }
    JpegInfo info;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeInto(data, headerOnly, paletted, info, image, message)) {
        if (image) {
            *image = QImage();
        }
        throw JpegError(message);
    }
    return info;
}

} // namespace

JpegInfo ReadJpegInfo(const QByteArray& data) {
    return Run(data, true, false, nullptr);
}

QImage DecodeJpeg(const QByteArray& data, bool paletted) {
    QImage image;
    Run(data, false, paletted, &image);
    return image;
}

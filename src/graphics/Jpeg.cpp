#include "graphics/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

#include "graphics/ImageError.h"

namespace jigsaw {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back
// to the setjmp of the call in progress; the message is kept here to be thrown from there,
// outside libjpeg, once its object has been destroyed.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    bool Truncated;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

// Warnings are not printed. The one about data ending early is remembered: libjpeg would
// go on and pad the picture with grey, which would show a damaged picture as a good one.
void EmitMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
    if (level < 0) {
        cinfo->err->num_warnings++;
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) err->Truncated = true;
    }
}

void OutputMessage(j_common_ptr) {}

void InitError(TJpegError& err) {
    jpeg_std_error(&err.Manager);
    err.Manager.error_exit = ErrorExit;
    err.Manager.emit_message = EmitMessage;
    err.Manager.output_message = OutputMessage;
    err.Message[0] = 0;
    err.Truncated = false;
}

[[noreturn]] void Fail(const char* what) {
    throw EImageError(std::string("JPEG error: ") + what);
}

const char* TruncatedMessage = "Premature end of JPEG file";

// Reads the header and, when pixels are wanted, decodes into bitmap. Only plain C data
// lives in this frame across setjmp, so the jump skips no destructor. Returns false with
// err.Message set on failure.
bool Decompress(std::span<const uint8_t> data, TJpegError& err, TSize& size, TBitmap32* bitmap,
                int denominator = 1) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = &err.Manager;
    JSAMPROW row = nullptr;
    unsigned char* volatile cmykRow = nullptr;
    if (setjmp(err.Jump)) {
        std::free(cmykRow);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), (unsigned long)data.size());
    jpeg_read_header(&cinfo, TRUE);
    if (err.Truncated) {
        std::snprintf(err.Message, sizeof err.Message, "%s", TruncatedMessage);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    size = {int(std::min<JDIMENSION>(cinfo.image_width, 1u << 30)),
            int(std::min<JDIMENSION>(cinfo.image_height, 1u << 30))};
    if (bitmap == nullptr) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    if (!PlausibleBitmapSize(size.Width, size.Height, data.size(), kJpegPixelsPerByte)) {
        std::snprintf(err.Message, sizeof err.Message, "Picture too large: %d x %d", size.Width,
                      size.Height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denominator);
    jpeg_start_decompress(&cinfo);
    // The caller sized the bitmap from the header beforehand: allocating here, inside the
    // region a jump may leave, would risk skipping a destructor.
    if (bitmap->Width() != int(cinfo.output_width) ||
        bitmap->Height() != int(cinfo.output_height)) {
        std::snprintf(err.Message, sizeof err.Message, "Unexpected output size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cmyk) cmykRow = static_cast<unsigned char*>(std::malloc(size_t(size.Width) * 4));
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        row = cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(bitmap->ScanLine(y));
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) {
            // Adobe writes CMYK inverted; libjpeg hands the stored values through.
            TColor32* out = bitmap->ScanLine(y);
            for (int x = 0; x < int(cinfo.output_width); ++x) {
                const unsigned c = cmykRow[4 * x], m = cmykRow[4 * x + 1], ye = cmykRow[4 * x + 2],
                               k = cmykRow[4 * x + 3];
                out[x] = Color32(uint8_t(Div255(c * k)), uint8_t(Div255(m * k)),
                                 uint8_t(Div255(ye * k)));
            }
        }
        if (err.Truncated) break;
    }
    if (!err.Truncated) jpeg_finish_decompress(&cinfo);
    std::free(cmykRow);
    jpeg_destroy_decompress(&cinfo);
    if (err.Truncated) {
        std::snprintf(err.Message, sizeof err.Message, "%s", TruncatedMessage);
        return false;
    }
    return true;
}

}  // namespace

TSize ReadJpegSize(std::span<const uint8_t> data) {
    TJpegError err;
    InitError(err);
    TSize size;
    if (!Decompress(data, err, size, nullptr)) Fail(err.Message);
    return size;
}

TSize CheckedJpegSize(std::span<const uint8_t> data) {
    const TSize size = ReadJpegSize(data);
    // The size a header claims must be one its bytes could hold before any of it is allocated:
    // a header alone can claim a gigabyte of pixels.
    if (!PlausibleBitmapSize(size.Width, size.Height, data.size(), kJpegPixelsPerByte))
        Fail(("Picture too large: " + std::to_string(size.Width) + " x " +
              std::to_string(size.Height))
                 .c_str());
    return size;
}

TBitmap32 DecodeJpeg(std::span<const uint8_t> data) {
    return DecodeJpeg(data, {INT32_MAX, INT32_MAX});
}

TBitmap32 DecodeJpeg(std::span<const uint8_t> data, TSize atLeast) {
    // The header is read twice: once to size the bitmap outside the guarded decoder, once
    // to decode. The header is a few hundred bytes, so this costs nothing measurable.
    const TSize size = CheckedJpegSize(data);
    // The decoder reduces by 2, 4 or 8 as it decodes, at a fraction of the work of the whole
    // picture; its output is each side divided and rounded up.
    auto reduced = [](int side, int d) { return int((int64_t(side) + d - 1) / d); };
    int denominator = 1;
    for (int d : {8, 4, 2})
        if (reduced(size.Width, d) >= atLeast.Width && reduced(size.Height, d) >= atLeast.Height) {
            denominator = d;
            break;
        }
    TBitmap32 bitmap(reduced(size.Width, denominator), reduced(size.Height, denominator));
    TJpegError err;
    InitError(err);
    TSize decoded;
    if (!Decompress(data, err, decoded, &bitmap, denominator)) Fail(err.Message);
    return bitmap;
}

namespace {

bool Compress(const TBitmap32& bitmap, int quality, TJpegError& err, unsigned char** out,
              unsigned long* outSize) {
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = &err.Manager;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(bitmap.Width());
    cinfo.image_height = JDIMENSION(bitmap.Height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(bitmap.ScanLine(int(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const TBitmap32& bitmap, int quality) {
    if (bitmap.Empty()) Fail("Empty picture");
    TJpegError err;
    InitError(err);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool ok = Compress(bitmap, std::clamp(quality, 1, 100), err, &out, &outSize);
    std::vector<uint8_t> bytes;
    if (ok) bytes.assign(out, out + outSize);
    std::free(out);
    if (!ok) Fail(err.Message);
    return bytes;
}

}  // namespace jigsaw

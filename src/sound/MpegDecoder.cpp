#include "sound/MpegDecoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "sound/SoundErrors.h"

namespace jigsaw {

namespace {

[[noreturn]] void NoMpegAudio() {
    throw EMPEGPlayerError("The MP3 data holds no MPEG audio");
}

}  // namespace

// The decoder handle is also the reader of the bytes: mpg123 calls back into it for data.
struct TMpegDecoder::THandle {
    mpg123_handle* Handle = nullptr;
    std::vector<uint8_t> Data;
    size_t Position = 0;

    ~THandle() {
        if (Handle != nullptr) {
            mpg123_close(Handle);
            mpg123_delete(Handle);
        }
    }

    static ssize_t Read(void* self, void* buffer, size_t count) {
        auto& h = *static_cast<THandle*>(self);
        const size_t n =
            h.Position < h.Data.size() ? std::min(count, h.Data.size() - h.Position) : 0;
        if (n > 0) std::memcpy(buffer, h.Data.data() + h.Position, n);
        h.Position += n;
        return static_cast<ssize_t>(n);
    }
    static off_t Seek(void* self, off_t offset, int whence) {
        auto& h = *static_cast<THandle*>(self);
        const auto size = static_cast<off_t>(h.Data.size());
        off_t base = 0;
        if (whence == SEEK_CUR) base = static_cast<off_t>(h.Position);
        if (whence == SEEK_END) base = size;
        if (offset < -base || offset > size - base) return -1;
        h.Position = static_cast<size_t>(base + offset);
        return base + offset;
    }

    // A decoder over these bytes: resampled to the output's rate and in stereo, or, for a first
    // look, at the file's own rate. `flags` are added to the defaults.
    mpg123_handle* OpenDecoder(bool resample, long flags) {
        int error = MPG123_OK;
        mpg123_handle* h = mpg123_new(nullptr, &error);
        if (h == nullptr) return nullptr;
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | flags, 0);
        if (resample) {
            mpg123_param(h, MPG123_FORCE_RATE, kOutputRate, 0);
            mpg123_format_none(h);
            mpg123_format(h, kOutputRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        }
        if (mpg123_replace_reader_handle(h, &Read, &Seek, nullptr) != MPG123_OK ||
            mpg123_open_handle(h, this) != MPG123_OK) {
            mpg123_delete(h);
            return nullptr;
        }
        return h;
    }
};

TMpegDecoder::TMpegDecoder(std::span<const uint8_t> data) : FHandle(std::make_unique<THandle>()) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    FHandle->Data.assign(data.begin(), data.end());

    // Gapless decoding (a default) cuts the encoder's delay and padding off, so that a repeating
    // sound loops without a gap; it takes the sound's length from a Xing or Info frame. Resampling
    // to the output's rate, libmpg123 then works through every frame such a frame claims: a
    // made-up count of a billion frames held it for seconds in a file of two kilobytes. A first
    // look at the file's own rate (which costs nothing of the kind) compares the claimed length
    // with the frames really there; unless the two agree, the claim is not taken.
    long lengthFlags = MPG123_IGNORE_STREAMLENGTH;
    if (mpg123_handle* probe = FHandle->OpenDecoder(false, MPG123_GAPLESS)) {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(probe, &rate, &channels, &encoding) == MPG123_OK) {
            const off_t claimed = mpg123_length(probe);
            if (mpg123_scan(probe) == MPG123_OK) {
                const off_t counted = mpg123_length(probe);
                if (counted > 0 && claimed <= 2 * counted + rate) lengthFlags = 0;
            }
        }
        mpg123_close(probe);
        mpg123_delete(probe);
        FHandle->Position = 0;
    }

    FHandle->Handle =
        FHandle->OpenDecoder(true, MPG123_FORCE_STEREO | MPG123_GAPLESS | lengthFlags);
    mpg123_handle* h = FHandle->Handle;
    if (h == nullptr) NoMpegAudio();

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) NoMpegAudio();
    // The decoder's own channel count, before it is forced to stereo.
    mpg123_frameinfo2 info{};
    FSourceChannels = mpg123_info2(h, &info) == MPG123_OK && info.mode == MPG123_M_MONO ? 1 : 2;
    if (mpg123_scan(h) == MPG123_OK) {
        const off_t length = mpg123_length(h);
        if (length > 0) FLength = length;
    }
    mpg123_seek(h, 0, SEEK_SET);
}

TMpegDecoder::~TMpegDecoder() = default;

size_t TMpegDecoder::Decode(int16_t* out, size_t frames) {
    if (FEnded) return 0;
    auto* target = reinterpret_cast<unsigned char*>(out);
    const size_t wanted = frames * kOutputChannels * sizeof(int16_t);
    size_t filled = 0;
    while (filled < wanted) {
        size_t got = 0;
        const int result = mpg123_read(FHandle->Handle, target + filled, wanted - filled, &got);
        filled += got;
        if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && got > 0)) continue;
        // The end of the data, or data that cannot be decoded any further.
        FEnded = true;
        break;
    }
    return filled / (kOutputChannels * sizeof(int16_t));
}

void TMpegDecoder::Rewind() {
    FEnded = mpg123_seek(FHandle->Handle, 0, SEEK_SET) < 0;
}

}  // namespace jigsaw

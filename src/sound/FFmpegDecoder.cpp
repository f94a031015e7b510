#include "sound/FFmpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

#include "sound/SoundErrors.h"

namespace jigsaw {

namespace {

[[noreturn]] void Fail() {
    throw EMediaPlayerError("The WMA file cannot be played");
}

}  // namespace

struct TFFmpegDecoder::TState {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwrContext* Resampler = nullptr;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    int Stream = -1;
    bool InputDone = false;   // every packet has been sent, and the flush
    bool OutputDone = false;  // the decoder and the resampler are drained

    explicit TState(const std::string& path) {
        try {
            Open(path);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TState() { Release(); }

    void Open(const std::string& path) {
        static std::once_flag quiet;
        std::call_once(quiet, [] {
            av_log_set_level(AV_LOG_QUIET);
            // The demuxer sizes what it reads from the file's headers before it reads it: a few
            // bytes claiming 1.2 GB were allocated at once. No block of a real sound comes near
            // this, so a larger one fails its allocation and the file cannot be played.
            av_max_alloc(size_t{64} << 20);
        });

        const AVInputFormat* asf = av_find_input_format("asf");
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        // "file:" keeps a colon in the path from being read as the name of another protocol.
        const std::string url = "file:" + path;
        const int opened = avformat_open_input(&Format, url.c_str(), asf, &options);
        av_dict_free(&options);
        if (opened < 0 || avformat_find_stream_info(Format, nullptr) < 0) Fail();
        const AVCodec* decoder = nullptr;
        Stream = av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (Stream < 0 || decoder == nullptr) Fail();
        Codec = avcodec_alloc_context3(decoder);
        if (Codec == nullptr ||
            avcodec_parameters_to_context(Codec, Format->streams[Stream]->codecpar) < 0 ||
            avcodec_open2(Codec, decoder, nullptr) < 0)
            Fail();
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        // The resampler's filters grow with how the two rates divide: a damaged header's rate
        // of a gigahertz made it ask for 880 MB. Real sounds lie in the range the wave reader
        // takes too.
        if (Codec->ch_layout.nb_channels <= 0 || Codec->sample_rate < 4000 ||
            Codec->sample_rate > 192000 ||
            swr_alloc_set_opts2(&Resampler, &stereo, AV_SAMPLE_FMT_S16, kOutputRate,
                                &Codec->ch_layout, Codec->sample_fmt, Codec->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(Resampler) < 0)
            Fail();
        Packet = av_packet_alloc();
        Frame = av_frame_alloc();
        if (Packet == nullptr || Frame == nullptr) Fail();
    }

    void Release() {
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        swr_free(&Resampler);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
    }

    [[nodiscard]] int64_t Length() const {
        if (Format->duration > 0) return av_rescale(Format->duration, kOutputRate, AV_TIME_BASE);
        const AVStream* stream = Format->streams[Stream];
        if (stream->duration > 0)
            return av_rescale_q(stream->duration, stream->time_base, AVRational{1, kOutputRate});
        return 0;
    }
};

TFFmpegDecoder::TFFmpegDecoder(std::string path)
    : FPath(std::move(path)), FState(std::make_unique<TState>(FPath)), FLength(FState->Length()) {}

TFFmpegDecoder::~TFFmpegDecoder() = default;

void TFFmpegDecoder::Rewind() {
    FPending.clear();
    FPendingOffset = 0;
    FState.reset();
    try {
        FState = std::make_unique<TState>(FPath);
    } catch (const EMediaPlayerError&) {
        // The file went away or changed: the sound has nothing more to give.
    }
}

size_t TFFmpegDecoder::Decode(int16_t* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        if (FPendingOffset == FPending.size()) {
            FPending.clear();
            FPendingOffset = 0;
            if (!Refill()) break;
            continue;
        }
        const size_t samples =
            std::min((frames - done) * kOutputChannels, FPending.size() - FPendingOffset);
        std::memcpy(out + done * kOutputChannels, FPending.data() + FPendingOffset,
                    samples * sizeof(int16_t));
        FPendingOffset += samples;
        done += samples / kOutputChannels;
    }
    return done;
}

// Decodes until some converted frames are pending; false at the end of the sound.
bool TFFmpegDecoder::Refill() {
    if (!FState || FState->OutputDone) return false;
    TState& s = *FState;
    auto convert = [&](const uint8_t** input, int inputFrames) {
        const int room = swr_get_out_samples(s.Resampler, inputFrames);
        if (room <= 0) return 0;
        std::vector<int16_t> converted(static_cast<size_t>(room) * kOutputChannels);
        uint8_t* target = reinterpret_cast<uint8_t*>(converted.data());
        const int made = swr_convert(s.Resampler, &target, room, input, inputFrames);
        if (made <= 0) return 0;
        FPending.insert(FPending.end(), converted.begin(),
                        converted.begin() + static_cast<ptrdiff_t>(made) * kOutputChannels);
        return made;
    };
    for (;;) {
        const int received = avcodec_receive_frame(s.Codec, s.Frame);
        if (received == 0) {
            const int made =
                convert(const_cast<const uint8_t**>(s.Frame->extended_data), s.Frame->nb_samples);
            av_frame_unref(s.Frame);
            if (made > 0) return true;
            continue;
        }
        if (received == AVERROR_EOF) {
            // The resampler holds the last few frames until it is told there is no more.
            while (convert(nullptr, 0) > 0) {
            }
            s.OutputDone = true;
            return !FPending.empty();
        }
        if (received != AVERROR(EAGAIN)) {
            s.OutputDone = true;
            return false;
        }
        if (s.InputDone) {
            s.OutputDone = true;
            return false;
        }
        // The decoder wants more input.
        const int read = av_read_frame(s.Format, s.Packet);
        if (read < 0) {
            avcodec_send_packet(s.Codec, nullptr);
            s.InputDone = true;
            continue;
        }
        if (s.Packet->stream_index == s.Stream) {
            // A damaged packet is dropped; the decoder resynchronises on the next one.
            avcodec_send_packet(s.Codec, s.Packet);
        }
        av_packet_unref(s.Packet);
    }
}

}  // namespace jigsaw

#include "SoundFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "sound/MidiSequence.h"
#include "sound/WaveFile.h"

namespace jigsaw::test {

// Renders on the caller's thread and returns interleaved samples, so the result holds frames *
// kOutputChannels values.
std::vector<int16_t> Pull(TAudioOutput& output, size_t frames) {
    std::vector<int16_t> samples(frames * kOutputChannels);
    output.Render(samples.data(), frames);
    return samples;
}

// Sums in double, as a few squares of loud samples would overflow an int. A constant wave gives
// its absolute value, and {3, -4} gives the root of 12.5, about 3.54. Empty input gives 0 instead
// of dividing by zero.
double Rms(std::span<const int16_t> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Takes every second sample, starting at 0 for left or 1 for right: {1, 2, 3, 4} with channel 1
// gives {2, 4}.
std::vector<int16_t> Channel(std::span<const int16_t> stereo, int channel) {
    std::vector<int16_t> mono;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
        mono.push_back(stereo[i]);
    return mono;
}

// Zero counts as not negative, so {5, 0, -3, -1, 2} has two crossings. A sine crosses twice a
// period, which makes 440 Hz about 880 a second.
size_t ZeroCrossings(std::span<const int16_t> mono) {
    size_t count = 0;
    for (size_t i = 1; i < mono.size(); ++i)
        if ((mono[i - 1] < 0) != (mono[i] < 0)) ++count;
    return count;
}

std::vector<uint8_t> ConstantWave(int16_t value, size_t frames, uint32_t rate) {
    const std::vector<int16_t> samples(frames, value);
    return WriteWaveFile(rate, 1, samples);
}

// The same value goes to each channel of a frame. The amplitude must stay within 16 bits, since
// the rounded value is narrowed without clamping.
std::vector<int16_t> Sine(double frequency, double seconds, uint32_t rate, int channels,
                          double amplitude) {
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate);
        for (int c = 0; c < channels; ++c) samples.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return samples;
}

std::vector<uint8_t> TwoNoteTune() {
    TMidiTune tune;  // 480 ticks a quarter at 120 bpm: 0.2 s is 192 ticks
    tune.Programs = {{0, 0}};
    // The second note starts at the tick where the first ends, so they neither overlap nor leave a
    // gap.
    tune.Notes = {{0, 192, 0, 60, 110}, {192, 192, 0, 64, 110}};
    return WriteMidiFile(tune);
}

namespace {

// Owns one FFmpeg encoder with the frame and packet it reuses. Open must have returned true before
// Encode, and Encode works once per object because it ends by flushing the encoder.
struct TEncoder {
    const AVCodec* Codec = nullptr;
    AVCodecContext* Context = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;

    // The free functions accept null pointers, so an encoder whose Open stopped halfway is
    // released correctly too.
    ~TEncoder() {
        av_packet_free(&Packet);
        av_frame_free(&Frame);
        avcodec_free_context(&Context);
    }

    bool Open(const char* name, uint32_t rate, int channels, int64_t bitRate) {
        Codec = avcodec_find_encoder_by_name(name);
        if (Codec == nullptr || Codec->sample_fmts == nullptr) return false;
        Context = avcodec_alloc_context3(Codec);
        Context->sample_rate = static_cast<int>(rate);
        av_channel_layout_default(&Context->ch_layout, channels);
        // Takes the first sample format the encoder lists; Put converts to it.
        Context->sample_fmt = Codec->sample_fmts[0];
        Context->bit_rate = bitRate;
        // One unit is one sample frame, so timestamps are plain frame counts.
        Context->time_base = AVRational{1, static_cast<int>(rate)};
        if (avcodec_open2(Context, Codec, nullptr) < 0) return false;
        Frame = av_frame_alloc();
        Packet = av_packet_alloc();
        return true;
    }

    // Encodes interleaved 16-bit samples; `onPacket` gets every packet made.
    void Encode(std::span<const int16_t> samples, const std::function<void(AVPacket*)>& onPacket) {
        const int channels = Context->ch_layout.nb_channels;
        const size_t frames = samples.size() / static_cast<size_t>(channels);
        // A frame size of 0 means the encoder takes any count, and 1152 is used then. The last
        // block may be shorter: 4410 frames go in as 1152, 1152, 1152 and 954.
        const size_t perFrame =
            Context->frame_size > 0 ? static_cast<size_t>(Context->frame_size) : 1152;
        int64_t pts = 0;
        for (size_t start = 0; start < frames; start += perFrame) {
            const size_t count = std::min(perFrame, frames - start);
            // The encoder may still hold a reference to the previous block's data, so each block
            // gets a new buffer instead of overwriting the old one.
            av_frame_unref(Frame);
            Frame->nb_samples = static_cast<int>(count);
            Frame->format = Context->sample_fmt;
            av_channel_layout_copy(&Frame->ch_layout, &Context->ch_layout);
            Frame->sample_rate = Context->sample_rate;
            Frame->pts = pts;
            pts += static_cast<int64_t>(count);
            av_frame_get_buffer(Frame, 0);
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    Put(i, c,
                        samples[(start + i) * static_cast<size_t>(channels) +
                                static_cast<size_t>(c)]);
            Drain(Frame, onPacket);
        }
        // A null frame tells the encoder that the input has ended, which brings out the packets it
        // was holding back.
        Drain(nullptr, onPacket);
    }

    // Stores sample `i` of channel `c` in the current frame. Interleaved formats keep all channels
    // in data[0] at i * channels + c; planar ones, with a P at the end, have one array per
    // channel.
    void Put(size_t i, int c, int16_t v) {
        const int channels = Context->ch_layout.nb_channels;
        const float f = static_cast<float>(v) / 32768.0f;
        switch (Context->sample_fmt) {
            case AV_SAMPLE_FMT_S16:
                reinterpret_cast<int16_t*>(Frame->data[0])[i * channels + c] = v;
                break;
            case AV_SAMPLE_FMT_S16P:
                reinterpret_cast<int16_t*>(Frame->data[c])[i] = v;
                break;
            case AV_SAMPLE_FMT_S32P:
                // Moves the 16 bits to the top of 32; the lowest value, -32768, becomes exactly
                // the smallest 32-bit integer.
                reinterpret_cast<int32_t*>(Frame->data[c])[i] = v * 65536;
                break;
            case AV_SAMPLE_FMT_FLT:
                reinterpret_cast<float*>(Frame->data[0])[i * channels + c] = f;
                break;
            case AV_SAMPLE_FMT_FLTP:
                reinterpret_cast<float*>(Frame->data[c])[i] = f;
                break;
            default:
                break;
        }
    }

    // One frame may yield no packet or several, so it receives until the encoder has none ready. A
    // packet is valid only during the callback, as it is unreferenced right after.
    void Drain(AVFrame* frame, const std::function<void(AVPacket*)>& onPacket) {
        avcodec_send_frame(Context, frame);
        while (avcodec_receive_packet(Context, Packet) == 0) {
            onPacket(Packet);
            av_packet_unref(Packet);
        }
    }
};

// A seekable in-memory target for the ASF muxer, which goes back to fill in its header.
struct TMemoryTarget {
    std::vector<uint8_t> Bytes;
    // Where the next write goes. It may lie beyond the end after a seek, and the write then fills
    // the gap with zeros.
    size_t Position = 0;

    // Overwrites what is there and grows the buffer only as needed: 4 bytes at position 8 of a
    // 10-byte buffer make it 12 long.
    static int Write(void* self, uint8_t* data, int size) {
        auto& t = *static_cast<TMemoryTarget*>(self);
        if (t.Position + static_cast<size_t>(size) > t.Bytes.size())
            t.Bytes.resize(t.Position + static_cast<size_t>(size));
        std::memcpy(t.Bytes.data() + t.Position, data, static_cast<size_t>(size));
        t.Position += static_cast<size_t>(size);
        return size;
    }
    static int64_t Seek(void* self, int64_t offset, int whence) {
        auto& t = *static_cast<TMemoryTarget*>(self);
        // FFmpeg asks for the size this way; the position must not move.
        if (whence == AVSEEK_SIZE) return static_cast<int64_t>(t.Bytes.size());
        if (whence == SEEK_CUR) offset += static_cast<int64_t>(t.Position);
        if (whence == SEEK_END) offset += static_cast<int64_t>(t.Bytes.size());
        if (offset < 0) return -1;
        t.Position = static_cast<size_t>(offset);
        return offset;
    }
};

}  // namespace

// The first of the named encoders that opens, or none.
static std::unique_ptr<TEncoder> OpenEncoder(std::initializer_list<const char*> names,
                                             uint32_t rate, int channels, int64_t bitRate) {
    // The order of the names is the order of preference; an encoder that fails to open is freed
    // before the next is tried.
    for (const char* name : names) {
        auto encoder = std::make_unique<TEncoder>();
        if (encoder->Open(name, rate, channels, bitRate)) return encoder;
    }
    return nullptr;
}

// Encodes the samples and wraps the packets in a container of `format`, as a real file would
// be: for MP3 that adds the header that tells the decoder the encoder's delay and padding.
static std::vector<uint8_t> Mux(TEncoder& encoder, const char* format,
                                std::span<const int16_t> samples) {
    AVFormatContext* muxer = nullptr;
    if (avformat_alloc_output_context2(&muxer, nullptr, format, nullptr) < 0) return {};
    TMemoryTarget target;
    constexpr int kBufferSize = 4096;
    // Must come from av_malloc, because FFmpeg may free or replace this buffer itself.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    muxer->pb = avio_alloc_context(buffer, kBufferSize, 1, &target, nullptr, &TMemoryTarget::Write,
                                   &TMemoryTarget::Seek);
    AVStream* stream = avformat_new_stream(muxer, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder.Context);
    // This is a request: writing the header may set another time base, which is why packets are
    // rescaled below.
    stream->time_base = encoder.Context->time_base;
    bool ok = avformat_write_header(muxer, nullptr) >= 0;
    if (ok) {
        encoder.Encode(samples, [&](AVPacket* p) {
            p->stream_index = stream->index;
            av_packet_rescale_ts(p, encoder.Context->time_base, stream->time_base);
            av_interleaved_write_frame(muxer, p);
        });
        ok = av_write_trailer(muxer) >= 0;
    }
    // Pushes the bytes still buffered into `target` before the buffer goes. It is freed through
    // the context, as it may no longer be the one allocated above, and before the muxer that holds
    // the pointer to it.
    avio_flush(muxer->pb);
    av_freep(&muxer->pb->buffer);
    avio_context_free(&muxer->pb);
    avformat_free_context(muxer);
    return ok ? target.Bytes : std::vector<uint8_t>{};
}

// Returns an empty vector when no encoder opens or muxing fails, so a test can skip itself.
std::vector<uint8_t> EncodeMpeg(double frequency, double seconds, uint32_t rate, int channels) {
    auto encoder = OpenEncoder({"libmp3lame", "mp2"}, rate, channels, 128000);
    if (!encoder) return {};
    return Mux(*encoder, "mp3", Sine(frequency, seconds, rate, channels));
}

std::vector<uint8_t> EncodeWma(double frequency, double seconds, uint32_t rate) {
    auto encoder = OpenEncoder({"wmav2"}, rate, 1, 64000);
    if (!encoder) return {};
    return Mux(*encoder, "asf", Sine(frequency, seconds, rate, 1));
}

// Tests the condition before looking at the clock, then polls each millisecond for about ten
// seconds. The condition runs on the caller's thread, so what it reads must be fit for sharing
// with the thread that changes it.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The outcome of the wait is ignored: after a timeout the host is still asked to process, and its
// count is returned.
size_t DeliverReports(TSoundHost& host) {
    WaitUntil([&] { return host.PendingCount() > 0; });
    return host.ProcessNotifications();
}

}  // namespace jigsaw::test

namespace jigsaw::test {

// Points TMPDIR at a new folder for this object's lifetime. The setting belongs to the whole
// process, so nested objects must be destroyed in reverse order to restore it properly.
TScopedTempDir::TScopedTempDir() {
    if (const char* old = std::getenv("TMPDIR")) {
        // Tells an unset variable from an empty one, so the destructor can restore either.
        FHadTmpDir = true;
        FOldTmpDir = old;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "jigsaw-sound-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
    setenv("TMPDIR", FPath.c_str(), 1);
}

TScopedTempDir::~TScopedTempDir() {
    if (FHadTmpDir)
        setenv("TMPDIR", FOldTmpDir.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::error_code error;
    // The overload with an error code reports a failed removal without throwing out of the
    // destructor.
    std::filesystem::remove_all(FPath, error);
}

std::vector<std::string> TScopedTempDir::Files() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FPath, error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so names are sorted to let tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

TScopedAudioEnvironment::TScopedAudioEnvironment() {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
        TSaved saved;
        saved.Name = name;
        if (const char* value = std::getenv(name)) {
            saved.Set = true;
            saved.Value = value;
        }
        FSaved.push_back(std::move(saved));
    }
}

TScopedAudioEnvironment::~TScopedAudioEnvironment() {
    for (const TSaved& saved : FSaved) {
        if (saved.Set)
            setenv(saved.Name, saved.Value.c_str(), 1);
        else
            unsetenv(saved.Name);
    }
}

}  // namespace jigsaw::test

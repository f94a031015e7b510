// The decoder module's entry: the player reaches the MIDI, WMA and MP3 decoders only through
// the one function at the end of this file.

#include <exception>
#include <memory>
#include <mutex>

#include "base/Exception.h"
#include "sound/DecoderModule.h"
#include "sound/FFmpegDecoder.h"
#include "sound/MidiDecoder.h"
#include "sound/MpegDecoder.h"
#include "sound/SynthesisThread.h"

namespace jigsaw {
namespace {

// Nothing thrown in here may cross into the player: a failure becomes the opening's message.
template <class TOpen>
TDecoderOpening Guarded(const char* fallback, TOpen&& open) {
    // Declared outside the try so that both handlers can fill it; its Decoder stays null, which is
    // how the player tells a failure from an opening.
    TDecoderOpening failed;
    try {
        return open();
    } catch (const Exception& error) {
        // An Exception brings its own text for the user; other standard exceptions get the
        // caller's fallback instead of their what().
        failed.Error = error.Message();
    } catch (const std::exception&) {
        failed.Error = fallback;
    }
    return failed;
}

class TDecoders final : public IDecoderModule {
  public:
    TDecoders() = default;
    TDecoders(const TDecoders&) = delete;
    TDecoders& operator=(const TDecoders&) = delete;
    // At the process's exit: the synthesis thread ends here, before FluidSynth is unloaded.
    ~TDecoders() {
        if (FSynthesis) FSynthesis->Stop();
    }

    TDecoderOpening OpenMidi(std::shared_ptr<const TMidiSequence> sequence,
                             const std::string& soundFont) override {
        return Guarded("The MIDI file cannot be played", [&] {
            TDecoderOpening opening;
            opening.LengthFrames = sequence->LengthFrames;
            opening.SourceChannels = 2;
            opening.Decoder =
                std::make_unique<TMidiDecoder>(Synthesis(), std::move(sequence), soundFont);
            return opening;
        });
    }

    TDecoderOpening OpenMpeg(std::span<const uint8_t> data) override {
        return Guarded("The MP3 data cannot be played", [&] {
            auto decoder = std::make_unique<TMpegDecoder>(data);
            TDecoderOpening opening;
            // Length and channels are asked for while the local pointer still owns the decoder;
            // the move below empties it.
            opening.LengthFrames = decoder->LengthFrames();
            opening.SourceChannels = decoder->SourceChannels();
            opening.Decoder = std::move(decoder);
            return opening;
        });
    }

    TDecoderOpening OpenWma(const std::string& path) override {
        return Guarded("The WMA file cannot be played", [&] {
            auto decoder = std::make_unique<TFFmpegDecoder>(path);
            TDecoderOpening opening;
            opening.LengthFrames = decoder->LengthFrames();
            opening.SourceChannels = 2;
            opening.Decoder = std::move(decoder);
            return opening;
        });
    }

  private:
    // Started with the first tune, so that a game without MIDI runs no synthesis thread.
    std::shared_ptr<TSynthesisThread> Synthesis() {
        std::call_once(FSynthesisStarted,
                       [this] { FSynthesis = std::make_shared<TSynthesisThread>(); });
        return FSynthesis;
    }

    std::once_flag FSynthesisStarted;
    std::shared_ptr<TSynthesisThread> FSynthesis;
};

}  // namespace
}  // namespace jigsaw

// C linkage keeps the symbol unmangled, so dlsym finds it under the text in kDecoderModuleEntry,
// which comes from the same macro.
extern "C" __attribute__((visibility("default"))) jigsaw::IDecoderModule*
JIGSAW_DECODER_MODULE_ENTRY() {
    // Destroyed at the process's exit, after the player's own objects (and with them every
    // decoder) and before the libraries the module calls are unloaded.
    static jigsaw::TDecoders decoders;
    return &decoders;
}

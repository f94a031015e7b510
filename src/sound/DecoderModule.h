#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "sound/MidiSequence.h"
#include "sound/StreamDecoder.h"

namespace jigsaw {

// What the decoder module answers when it is asked to open a sound: a decoder, or why there is
// none.
struct TDecoderOpening {
    std::unique_ptr<IStreamDecoder> Decoder;
    std::string Error;         // the message for the user when there is no decoder
    int64_t LengthFrames = 0;  // the decoder's idea of the length, 0 when it has none
    int SourceChannels = 0;    // channels of the sound itself; the output is stereo all the same
};

// The MIDI, WMA and MP3 decoders live in a shared library of their own (the decoder module),
// loaded only when a project has such sounds: FluidSynth, FFmpeg and mpg123 bring well over a
// hundred libraries, which a game of pictures and waves would otherwise load at every start.
//
// Player and module are built together from this header, so the interface is plain C++; the
// entry symbol carries its version, so that a module of another build is refused instead of
// called. Nothing thrown inside the module crosses this interface: failures come back in
// TDecoderOpening::Error. The module is never unloaded, as its decoders may live to the end.
class IDecoderModule {
  public:
    // A synthesizer for the tune, made on first use on the module's one synthesis thread with
    // the soundfont, which is loaded once per process.
    virtual TDecoderOpening OpenMidi(std::shared_ptr<const TMidiSequence> sequence,
                                     const std::string& soundFont) = 0;
    // MPEG audio from the module's own copy of the bytes; an error when no frame is found.
    virtual TDecoderOpening OpenMpeg(std::span<const uint8_t> data) = 0;
    // The audio of an ASF file (Windows Media Audio) read from `path`.
    virtual TDecoderOpening OpenWma(const std::string& path) = 0;

  protected:
    ~IDecoderModule() = default;
};

// The module's only exported function, looked up by this name; the number goes up whenever this
// interface changes.
#define JIGSAW_DECODER_MODULE_ENTRY jigsaw_decoder_module_v1
#define JIGSAW_DECODER_MODULE_STRING(name) #name
#define JIGSAW_DECODER_MODULE_NAME(name) JIGSAW_DECODER_MODULE_STRING(name)
using TDecoderModuleEntry = IDecoderModule* (*)();
inline constexpr const char* kDecoderModuleEntry =
    JIGSAW_DECODER_MODULE_NAME(JIGSAW_DECODER_MODULE_ENTRY);
// The module's file name, found beside the program or in its library folder.
inline constexpr const char* kDecoderModuleFile = "jigsaw-decoders.so";

}  // namespace jigsaw

#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/MemoryStream.h"
#include "sound/AudioOutput.h"
#include "sound/DecoderModuleLoader.h"
#include "sound/StreamVoice.h"

namespace jigsaw {

// The MP3 player: it keeps its own copy of the sound and decodes it on a thread of its own
// while it plays, into the audio output. Positions and lengths are in seconds. Its decoder comes
// from the decoder module, which a load waits for.
class TVxMPEGPlayer {
  public:
    // The decoders must outlive the player.
    explicit TVxMPEGPlayer(std::shared_ptr<TAudioOutput> output,
                           TDecoderModuleLoader& decoders = TDecoderModuleLoader::Shared());
    ~TVxMPEGPlayer();
    TVxMPEGPlayer(const TVxMPEGPlayer&) = delete;
    TVxMPEGPlayer& operator=(const TVxMPEGPlayer&) = delete;

    // Replaces the sound by the whole stream; raises EMPEGPlayerError when it holds no MPEG
    // audio or the decoder module cannot be loaded, leaving the player empty.
    void LoadFromStream(TMemoryStream& stream);
    void LoadFromBytes(std::span<const uint8_t> bytes);
    [[nodiscard]] bool Loaded() const noexcept { return FVoice != nullptr; }

    // Starts decoding: from the start when the sound had played to its end, else where it was
    // stopped. An empty player does nothing. Raises "TMPEGPlayer: Thread creation failed."
    // when the decoding thread cannot start.
    void Play();
    // Stops the output and waits until the decoding thread has ended.
    void Stop();

    // With the loop flag the decoder goes back to the first frame at the end of the data.
    [[nodiscard]] bool Loop() const noexcept { return FLoop; }
    void SetLoop(bool loop);

    [[nodiscard]] bool Playing() const;
    // Seconds into the sound while it plays, 0 when it does not.
    [[nodiscard]] int64_t Position() const;
    [[nodiscard]] int64_t Length() const;
    // Channels of the sound itself; 0 when empty.
    [[nodiscard]] int SourceChannels() const noexcept { return FSourceChannels; }

  private:
    std::shared_ptr<TAudioOutput> FOutput;
    TDecoderModuleLoader& FDecoders;
    std::unique_ptr<TStreamVoice> FVoice;
    bool FLoop = false;
    int FSourceChannels = 0;
};

}  // namespace jigsaw

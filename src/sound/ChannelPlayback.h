#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "sound/SoundFormat.h"
#include "sound/WaveMix.h"

namespace jigsaw {

class TSimpleMediaPlayer;
class TVxMPEGPlayer;
class TVxMediaPlayer;

// How one channel plays its sound. The channel picks one playback by its format when it is
// loaded and then only talks to that: WAV through the shared mixer, MIDI and WMA through a media
// player reading a temporary file, MP3 through an MPEG player. The channel keeps what it is
// told (mixer, parent, Continue) and its PlayRequested flag; the playback keeps the player and
// what was loaded into it, and reads the channel's settings when it acts.
class TChannelPlayback {
  public:
    // The playback for `format`, or none for a format that plays nothing.
    [[nodiscard]] static std::unique_ptr<TChannelPlayback> Make(TSoundFormat format,
                                                                TVxMediaPlayer& channel);

    virtual ~TChannelPlayback() = default;

    // Prepares the whole sound. A player's error propagates; what was made before it stays
    // (a media player whose device did not open, an empty MPEG player).
    virtual void Load(std::span<const uint8_t> bytes) = 0;
    // Releases what a reload replaces and destruction does not: the mixer's wave.
    virtual void Unload() {}

    virtual void Play() = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    [[nodiscard]] virtual int64_t Position() const { return 0; }
    [[nodiscard]] virtual int64_t Length() const { return 0; }

    // The channel's Continue or Parent changed.
    virtual void ContinueChanged() {}
    virtual void ParentChanged() {}

    [[nodiscard]] virtual TSimpleMediaPlayer* MediaPlayer() const { return nullptr; }
    [[nodiscard]] virtual TVxMPEGPlayer* MPEGPlayer() const { return nullptr; }
    [[nodiscard]] virtual TWaveHandle Wave() const { return 0; }
    [[nodiscard]] virtual const std::string& TempFileName() const;
};

}  // namespace jigsaw

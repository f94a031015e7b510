#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/MemoryStream.h"
#include "sound/ChannelPlayback.h"
#include "sound/SimpleMediaPlayer.h"
#include "sound/SoundFormat.h"
#include "sound/SoundHost.h"
#include "sound/VxMPEGPlayer.h"
#include "sound/WaveMix.h"

namespace jigsaw {

// One sound channel: a sound of the project in its format, played through the matching player.
// WAV goes through the shared wave mixer; MIDI and WMA through a media player that plays the
// channel's temporary file; MP3 through an MPEG player that decodes on its own thread.
//
// Threads: a channel belongs to one thread (the GUI thread), which calls every operation. The
// media player's end-of-play reports, which loop a repeating MIDI or WMA sound, reach the
// channel only through its parent's queue (TSoundHost::ProcessNotifications, which the shell
// drains on that same thread); nothing else calls into a channel from elsewhere. The parent
// and the mixer must outlive the channel.
class TVxMediaPlayer {
  public:
    TVxMediaPlayer();
    ~TVxMediaPlayer();
    TVxMediaPlayer(const TVxMediaPlayer&) = delete;
    TVxMediaPlayer& operator=(const TVxMediaPlayer&) = delete;

    // What the playback of the last load made: the media player (MIDI, WMA), the MPEG player
    // (MP3), the mixer's wave (WAV), the temporary file (MIDI, WMA); none otherwise.
    [[nodiscard]] TSimpleMediaPlayer* MediaPlayer() const noexcept;
    [[nodiscard]] TVxMPEGPlayer* MPEGPlayer() const noexcept;
    [[nodiscard]] TWaveHandle Wave() const noexcept;
    [[nodiscard]] const std::string& TempFileName() const noexcept;

    [[nodiscard]] TWaveMix* WaveMix() const noexcept { return FWaveMix; }
    void SetWaveMix(TWaveMix* waveMix) noexcept { FWaveMix = waveMix; }

    // The format decides the playback the next load makes. Also activates the mixer, when the
    // channel has one.
    [[nodiscard]] TSoundFormat SoundFormat() const noexcept { return FSoundFormat; }
    void SetSoundFormat(TSoundFormat format);

    // Hosts the media player and receives its reports.
    [[nodiscard]] TSoundHost* Parent() const noexcept { return FParent; }
    void SetParent(TSoundHost* parent);

    // Repeat the sound for ever: WAV from the next Play on, MP3 at once, MIDI and WMA when their
    // end is reported.
    [[nodiscard]] bool Continue() const noexcept { return FContinue; }
    void SetContinue(bool value);

    // WAV: whether any mixer channel is busy; MIDI, WMA: the state learnt from the media
    // player's last report; MP3: whether the MPEG player plays.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool PlayRequested() const noexcept { return FPlayRequested; }
    // MIDI, WMA: the media player's position and length in milliseconds; MP3: seconds into the
    // sound while it plays (else 0) and its length in seconds; otherwise 0.
    [[nodiscard]] int64_t Position() const;
    [[nodiscard]] int64_t Length() const;

    // Prepares the channel to play the whole stream (read from its start) in the channel's
    // format, releasing what an earlier load made. Errors of the players (a damaged sound, no
    // device, no temporary file) propagate.
    void LoadFromStream(TMemoryStream& stream);
    void LoadFromBytes(std::span<const uint8_t> bytes);

    void Play();
    // A WAV stop flushes every mixer channel: all waves stop, not only this channel's.
    void Stop();

  private:
    std::unique_ptr<TChannelPlayback> FPlayback;  // chosen by the format at the last load
    TWaveMix* FWaveMix = nullptr;
    TSoundFormat FSoundFormat = sfUnknown;
    TSoundHost* FParent = nullptr;
    bool FContinue = false;
    bool FPlayRequested = false;
};

}  // namespace jigsaw

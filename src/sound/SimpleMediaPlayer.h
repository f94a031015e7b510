#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sound/SoundHost.h"
#include "sound/StreamVoice.h"

namespace jigsaw {

enum class TMPModes { mpNotReady, mpStopped, mpPlaying };

// A media player without a face: it plays one file, choosing the device by the file's extension
// (".mid" for the MIDI synthesizer, ".wma" for Windows Media Audio), into the audio output of
// its parent, with its parent's decoders. Times are in milliseconds.
//
// Opening a MIDI device reads and checks the tune at once but leaves the decoder module to load
// in the background; its first Play waits for the module, and raises EMediaPlayerError when the
// module cannot be loaded. A WMA device needs the module to open.
//
// With Notify set, every play command reports its end through OnNotify, whether it finished or
// was cut short by Stop or by another Play. Reports are delivered through the parent's queue
// (TSoundHost::ProcessNotifications), never on the thread that noticed the end.
class TSimpleMediaPlayer {
  public:
    TSimpleMediaPlayer() = default;
    ~TSimpleMediaPlayer();
    TSimpleMediaPlayer(const TSimpleMediaPlayer&) = delete;
    TSimpleMediaPlayer& operator=(const TSimpleMediaPlayer&) = delete;

    [[nodiscard]] TSoundHost* Parent() const noexcept { return FParent.load(); }
    void SetParent(TSoundHost* parent);

    std::string FileName;
    bool Notify = false;
    std::function<void()> OnNotify;

    // Opens the device for FileName; raises EMediaPlayerError when no device plays that type of
    // file, the file cannot be read, or there is no parent to play into.
    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const noexcept { return FVoice != nullptr; }

    // Plays from the position, or from the start when the position is the length. Raises
    // EMediaPlayerError when the device is not open.
    void Play();
    void Stop();
    void Rewind();

    [[nodiscard]] TMPModes Mode() const;
    [[nodiscard]] int64_t Position() const;
    [[nodiscard]] int64_t Length() const;

  private:
    void RequireOpen() const;
    void EndCommand();

    // Read by the decoding thread when a play ends.
    std::atomic<TSoundHost*> FParent = nullptr;
    std::unique_ptr<TStreamVoice> FVoice;
    std::atomic<bool> FReportArmed = false;
    // The decoders the device waits for before it first plays; none once they are there.
    TDecoderModuleLoader* FPendingDecoders = nullptr;
};

}  // namespace jigsaw

#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace jigsaw {

class TAudioOutput;
class TJigsawProject2;
class TSoundHost;
class TVxMediaPlayerCollection;
class TWaveMix;

// The sounds of the game being played: one channel for each sound of the project, the music
// and the event sounds played on them, the player's sound switch, and the reports of sounds
// that cannot be loaded or heard, each told once.
class TShellSound {
  public:
    // Carries `work` over to the owner's thread, to run there after the work at hand; it may be
    // called from any thread.
    using TPost = std::function<void(std::function<void()> work)>;
    // Shows the player why a sound cannot be loaded or heard.
    using TTell = std::function<void(const std::string& message)>;

    TShellSound(std::shared_ptr<TAudioOutput> output, TPost post, TTell tell);
    ~TShellSound();
    TShellSound(const TShellSound&) = delete;
    TShellSound& operator=(const TShellSound&) = delete;

    // The project whose sounds the channels hold and whose events name them; not owned, none
    // while the window changes projects.
    void SetProject(const TJigsawProject2* project) noexcept { FProject = project; }

    // The channel of the first sound bound to the event, or -1.
    [[nodiscard]] int FindEventSound(int event) const;
    // Plays the channel when the sound is on; a sound that cannot be heard is told, not thrown.
    void PlayChannel(int channel);
    void PlayEvent(int event) { PlayChannel(FindEventSound(event)); }
    // Plays the event's sound when the game in play has sounds at all.
    void PlayGameEvent(int event) {
        if (FEventSoundsAvailable) PlayEvent(event);
    }
    void StartBackgroundMusic();
    void StopBackgroundMusic();
    void StopWaveSounds();
    // One channel for each sound of the project, in order; a damaged sound leaves its own
    // channel silent and is told with the music's start.
    void RebuildSoundChannels();
    // The player's sound switch: off silences the music, on rebuilds the channels and starts it
    // again.
    void Toggle();

    [[nodiscard]] bool SoundOn() const noexcept { return FSoundOn; }
    void SetSoundOn(bool on) noexcept { FSoundOn = on; }
    // Whether the game in play has sounds for its events.
    void SetEventSoundsAvailable(bool available) noexcept { FEventSoundsAvailable = available; }
    [[nodiscard]] TVxMediaPlayerCollection& MediaPlayers() noexcept { return *FMediaPlayerCollect; }
    // Lets go of every channel.
    void Clear();

  private:
    void ReportSoundError(const std::string& message);

    std::shared_ptr<TAudioOutput> FOutput;
    TPost FPost;
    TTell FTell;
    const TJigsawProject2* FProject = nullptr;
    std::unique_ptr<TSoundHost> FSoundHost;
    std::unique_ptr<TWaveMix> FWaveMix1;
    std::unique_ptr<TVxMediaPlayerCollection> FMediaPlayerCollect;
    bool FSoundOn = true;
    bool FEventSoundsAvailable = false;
    // Why sounds could not be loaded or played, each told to the player once.
    std::set<std::string> FSoundErrorsReported;
    // Why sounds could not be loaded, told once the game they were loaded for is up.
    std::vector<std::string> FSoundLoadErrors;
};

}  // namespace jigsaw

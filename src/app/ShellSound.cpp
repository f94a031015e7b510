#include "app/ShellSound.h"

#include "base/Exception.h"
#include "project/JigsawProject2.h"
#include "project/SoundEvents.h"
#include "sound/AudioOutput.h"
#include "sound/SoundFormat.h"
#include "sound/SoundHost.h"
#include "sound/VxMediaPlayerCollection.h"
#include "sound/WaveMix.h"

namespace jigsaw {

TShellSound::TShellSound(std::shared_ptr<TAudioOutput> output, TPost post, TTell tell)
    : FOutput(std::move(output)), FPost(std::move(post)), FTell(std::move(tell)) {
    FSoundHost = std::make_unique<TSoundHost>(FOutput);
    // Players report the end of a sound from their own threads; the reports are carried over to
    // the owner's thread and run there, where the channels live.
    FSoundHost->SetOnPosted([this] { FPost([this] { FSoundHost->ProcessNotifications(); }); });
    FMediaPlayerCollect = std::make_unique<TVxMediaPlayerCollection>();
    FMediaPlayerCollect->SetParent(FSoundHost.get());
    FWaveMix1 = std::make_unique<TWaveMix>(FOutput);
    FWaveMix1->SetActivated(true);
    FMediaPlayerCollect->SetWaveMix(FWaveMix1.get());
}

TShellSound::~TShellSound() = default;

int TShellSound::FindEventSound(int event) const {
    if (FProject == nullptr) return -1;
    const auto& events = FProject->SoundEvents;
    if (event < 0 || size_t(event) >= events.size() || events[size_t(event)].Sounds.empty())
        return -1;
    const uint32_t sound = events[size_t(event)].Sounds.front();
    const auto& waves = FProject->Waves;
    for (size_t i = 0; i < waves.size(); ++i)
        if (waves[i].ID == sound) return static_cast<int>(i);
    return -1;
}

void TShellSound::PlayChannel(int channel) {
    if (!FSoundOn) return;
    TVxMediaPlayer* player = FMediaPlayerCollect->Items(channel);
    if (player == nullptr) return;
    try {
        player->Play();
    } catch (const Exception& error) {
        ReportSoundError(error.Message());
    }
}

void TShellSound::ReportSoundError(const std::string& message) {
    // A sound that cannot be loaded or heard must not stop what asked for it: a game being set
    // up would be left without its pieces, a win without the rest of its flow. The player is
    // told once the work at hand is done, once for each reason, and the game goes on without
    // that sound.
    if (!FSoundErrorsReported.insert(message).second) return;
    FPost([tell = FTell, message] { tell(message); });
}

void TShellSound::StartBackgroundMusic() {
    // The last step of every set-up and rebuild of the channels: the game is up, and what the
    // channels could not load is told now rather than in the middle of the cut, whose progress
    // lets timers run.
    for (const std::string& message : FSoundLoadErrors) ReportSoundError(message);
    FSoundLoadErrors.clear();
    const int channel = FindEventSound(seBackgroundMusic);
    if (channel == -1) return;
    if (TVxMediaPlayer* player = FMediaPlayerCollect->Items(channel)) player->SetContinue(true);
    PlayChannel(channel);
}

void TShellSound::StopBackgroundMusic() {
    if (!FEventSoundsAvailable) return;
    const int channel = FindEventSound(seBackgroundMusic);
    if (TVxMediaPlayer* player = FMediaPlayerCollect->Items(channel)) player->Stop();
}

void TShellSound::StopWaveSounds() {
    // Every sound of the game plays through its channels; nothing is ever handed to a system
    // sound player, so there is nothing of that kind to stop.
}

void TShellSound::RebuildSoundChannels() {
    // The sound device opens on a thread of its own while the pieces are cut, so that it is
    // ready for the background music; a project without sounds never opens it.
    if (FProject == nullptr) return;
    if (FOutput && !FProject->Waves.empty()) FOutput->Open();
    FMediaPlayerCollect->Clear();
    FMediaPlayerCollect->SetWaveMix(nullptr);
    FWaveMix1 = std::make_unique<TWaveMix>(FOutput);
    FWaveMix1->SetActivated(true);
    FMediaPlayerCollect->SetWaveMix(FWaveMix1.get());
    for (const TWaveData& wave : FProject->Waves) {
        TVxMediaPlayer& channel = FMediaPlayerCollect->Add();
        channel.SetSoundFormat(SoundFormatFromCode(FProject->SoundFormats.FormatOf(wave.ID)));
        // A damaged sound leaves its own channel silent and every other one playing; the
        // channel stays in its place, so that each sound keeps its channel index.
        try {
            channel.LoadFromBytes(wave.Data);
        } catch (const Exception& error) {
            FSoundLoadErrors.push_back(error.Message());
            channel.SetSoundFormat(sfUnknown);
            channel.LoadFromBytes({});
        }
    }
}

void TShellSound::Toggle() {
    const bool wasOn = FSoundOn;
    FSoundOn = !FSoundOn;
    if (wasOn) {
        StopBackgroundMusic();
        StopWaveSounds();
    } else {
        RebuildSoundChannels();
        StartBackgroundMusic();
    }
}

void TShellSound::Clear() {
    FMediaPlayerCollect->Clear();
}

}  // namespace jigsaw

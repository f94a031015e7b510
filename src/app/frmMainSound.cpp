#include <QTimer>

#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/frmMain.h"
#include "project/SoundEvents.h"
#include "sound/AudioOutput.h"
#include "sound/SoundFormat.h"
#include "sound/VxMediaPlayerCollection.h"
#include "sound/WaveMix.h"

namespace jigsaw {

int TfrmMain::FindEventSound(int event) const {
    const auto& events = FProject->SoundEvents;
    if (event < 0 || size_t(event) >= events.size() || events[size_t(event)].Sounds.empty())
        return -1;
    const uint32_t sound = events[size_t(event)].Sounds.front();
    const auto& waves = FProject->Waves;
    for (size_t i = 0; i < waves.size(); ++i)
        if (waves[i].ID == sound) return static_cast<int>(i);
    return -1;
}

void TfrmMain::PlayChannel(int channel) {
    if (!FSoundOn) return;
    TVxMediaPlayer* player = FMediaPlayerCollect->Items(channel);
    if (player == nullptr) return;
    try {
        player->Play();
    } catch (const Exception& error) {
        ReportSoundError(error.Message());
    }
}

void TfrmMain::ReportSoundError(const std::string& message) {
    // A sound that cannot be loaded or heard must not stop what asked for it: a game being set
    // up would be left without its pieces, a win without the rest of its flow. The player is
    // told once the work at hand is done, once for each reason, and the game goes on without
    // that sound.
    if (!FSoundErrorsReported.insert(message).second) return;
    QTimer::singleShot(0, this,
                       [this, message] { FDialogs.ShowErrorReport(FromSystemText(message)); });
}

void TfrmMain::StartBackgroundMusic() {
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

void TfrmMain::StopBackgroundMusic() {
    if (!FEventSoundsAvailable) return;
    const int channel = FindEventSound(seBackgroundMusic);
    if (TVxMediaPlayer* player = FMediaPlayerCollect->Items(channel)) player->Stop();
}

void TfrmMain::StopWaveSounds() {
    // Every sound of the game plays through its channels; nothing is ever handed to a system
    // sound player, so there is nothing of that kind to stop.
}

void TfrmMain::RebuildSoundChannels() {
    // The sound device opens on a thread of its own while the pieces are cut, so that it is
    // ready for the background music; a project without sounds never opens it.
    if (FContext.AudioOutput && !FProject->Waves.empty()) FContext.AudioOutput->Open();
    FMediaPlayerCollect->Clear();
    FMediaPlayerCollect->SetWaveMix(nullptr);
    FWaveMix1 = std::make_unique<TWaveMix>(FContext.AudioOutput);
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

void TfrmMain::tbxSoundClick() {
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

}  // namespace jigsaw

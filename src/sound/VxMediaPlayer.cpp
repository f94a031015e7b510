#include "sound/VxMediaPlayer.h"

#include "sound/TempFiles.h"

namespace jigsaw {

TVxMediaPlayer::~TVxMediaPlayer() {
    // The players go first: the MPEG player ends its thread, the media player closes its
    // device and with it the temporary file it reads. The mixer frees its own waves.
    FMPEGPlayer.reset();
    FMediaPlayer.reset();
    DeleteTempFile(FTempFileName);
}

void TVxMediaPlayer::SetSoundFormat(TSoundFormat format) {
    FSoundFormat = format;
    if (FWaveMix != nullptr) FWaveMix->SetActivated(true);
}

void TVxMediaPlayer::SetParent(TSoundHost* parent) {
    FParent = parent;
    if (FMediaPlayer) FMediaPlayer->SetParent(parent);
}

void TVxMediaPlayer::SetContinue(bool value) {
    FContinue = value;
    if (FMPEGPlayer) FMPEGPlayer->SetLoop(value);
}

bool TVxMediaPlayer::isPlaying() const {
    switch (FSoundFormat) {
        case sfWAV:
            return FWaveMix != nullptr && FWaveMix->AnyChannelBusy();
        case sfMIDI:
        case sfWMA:
            return FIsPlaying;
        case sfMP3:
            return FMPEGPlayer && FMPEGPlayer->Playing();
        default:
            return false;
    }
}

int64_t TVxMediaPlayer::Position() const {
    switch (FSoundFormat) {
        case sfMIDI:
        case sfWMA:
            return FMediaPlayer ? FMediaPlayer->Position() : 0;
        case sfMP3:
            return FMPEGPlayer ? FMPEGPlayer->Position() : 0;
        default:
            return 0;
    }
}

int64_t TVxMediaPlayer::Length() const {
    switch (FSoundFormat) {
        case sfMIDI:
        case sfWMA:
            return FMediaPlayer ? FMediaPlayer->Length() : 0;
        case sfMP3:
            return FMPEGPlayer ? FMPEGPlayer->Length() : 0;
        default:
            return 0;
    }
}

void TVxMediaPlayer::LoadFromStream(TMemoryStream& stream) {
    stream.Seek(0);
    LoadFromBytes(stream.Bytes());
}

void TVxMediaPlayer::LoadFromBytes(std::span<const uint8_t> bytes) {
    Stop();
    ReleaseSound();
    switch (FSoundFormat) {
        case sfWAV:
            if (FWaveMix != nullptr) FWave = FWaveMix->OpenWave(bytes);
            break;
        case sfMIDI:
            LoadMediaFile(bytes, ".mid");
            break;
        case sfWMA:
            LoadMediaFile(bytes, ".wma");
            break;
        case sfMP3:
            FMPEGPlayer = std::make_unique<TVxMPEGPlayer>(PlayerOutput());
            // A repeating channel stays repeating across a reload.
            FMPEGPlayer->SetLoop(FContinue);
            FMPEGPlayer->LoadFromBytes(bytes);
            break;
        default:
            break;
    }
    if (FMediaPlayer && FMediaPlayer->Parent() != nullptr) FMediaPlayer->Open();
}

void TVxMediaPlayer::ReleaseSound() {
    if (FWaveMix != nullptr && FWave != 0) FWaveMix->FreeWave(FWave);
    FWave = 0;
    FMediaPlayer.reset();
    FMPEGPlayer.reset();
    DeleteTempFile(FTempFileName);
    FTempFileName.clear();
    FIsPlaying = false;
}

void TVxMediaPlayer::LoadMediaFile(std::span<const uint8_t> bytes, std::string_view extension) {
    FMediaPlayer = std::make_unique<TSimpleMediaPlayer>();
    FMediaPlayer->SetParent(FParent);
    FMediaPlayer->Notify = true;
    FMediaPlayer->OnNotify = [this] { MediaPlayerNotify(); };
    FTempFileName = CreateTempFile(extension, bytes);
    FMediaPlayer->FileName = FTempFileName;
}

void TVxMediaPlayer::Play() {
    switch (FSoundFormat) {
        case sfWAV:
            if (FWaveMix != nullptr && FWave != 0) {
                TWaveMixPlayParams params;
                params.Wave = FWave;
                params.Options = wmUseLruChannel | wmHighPriority;
                params.Loops = FContinue ? kWaveMixLoopEndless : 0;
                FWaveMix->Play(params);
            }
            break;
        case sfMIDI:
        case sfWMA:
            Stop();
            if (FMediaPlayer) FMediaPlayer->Play();
            break;
        case sfMP3:
            Stop();
            if (FMPEGPlayer) FMPEGPlayer->Play();
            break;
        default:
            break;
    }
    FPlayRequested = true;
}

void TVxMediaPlayer::Stop() {
    // Cleared first, so that the report the stop causes never restarts the sound.
    FPlayRequested = false;
    switch (FSoundFormat) {
        case sfWAV:
            if (FWaveMix != nullptr) FWaveMix->FlushChannels();
            break;
        case sfMIDI:
        case sfWMA:
            if (FMediaPlayer) FMediaPlayer->Stop();
            break;
        case sfMP3:
            if (FMPEGPlayer) FMPEGPlayer->Stop();
            break;
        default:
            break;
    }
}

void TVxMediaPlayer::MediaPlayerNotify() {
    if (!FMediaPlayer) return;
    const TMPModes mode = FMediaPlayer->Mode();
    if (mode == TMPModes::mpStopped) {
        FIsPlaying = false;
        if (FPlayRequested && FContinue) {
            FMediaPlayer->Rewind();
            FMediaPlayer->Play();
            FIsPlaying = true;
            FPlayRequested = true;
        }
    } else if (mode == TMPModes::mpPlaying) {
        FIsPlaying = true;
    }
    FMediaPlayer->Notify = true;
}

std::shared_ptr<TAudioOutput> TVxMediaPlayer::PlayerOutput() const {
    if (FParent != nullptr) return FParent->Output();
    if (FWaveMix != nullptr) return FWaveMix->Output();
    return TAudioOutput::Shared();
}

}  // namespace jigsaw

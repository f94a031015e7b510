#include "sound/VxMediaPlayer.h"

namespace jigsaw {

TVxMediaPlayer::TVxMediaPlayer() = default;

// The playback's players stop and its temporary file goes; the mixer frees its own waves.
TVxMediaPlayer::~TVxMediaPlayer() = default;

TSimpleMediaPlayer* TVxMediaPlayer::MediaPlayer() const noexcept {
    return FPlayback ? FPlayback->MediaPlayer() : nullptr;
}

TVxMPEGPlayer* TVxMediaPlayer::MPEGPlayer() const noexcept {
    return FPlayback ? FPlayback->MPEGPlayer() : nullptr;
}

TWaveHandle TVxMediaPlayer::Wave() const noexcept {
    return FPlayback ? FPlayback->Wave() : 0;
}

const std::string& TVxMediaPlayer::TempFileName() const noexcept {
    static const std::string none;
    return FPlayback ? FPlayback->TempFileName() : none;
}

void TVxMediaPlayer::SetSoundFormat(TSoundFormat format) {
    FSoundFormat = format;
    if (FWaveMix != nullptr) FWaveMix->SetActivated(true);
}

void TVxMediaPlayer::SetParent(TSoundHost* parent) {
    FParent = parent;
    if (FPlayback) FPlayback->ParentChanged();
}

void TVxMediaPlayer::SetContinue(bool value) {
    FContinue = value;
    if (FPlayback) FPlayback->ContinueChanged();
}

bool TVxMediaPlayer::isPlaying() const {
    return FPlayback && FPlayback->IsPlaying();
}

int64_t TVxMediaPlayer::Position() const {
    return FPlayback ? FPlayback->Position() : 0;
}

int64_t TVxMediaPlayer::Length() const {
    return FPlayback ? FPlayback->Length() : 0;
}

void TVxMediaPlayer::LoadFromStream(TMemoryStream& stream) {
    stream.Seek(0);
    LoadFromBytes(stream.Bytes());
}

void TVxMediaPlayer::LoadFromBytes(std::span<const uint8_t> bytes) {
    Stop();
    if (FPlayback) FPlayback->Unload();
    FPlayback.reset();
    // The one place where the format decides anything: from here on the channel only talks to
    // the playback made for it. It is kept when loading fails, as the players it made are.
    FPlayback = TChannelPlayback::Make(FSoundFormat, *this);
    if (FPlayback) FPlayback->Load(bytes);
}

void TVxMediaPlayer::Play() {
    if (FPlayback) FPlayback->Play();
    FPlayRequested = true;
}

void TVxMediaPlayer::Stop() {
    // Cleared first, so that the report the stop causes never restarts the sound.
    FPlayRequested = false;
    if (FPlayback) FPlayback->Stop();
}

}  // namespace jigsaw

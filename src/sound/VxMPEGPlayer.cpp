#include "sound/VxMPEGPlayer.h"

#include <system_error>

#include "sound/MpegDecoder.h"
#include "sound/SoundErrors.h"

namespace jigsaw {

TVxMPEGPlayer::TVxMPEGPlayer(std::shared_ptr<TAudioOutput> output) : FOutput(std::move(output)) {}

TVxMPEGPlayer::~TVxMPEGPlayer() = default;

void TVxMPEGPlayer::LoadFromStream(TMemoryStream& stream) {
    stream.Seek(0);
    LoadFromBytes(stream.Bytes());
}

void TVxMPEGPlayer::LoadFromBytes(std::span<const uint8_t> bytes) {
    FVoice.reset();
    FSourceChannels = 0;
    auto decoder = std::make_unique<TMpegDecoder>(bytes);
    FSourceChannels = decoder->SourceChannels();
    const int64_t length = decoder->LengthFrames();
    FVoice = std::make_unique<TStreamVoice>(FOutput, std::move(decoder), length);
    FVoice->SetLoop(FLoop ? TStreamLoop::Endless : TStreamLoop::Once);
}

void TVxMPEGPlayer::Play() {
    if (!FVoice) return;
    try {
        FVoice->Start();
    } catch (const std::system_error&) {
        throw EMPEGPlayerError("TMPEGPlayer: Thread creation failed.");
    }
}

void TVxMPEGPlayer::Stop() {
    if (FVoice) FVoice->Stop();
}

void TVxMPEGPlayer::SetLoop(bool loop) {
    FLoop = loop;
    if (FVoice) FVoice->SetLoop(loop ? TStreamLoop::Endless : TStreamLoop::Once);
}

bool TVxMPEGPlayer::Playing() const {
    return FVoice && FVoice->Playing();
}

int64_t TVxMPEGPlayer::Position() const {
    return Playing() ? FVoice->PositionFrames() / kOutputRate : 0;
}

int64_t TVxMPEGPlayer::Length() const {
    return FVoice ? FVoice->LengthFrames() / kOutputRate : 0;
}

}  // namespace jigsaw

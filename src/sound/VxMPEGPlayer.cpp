/*
 * Plays one MPEG sound through a stream voice built around a decoder from the decoder module. Each
 * load makes a new voice, and the playing calls and queries are passed on to it; without one they
 * do nothing or answer false or 0.
 */
#include "sound/VxMPEGPlayer.h"

#include <system_error>

#include "sound/SoundErrors.h"

namespace jigsaw {

TVxMPEGPlayer::TVxMPEGPlayer(std::shared_ptr<TAudioOutput> output, TDecoderModuleLoader& decoders)
    : FOutput(std::move(output)), FDecoders(decoders) {}

TVxMPEGPlayer::~TVxMPEGPlayer() = default;

void TVxMPEGPlayer::LoadFromStream(TMemoryStream& stream) {
    stream.Seek(0);
    LoadFromBytes(stream.Bytes());
}

void TVxMPEGPlayer::LoadFromBytes(std::span<const uint8_t> bytes) {
    // Dropped before anything can fail, so a load that throws does not leave the previous sound
    // playable.
    FVoice.reset();
    FSourceChannels = 0;
    IDecoderModule* module = FDecoders.Get();
    if (module == nullptr) throw EMPEGPlayerError(FDecoders.Error());
    TDecoderOpening mpeg = module->OpenMpeg(bytes);
    if (!mpeg.Decoder) throw EMPEGPlayerError(mpeg.Error);
    FVoice = std::make_unique<TStreamVoice>(FOutput, std::move(mpeg.Decoder), mpeg.LengthFrames);
    FSourceChannels = mpeg.SourceChannels;
    // FLoop outlives the voices, so a loop flag set before the load reaches the new one here.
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
    // Integer division drops the part of a second: 2.9 seconds answer 2.
    return Playing() ? FVoice->PositionFrames() / kOutputRate : 0;
}

int64_t TVxMPEGPlayer::Length() const {
    return FVoice ? FVoice->LengthFrames() / kOutputRate : 0;
}

}  // namespace jigsaw

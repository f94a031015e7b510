#include "sound/SimpleMediaPlayer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "sound/DecoderModuleLoader.h"
#include "sound/SoundErrors.h"

namespace jigsaw {

namespace {

int64_t FramesToMilliseconds(int64_t frames) {
    return frames * 1000 / kOutputRate;
}

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A MIDI file is small; it is read whole and checked before anything plays.
std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EMediaPlayerError("The file " + path + " cannot be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    if (file.bad()) throw EMediaPlayerError("The file " + path + " cannot be read");
    return bytes;
}

// The first General MIDI soundfont installed on this machine, empty when there is none.
std::string FindSoundFont() {
    static const char* const candidates[] = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",
    };
    std::error_code error;
    for (const char* path : candidates)
        if (std::filesystem::is_regular_file(path, error)) return path;
    return {};
}

// Stands in for the module's synthesizer until the first frame is wanted, so that opening a
// MIDI channel never waits for the decoder module, which meanwhile loads in the background.
class TMidiOnDemand final : public IStreamDecoder {
  public:
    TMidiOnDemand(TDecoderModuleLoader& decoders, TMidiSequence sequence, std::string soundFont)
        : FDecoders(decoders),
          FSequence(std::make_shared<const TMidiSequence>(std::move(sequence))),
          FSoundFont(std::move(soundFont)) {}

    size_t Decode(int16_t* out, size_t frames) override {
        if (!FOpened) {
            FOpened = true;
            if (IDecoderModule* module = FDecoders.Get())
                FDecoder = module->OpenMidi(FSequence, FSoundFont).Decoder;
        }
        if (FDecoder) return FDecoder->Decode(out, frames);
        // No synthesizer: the tune takes its time in silence, so that it still ends and repeats.
        const auto count = static_cast<size_t>(std::clamp<int64_t>(
            FSequence->LengthFrames - FSilentFrame, 0, static_cast<int64_t>(frames)));
        std::fill(out, out + count * kOutputChannels, int16_t{0});
        FSilentFrame += static_cast<int64_t>(count);
        return count;
    }

    void Rewind() override {
        if (FDecoder) FDecoder->Rewind();
        FSilentFrame = 0;
    }

  private:
    TDecoderModuleLoader& FDecoders;
    std::shared_ptr<const TMidiSequence> FSequence;
    std::string FSoundFont;
    std::unique_ptr<IStreamDecoder> FDecoder;
    bool FOpened = false;
    int64_t FSilentFrame = 0;
};

}  // namespace

TSimpleMediaPlayer::~TSimpleMediaPlayer() {
    Close();
}

void TSimpleMediaPlayer::SetParent(TSoundHost* parent) {
    if (parent == FParent) return;
    // Reports already on their way go with the old parent.
    if (TSoundHost* old = FParent.exchange(parent)) old->Cancel(this);
}

void TSimpleMediaPlayer::Open() {
    Close();
    TSoundHost* parent = FParent.load();
    if (parent == nullptr) throw EMediaPlayerError("The media player has no parent to play into");
    const std::string extension = LowerExtension(FileName);
    TDecoderModuleLoader& decoders = parent->Decoders();
    std::unique_ptr<IStreamDecoder> decoder;
    int64_t length = 0;
    bool waitsForDecoders = false;
    if (extension == ".mid") {
        // The tune is read and checked here; only its synthesis needs the decoder module.
        TMidiSequence sequence = TMidiSequence::Parse(ReadWholeFile(FileName));
        std::string soundFont = FindSoundFont();
        if (soundFont.empty())
            throw EMediaPlayerError("No General MIDI soundfont is installed to play MIDI files");
        length = sequence.LengthFrames;
        decoders.LoadInBackground();
        decoder =
            std::make_unique<TMidiOnDemand>(decoders, std::move(sequence), std::move(soundFont));
        waitsForDecoders = true;
    } else if (extension == ".wma") {
        IDecoderModule* module = decoders.Get();
        if (module == nullptr) throw EMediaPlayerError(decoders.Error());
        TDecoderOpening wma = module->OpenWma(FileName);
        if (!wma.Decoder) throw EMediaPlayerError(wma.Error);
        length = wma.LengthFrames;
        decoder = std::move(wma.Decoder);
    } else {
        throw EMediaPlayerError("No device plays files of the type \"" + extension + "\"");
    }
    FVoice = std::make_unique<TStreamVoice>(parent->Output(), std::move(decoder), length);
    FVoice->SetOnFinished([this] { EndCommand(); });
    FPendingDecoders = waitsForDecoders ? &decoders : nullptr;
}

void TSimpleMediaPlayer::Close() {
    FVoice.reset();
    FPendingDecoders = nullptr;
    // A closed device reports nothing more, not even the end of its last command.
    if (TSoundHost* parent = FParent.load()) parent->Cancel(this);
    FReportArmed = false;
}

void TSimpleMediaPlayer::RequireOpen() const {
    if (!FVoice) throw EMediaPlayerError("The media player's device is not open");
}

void TSimpleMediaPlayer::Play() {
    RequireOpen();
    // A device whose decoders are still loading waits for them here, and one whose decoders
    // cannot be loaded says so, as any device that cannot play.
    if (FPendingDecoders != nullptr) {
        if (FPendingDecoders->Get() == nullptr) throw EMediaPlayerError(FPendingDecoders->Error());
        FPendingDecoders = nullptr;
    }
    // A new command cuts the running one short, and that one reports.
    if (FVoice->Stop()) EndCommand();
    const int64_t length = FVoice->LengthFrames();
    if (length > 0 && FVoice->PositionFrames() >= length) FVoice->Rewind();
    FReportArmed = Notify;
    try {
        FVoice->Start();
    } catch (const std::system_error&) {
        FReportArmed = false;
        throw EMediaPlayerError("The media player cannot start playing");
    }
}

void TSimpleMediaPlayer::Stop() {
    if (FVoice && FVoice->Stop()) EndCommand();
}

void TSimpleMediaPlayer::Rewind() {
    if (!FVoice) return;
    Stop();
    FVoice->Rewind();
}

void TSimpleMediaPlayer::EndCommand() {
    TSoundHost* parent = FParent.load();
    if (FReportArmed.exchange(false) && parent != nullptr)
        parent->Post(this, [this] {
            if (OnNotify) OnNotify();
        });
}

TMPModes TSimpleMediaPlayer::Mode() const {
    if (!FVoice) return TMPModes::mpNotReady;
    return FVoice->Playing() ? TMPModes::mpPlaying : TMPModes::mpStopped;
}

int64_t TSimpleMediaPlayer::Position() const {
    return FVoice ? FramesToMilliseconds(FVoice->PositionFrames()) : 0;
}

int64_t TSimpleMediaPlayer::Length() const {
    return FVoice ? FramesToMilliseconds(FVoice->LengthFrames()) : 0;
}

}  // namespace jigsaw

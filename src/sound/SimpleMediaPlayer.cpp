#include "sound/SimpleMediaPlayer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "sound/FFmpegDecoder.h"
#include "sound/MidiDecoder.h"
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
    std::unique_ptr<IStreamDecoder> decoder;
    int64_t length = 0;
    if (extension == ".mid") {
        TMidiSequence sequence = TMidiSequence::Parse(ReadWholeFile(FileName));
        std::string soundFont = TMidiDecoder::FindSoundFont();
        if (soundFont.empty())
            throw EMediaPlayerError("No General MIDI soundfont is installed to play MIDI files");
        length = sequence.LengthFrames;
        decoder = std::make_unique<TMidiDecoder>(std::move(sequence), std::move(soundFont));
    } else if (extension == ".wma") {
        auto wma = std::make_unique<TFFmpegDecoder>(FileName);
        length = wma->LengthFrames();
        decoder = std::move(wma);
    } else {
        throw EMediaPlayerError("No device plays files of the type \"" + extension + "\"");
    }
    FVoice = std::make_unique<TStreamVoice>(parent->Output(), std::move(decoder), length);
    FVoice->SetOnFinished([this] { EndCommand(); });
}

void TSimpleMediaPlayer::Close() {
    FVoice.reset();
    // A closed device reports nothing more, not even the end of its last command.
    if (TSoundHost* parent = FParent.load()) parent->Cancel(this);
    FReportArmed = false;
}

void TSimpleMediaPlayer::RequireOpen() const {
    if (!FVoice) throw EMediaPlayerError("The media player's device is not open");
}

void TSimpleMediaPlayer::Play() {
    RequireOpen();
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

#include "sound/ChannelPlayback.h"

#include "sound/SimpleMediaPlayer.h"
#include "sound/TempFiles.h"
#include "sound/VxMPEGPlayer.h"
#include "sound/VxMediaPlayer.h"

namespace jigsaw {

namespace {

// A wave in the channel's mixer, which keeps its own copy of it and mixes it with the others.
class TWavePlayback final : public TChannelPlayback {
  public:
    explicit TWavePlayback(TVxMediaPlayer& channel) : FChannel(channel) {}

    void Load(std::span<const uint8_t> bytes) override {
        // Without a mixer nothing is loaded.
        if (TWaveMix* mix = FChannel.WaveMix()) FWave = mix->OpenWave(bytes);
    }

    void Unload() override {
        if (TWaveMix* mix = FChannel.WaveMix(); mix != nullptr && FWave != 0) mix->FreeWave(FWave);
        FWave = 0;
    }

    void Play() override {
        TWaveMix* mix = FChannel.WaveMix();
        if (mix == nullptr || FWave == 0) return;
        TWaveMixPlayParams params;
        params.Wave = FWave;
        params.Options = wmUseLruChannel | wmHighPriority;
        params.Loops = FChannel.Continue() ? kWaveMixLoopEndless : 0;
        mix->Play(params);
    }

    // The mixer cannot stop one wave: every one of its channels is flushed.
    void Stop() override {
        if (TWaveMix* mix = FChannel.WaveMix()) mix->FlushChannels();
    }

    [[nodiscard]] bool IsPlaying() const override {
        const TWaveMix* mix = FChannel.WaveMix();
        return mix != nullptr && mix->AnyChannelBusy();
    }

    [[nodiscard]] TWaveHandle Wave() const override { return FWave; }

  private:
    TVxMediaPlayer& FChannel;
    TWaveHandle FWave = 0;
};

// A MIDI or WMA file played by a media player from the channel's temporary file. The player
// reports the end of every play command; a repeating sound is rewound and played again there.
class TMediaFilePlayback final : public TChannelPlayback {
  public:
    TMediaFilePlayback(TVxMediaPlayer& channel, std::string_view extension)
        : FChannel(channel), FExtension(extension) {}

    // The player goes first, as it reads the file.
    ~TMediaFilePlayback() override {
        FMediaPlayer.reset();
        DeleteTempFile(FTempFileName);
    }

    void Load(std::span<const uint8_t> bytes) override {
        FMediaPlayer = std::make_unique<TSimpleMediaPlayer>();
        FMediaPlayer->SetParent(FChannel.Parent());
        FMediaPlayer->Notify = true;
        FMediaPlayer->OnNotify = [this] { Notified(); };
        FTempFileName = CreateTempFile(FExtension, bytes);
        FMediaPlayer->FileName = FTempFileName;
        if (FMediaPlayer->Parent() != nullptr) FMediaPlayer->Open();
    }

    // A new play command stops the running one first: stopped part-way, the sound resumes
    // where it stopped; played to its end, it starts again.
    void Play() override {
        FChannel.Stop();
        if (FMediaPlayer) FMediaPlayer->Play();
    }

    void Stop() override {
        if (FMediaPlayer) FMediaPlayer->Stop();
    }

    // As learnt from the player's last report.
    [[nodiscard]] bool IsPlaying() const override { return FIsPlaying; }
    [[nodiscard]] int64_t Position() const override {
        return FMediaPlayer ? FMediaPlayer->Position() : 0;
    }
    [[nodiscard]] int64_t Length() const override {
        return FMediaPlayer ? FMediaPlayer->Length() : 0;
    }

    void ParentChanged() override {
        if (FMediaPlayer) FMediaPlayer->SetParent(FChannel.Parent());
    }

    [[nodiscard]] TSimpleMediaPlayer* MediaPlayer() const override { return FMediaPlayer.get(); }
    [[nodiscard]] const std::string& TempFileName() const override { return FTempFileName; }

  private:
    // A stop clears the channel's PlayRequested before it stops the player, so the report that
    // a stop causes never restarts the sound.
    void Notified() {
        if (!FMediaPlayer) return;
        const TMPModes mode = FMediaPlayer->Mode();
        if (mode == TMPModes::mpStopped) {
            FIsPlaying = false;
            if (FChannel.PlayRequested() && FChannel.Continue()) {
                FMediaPlayer->Rewind();
                FMediaPlayer->Play();
                FIsPlaying = true;
            }
        } else if (mode == TMPModes::mpPlaying) {
            FIsPlaying = true;
        }
        FMediaPlayer->Notify = true;
    }

    TVxMediaPlayer& FChannel;
    std::string_view FExtension;
    std::unique_ptr<TSimpleMediaPlayer> FMediaPlayer;
    std::string FTempFileName;
    bool FIsPlaying = false;
};

// MPEG audio decoded by an MPEG player from its own copy of the bytes, on its own thread.
class TMpegPlayback final : public TChannelPlayback {
  public:
    explicit TMpegPlayback(TVxMediaPlayer& channel) : FChannel(channel) {}

    void Load(std::span<const uint8_t> bytes) override {
        TSoundHost* parent = FChannel.Parent();
        std::shared_ptr<TAudioOutput> output;
        if (parent != nullptr)
            output = parent->Output();
        else if (FChannel.WaveMix() != nullptr)
            output = FChannel.WaveMix()->Output();
        else
            output = TAudioOutput::Shared();
        FMPEGPlayer = std::make_unique<TVxMPEGPlayer>(
            std::move(output),
            parent != nullptr ? parent->Decoders() : TDecoderModuleLoader::Shared());
        // A repeating channel stays repeating across a reload.
        FMPEGPlayer->SetLoop(FChannel.Continue());
        FMPEGPlayer->LoadFromBytes(bytes);
    }

    // Played to its end the sound starts again; stopped part-way, it resumes.
    void Play() override {
        FChannel.Stop();
        if (FMPEGPlayer) FMPEGPlayer->Play();
    }

    void Stop() override {
        if (FMPEGPlayer) FMPEGPlayer->Stop();
    }

    [[nodiscard]] bool IsPlaying() const override { return FMPEGPlayer && FMPEGPlayer->Playing(); }
    [[nodiscard]] int64_t Position() const override {
        return FMPEGPlayer ? FMPEGPlayer->Position() : 0;
    }
    [[nodiscard]] int64_t Length() const override {
        return FMPEGPlayer ? FMPEGPlayer->Length() : 0;
    }

    void ContinueChanged() override {
        if (FMPEGPlayer) FMPEGPlayer->SetLoop(FChannel.Continue());
    }

    [[nodiscard]] TVxMPEGPlayer* MPEGPlayer() const override { return FMPEGPlayer.get(); }

  private:
    TVxMediaPlayer& FChannel;
    std::unique_ptr<TVxMPEGPlayer> FMPEGPlayer;
};

}  // namespace

const std::string& TChannelPlayback::TempFileName() const {
    static const std::string none;
    return none;
}

std::unique_ptr<TChannelPlayback> TChannelPlayback::Make(TSoundFormat format,
                                                         TVxMediaPlayer& channel) {
    switch (format) {
        case sfWAV:
            return std::make_unique<TWavePlayback>(channel);
        case sfMIDI:
            return std::make_unique<TMediaFilePlayback>(channel, ".mid");
        case sfWMA:
            return std::make_unique<TMediaFilePlayback>(channel, ".wma");
        case sfMP3:
            return std::make_unique<TMpegPlayback>(channel);
        default:
            return nullptr;
    }
}

}  // namespace jigsaw

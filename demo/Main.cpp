// Writes the demo project's pictures, sounds and tune into the folder named on the command line.
// Everything is computed from fixed seeds, so two runs give the same bytes.

#include "EventSounds.h"
#include "Pictures.h"
#include "Tune.h"
#include "WaveFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace jigsaw::demo;

namespace {

bool WriteFile(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "Cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool WriteJpeg(const std::filesystem::path& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 90)) {
        std::fprintf(stderr, "Cannot encode %s as JPEG\n", path.string().c_str());
        return false;
    }
    return WriteFile(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::pair<const char*, std::function<QImage()>> pictures[] = {
        {"landscape.jpg", PaintMountainLake}, {"rosewindow.jpg", PaintRoseWindow},
        {"meadow.jpg", PaintSummerMeadow},    {"harbour.jpg", PaintHarbourSunset},
        {"felt.jpg", PaintFeltBackground},
    };
    for (const auto& [name, paint] : pictures)
        if (!WriteJpeg(folder / name, paint())) return 1;
    const std::pair<const char*, std::function<std::vector<double>()>> sounds[] = {
        {"click.wav", SynthClick}, {"turn.wav", SynthTurn}, {"snap.wav", SynthSnap},
        {"win.wav", SynthWin},     {"lose.wav", SynthLose}, {"quit.wav", SynthQuit},
    };
    for (const auto& [name, synth] : sounds)
        if (!WriteBytes(folder / name, EncodeWave(synth(), SoundRate))) return 1;
    return WriteBytes(folder / "tune.mid", ComposeTune()) ? 0 : 1;
}

// Writes the demo project's pictures, sounds and tune into the folder named on the command line.
// Everything is computed from fixed seeds, so two runs give the same bytes.

#include "EventSounds.h"
#include "Pictures.h"
#include "SkinArt.h"
#include "Tune.h"
#include "WaveFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace jigsaw::demo;

namespace {

// Answers false after reporting on stderr if any step failed. A failed open leaves the stream in
// its failed state, so the write does nothing, and closing flushes the buffer and records a late
// error such as a full disk. One test after close() therefore covers all three steps; testing
// before it would miss data still in the buffer.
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

// Encodes into memory first, so an encoder failure is reported apart from a disk failure and
// leaves an existing file at that path untouched.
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

// The cast only views the same bytes as char, the type ofstream writes; nothing is converted.
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool WriteBmp(const std::filesystem::path& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) {
        std::fprintf(stderr, "Cannot encode %s as BMP\n", path.string().c_str());
        return false;
    }
    return WriteFile(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The skinned demo: its two skins with their buttons, the banners (which both demos show) and
// its smaller puzzle pictures.
bool WriteSkinnedAssets(const std::filesystem::path& folder) {
    const std::pair<const TSkinLayout&, std::function<QImage()>> skins[] = {
        {WalnutLayout(), PaintWalnutSkin}, {SeaGlassLayout(), PaintSeaGlassSkin}};
    // Indexed by the TButtonState value in the loop below, so the names must stand in the order of
    // that enum.
    const char* states[] = {"normal", "hover", "pressed"};
    for (const auto& [layout, paint] : skins) {
        // Painted once per skin and handed to PaintSkinButton for all its buttons and states.
        const QImage skin = paint();
        if (!WriteBmp(folder / (std::string(layout.Name) + ".bmp"), skin)) return false;
        for (int i = 0; i < static_cast<int>(layout.Buttons.size()); ++i) {
            for (int state = bsNormal; state <= bsPressed; ++state) {
                // A layout named "a" with a button "b" gives "a-b-normal.px", "a-b-hover.px" and
                // "a-b-pressed.px".
                const std::string name = std::string(layout.Name) + "-" + layout.Buttons[i].Name +
                                         "-" + states[state] + ".px";
                const QImage picture =
                    PaintSkinButton(skin, layout, i, static_cast<TButtonState>(state));
                if (!WriteBytes(folder / name, PixelBlock(picture))) return false;
            }
        }
    }
    if (!WriteJpeg(folder / "puzzles-banner.jpg", PaintPuzzlesBanner())) return false;
    if (!WriteBmp(folder / "makers-banner.bmp", PaintMakersBanner())) return false;
    const std::pair<const char*, std::function<QImage()>> small[] = {
        {"lake-small.jpg", PaintMountainLake}, {"rose-small.jpg", PaintRoseWindow}};
    for (const auto& [name, paint] : small) {
        // Paints the scene again at full size and then shrinks it. The aspect ratio is ignored so
        // that the result has exactly the small size, even if that stretches it a little.
        const QImage picture = paint().scaled(SmallPictureWidth, SmallPictureHeight,
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!WriteJpeg(folder / name, picture)) return false;
    }
    return true;
}

}  // namespace

// Exit codes: 0 when everything was written, 1 at the first file that could not be encoded or
// written, 2 for a wrong argument count. Files written before a failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    // The banners' lettering needs the font machinery, which needs an application; no window
    // is ever opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::filesystem::path folder = argv[1];
    std::error_code error;
    // The overload with an error code does not throw. If the folder cannot be made, the first
    // write into it fails and ends the run.
    std::filesystem::create_directories(folder, error);
    const std::pair<const char*, std::function<QImage()>> pictures[] = {
        {"landscape.jpg", PaintMountainLake}, {"rosewindow.jpg", PaintRoseWindow},
        {"meadow.jpg", PaintSummerMeadow},    {"harbour.jpg", PaintHarbourSunset},
        {"felt.jpg", PaintFeltBackground},
    };
    // The painters are stored as functions and called one at a time, so a picture is freed before
    // the next one is painted.
    for (const auto& [name, paint] : pictures)
        if (!WriteJpeg(folder / name, paint())) return 1;
    const std::pair<const char*, std::function<std::vector<double>()>> sounds[] = {
        {"click.wav", SynthClick}, {"turn.wav", SynthTurn}, {"snap.wav", SynthSnap},
        {"win.wav", SynthWin},     {"lose.wav", SynthLose}, {"quit.wav", SynthQuit},
    };
    for (const auto& [name, synth] : sounds)
        if (!WriteBytes(folder / name, EncodeWave(synth(), SoundRate))) return 1;
    if (!WriteSkinnedAssets(folder)) return 1;
    return WriteBytes(folder / "tune.mid", ComposeTune()) ? 0 : 1;
}

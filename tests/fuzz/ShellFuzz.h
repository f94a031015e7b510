#pragma once

// What the fuzz targets of the main window's skin and banners share: the application (on the
// offscreen platform, made once), a window with the parts a window style dresses, and the
// project of an input, an inflated project body deflated first as for project_body.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "app/ImageBack.h"
#include "app/PlayFieldHost.h"
#include "app/QtPlayFieldSeams.h"
#include "app/WindowStyle.h"
#include "base/ZLib.h"
#include "graphics/Bmp.h"
#include "project/JigsawProject2.h"

namespace jigsaw::fuzz {

// The largest input, and the largest skin picture, a run takes: a body this size decodes in
// well under a second, and a skin picture's shape is worked out pixel by pixel.
inline constexpr size_t kMostShellInput = 64 * 1024;
inline constexpr int64_t kMostSkinPicturePixels = 2048 * 2048;

inline void StartApplication() {
    static std::unique_ptr<QApplication> application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "jigsaw-fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
}

// The main window's parts as the main window lays them out, for one input.
struct TShellWindow {
    TShellWindow() {
        window.setStatusBar(status);
        window.setMenuBar(menuBar);
        auto* client = new QWidget(&window);
        auto* layout = new QVBoxLayout(client);
        pnlBanner = new QWidget(client);
        pnlBanner->setFixedHeight(74);
        pnlBanner->hide();
        layout->addWidget(pnlBanner);
        imageBack = new TImageBack(client);
        image321 = new TPlayFieldHost(imageBack);
        imageBack->SetField(image321);
        layout->addWidget(imageBack, 1);
        window.setCentralWidget(client);
        popup = new QMenu(&window);
        window.resize(800, 600);
    }

    [[nodiscard]] TWindowParts Parts() {
        TWindowParts parts;
        parts.Window = &window;
        parts.MenuBar = menuBar;
        parts.Popup = popup;
        parts.StatusBar = status;
        parts.pnlBanner = pnlBanner;
        parts.ImageBack = imageBack;
        parts.Image321 = image321;
        parts.Timers = &timers;
        parts.SetMenuBarVisible = [this](bool visible) { menuBar->setVisible(visible); };
        return parts;
    }

    // The application comes before the first widget.
    struct TStarted {
        TStarted() { StartApplication(); }
    } started;
    TQtTimerFactory timers;
    QMainWindow window;
    QMenuBar* menuBar = new QMenuBar(&window);
    QStatusBar* status = new QStatusBar(&window);
    QMenu* popup = nullptr;
    QWidget* pnlBanner = nullptr;
    TImageBack* imageBack = nullptr;
    TPlayFieldHost* image321 = nullptr;
};

// The input's project, or false when it does not load or takes more than a run may.
inline bool LoadShellProject(const uint8_t* data, size_t size, TJigsawProject2& project) {
    if (size > kMostShellInput) return false;
    TMemoryStream stream(CompressBuf(data, size, TCompressionLevel::clFastest));
    try {
        project.LoadFromStream(stream);
    } catch (const jigsaw::Exception&) {
        return false;
    }
    for (const TSkinRec& skin : project.Skins) {
        if (skin.Bitmap.empty()) continue;
        try {
            const TSize picture = ReadBmpSize(skin.Bitmap);
            if (int64_t{picture.Width} * picture.Height > kMostSkinPicturePixels) return false;
        } catch (const jigsaw::Exception&) {
        }
    }
    return true;
}

}  // namespace jigsaw::fuzz

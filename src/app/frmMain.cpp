#include "app/frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <filesystem>

#include "app/CommandRouter.h"
#include "app/ImageBack.h"
#include "app/InputBlocker.h"
#include "app/PlayFieldHost.h"
#include "app/QtPlayFieldSeams.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/ShellSound.h"
#include "app/StartUpTrace.h"
#include "app/Translations.h"
#include "app/WindowStyle.h"
#include "app/frmAbout.h"
#include "app/frmProgressInfo.h"
#include "app/frmSolution.h"
#include "base/Files.h"
#include "base/Random.h"
#include "engine/SpriteDraw.h"
#include "project/EmbeddedProject.h"
#include "project/SoundEvents.h"

namespace jigsaw {

namespace {

constexpr int kStatusPanelWidths[kStatusPanelCount] = {50, 50, 60, 60, 250, 50, 0};

}  // namespace

TfrmMain::TfrmMain(TShellContext context)
    : QMainWindow(nullptr), FContext(std::move(context)), FDialogs(*FContext.Dialogs) {
    TracePhase("main window");
    FCommands = std::make_shared<TCommandRouter>(
        [this](uint32_t number, const TScriptParameter& parameter) {
            RunCommand(number, parameter);
        },
        [this](const std::exception& error) { ReportError(error); });
    SetScriptHandler(TCommandRouter::ScriptHandlerFor(FCommands));
    FDialogs.SetOwner(this);
    SetUnhandledErrorReporter([this](const std::exception& error) { ReportError(error); });
    FLoop = std::make_unique<TEventLoopSeams>(FContext.Timers, FContext.Idle);
    CreateComponents();
    TraceFirstFrame(*FImage321, [this] { return FPlayField != nullptr; });
    Guarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
    FormDestroy();
    SetUnhandledErrorReporter(nullptr);
    FDialogs.SetOwner(nullptr);
    // The script layer's handler does nothing once the router is gone.
    FCommands.reset();
}

void TfrmMain::CreateComponents() {
    setObjectName("frmMain");
    setWindowTitle("Drovanlix Jigsaw");
    resize(608, 429);

    QStatusBar* status = CreateStatusBar();

    auto* toolbar = new QMenuBar(this);
    toolbar->setObjectName("TBXToolbar1");
    toolbar->setWindowTitle(QCoreApplication::translate("Player", "Menu"));
    setMenuBar(toolbar);
    CreateDesignedMenu();

    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    FpnlBanner = new QWidget(client);
    FpnlBanner->setObjectName("pnlBanner");
    FpnlBanner->setFixedHeight(74);
    FpnlBanner->setAutoFillBackground(true);
    QPalette bannerPalette = FpnlBanner->palette();
    bannerPalette.setColor(QPalette::Window, QColor::fromRgb(clAppWorkSpace32));
    FpnlBanner->setPalette(bannerPalette);
    FpnlBanner->hide();
    clientLayout->addWidget(FpnlBanner);
    FImageBack = new TImageBack(client);
    FImage321 = new TPlayFieldHost(FImageBack);
    FImageBack->SetField(FImage321);
    clientLayout->addWidget(FImageBack, 1);
    setCentralWidget(client);

    FImage321->OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        Guarded([&] { Image321MouseDown(button, shift, x, y); });
    };
    FImage321->OnKeyDown = [this](int key, TShiftState shift) {
        Guarded([&] { FormKeyDown(key, shift); });
    };
    FImage321->OnZoomChanged = [this](double zoom) { ShowZoom(zoom); };
    FZoomShown = new QTimer(this);
    FZoomShown->setSingleShot(true);
    FZoomShown->setInterval(1500);
    connect(FZoomShown, &QTimer::timeout, this, [this] {
        if (FZoomLabel != nullptr) FZoomLabel->hide();
        TBXToolbar1VisibleChanged();
        if (FProject) setWindowTitle(FromProjectText(FProject->Title));
        // A skinned window's title carries the progress again.
        ShowPieceCounts();
    });
    FImage321->OnCommandKey = [this](QKeyCombination key) { return RunCommandKey(key); };

    FTBXPopup = new QMenu(this);
    FTBXPopup->setObjectName("TBXPopup");

    TWindowParts parts;
    parts.Window = this;
    parts.MenuBar = TBXToolbar1();
    parts.Popup = FTBXPopup;
    parts.StatusBar = status;
    parts.pnlBanner = FpnlBanner;
    parts.ImageBack = FImageBack;
    parts.Image321 = FImage321;
    parts.Timers = FLoop->Timers();
    parts.SetMenuBarVisible = [this](bool visible) { SetMenuBarVisible(visible); };
    parts.RunCommand = [this](uint32_t command) { FCommands->Run(command); };
    FWindowStyle = std::make_unique<TWindowStyle>(std::move(parts));

    FSound = std::make_unique<TShellSound>(
        FContext.AudioOutput,
        [this](std::function<void()> work) {
            QMetaObject::invokeMethod(
                this, [this, work = std::move(work)] { Guarded(work); }, Qt::QueuedConnection);
        },
        [this](const std::string& message) {
            FDialogs.ShowErrorReport(TranslateMessage(message));
        });
}

QStatusBar* TfrmMain::CreateStatusBar() {
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto* panel = new QLabel(status);
        panel->setObjectName(QString("Panel%1").arg(i));
        // The designed widths, widened when the desktop's font needs more room for the text.
        panel->setMinimumWidth(kStatusPanelWidths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == static_cast<int>(TStatusPanel::Progress)) {
            // The progress takes the room the others leave, and asks for none: the window keeps
            // its designed smallest size.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            status->addWidget(panel, 1);
        } else {
            status->addWidget(panel);
        }
        FStatusPanels[i] = panel;
    }
    setStatusBar(status);
    return status;
}

void TfrmMain::FormCreate() {
    Randomize();
    FBevelPoly = std::make_unique<TBevelPoly>();
    FCloseWithoutAsking = false;

    // The window opens maximised; the first game is cut for the area it gets on the screen.
    // Until then the play area shows the empty board's colour, which it paints by itself.
    setWindowState(Qt::WindowMaximized);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());

    FPlayField.reset();
    CreateSolutionWindow();
    // No picture yet, Normal difficulty, the first picture of a sequence, nothing solved.
    FSession = TGameSession();
    FSound->SetSoundOn(true);
    StatusPanel(TStatusPanel::Medium)->setText(QCoreApplication::translate("Player", "Medium"));
    StatusPanel(TStatusPanel::Easy)->setText(QCoreApplication::translate("Player", "Easy"));
    FProject = std::make_unique<TJigsawProject2>();
    FSession.SetProject(FProject.get());
    FSound->SetProject(FProject.get());
    FProjectBytes.Clear();
    OpenProjectSource();
}

void TfrmMain::Terminate() {
    FTerminateRequested = true;
    // Before the event loop runs there is nothing to end; the program's entry looks at
    // TerminateRequested instead.
    QCoreApplication::exit(0);
}

void TfrmMain::OpenProjectSource() {
    FProjectBytes.Clear();
    if (ReadEmbeddedProject(FContext.ApplicationPath, FProjectBytes)) {
        TracePhase("embedded project read");
        FProjectBytes.Seek(0);
        LoadProject(FProjectBytes);
        return;
    }
    if (FContext.Arguments.empty()) {
        Terminate();
        return;
    }
    TMemoryStream file(ReadFileBytes(FContext.Arguments.front()));
    TracePhase("project file read");
    LoadProject(file);
    FProjectBytes = TMemoryStream(std::vector<uint8_t>(file.Bytes().begin(), file.Bytes().end()));
}

void TfrmMain::LoadProject(TMemoryStream& stream) {
    // Keys and clicks while the game is set up (the splash is up, the pieces are cut) are
    // dropped, not kept for the game that follows; questions on the way still get theirs.
    TInputBlocker blockInput;
    CloseGame();
    ClearProjectMenus();
    FWindowStyle->ForgetProject();
    FSession.SetProject(nullptr);
    FSound->SetProject(nullptr);
    FProject = std::make_unique<TJigsawProject2>();
    FSession.SetProject(FProject.get());
    FSound->SetProject(FProject.get());
    stream.Seek(0);
    FProject->LoadFromStream(stream);
    TracePhase("project loaded");
    ShowSplash();
    SetUpGame();
    if (FProject->WindowStyle == wsSkinned) FWindowStyle->ShowClockAtStart();
    RepaintPlayField();
}

std::optional<QRect> TfrmMain::RestoredGeometry(uint8_t positionCode, const QRect& screen) {
    // The window's designed client size.
    const QSize designed(608, 429);
    switch (positionCode) {
        case 0:
            return QRect(screen.topLeft(), designed);
        case 4:
        case 5:
        case 6:
        case 7: {
            QRect r(QPoint(0, 0), designed);
            r.moveCenter(screen.center());
            return r;
        }
        default:
            return std::nullopt;
    }
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    Guarded([this] { MinimisedChanged(windowState().testFlag(Qt::WindowMinimized)); });
    const bool wasMaximised = change->oldState().testFlag(Qt::WindowMaximized);
    if (!wasMaximised || windowState() != Qt::WindowNoState) return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    if (auto r = RestoredGeometry(WindowPosition(), screen->availableGeometry())) setGeometry(*r);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Only an answer that lets the window go closes it: whatever fails on the way is reported
    // and the window, with its game, stays.
    bool mayClose = false;
    Guarded([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

bool TfrmMain::FormCloseQuery() {
    // A game that is won or lost keeps its clock stopped and its music silent, whatever the
    // answer.
    // The sounds around the question are reported when they fail and change nothing of the
    // answer: after No the game goes on, its clock first, whatever the sounds do.
    const bool playing = HasPlayField() && !FSession.GameOver();
    if (playing) Guarded([this] { FSound->StopBackgroundMusic(); });
    const bool paused = PausePlayField();
    Guarded([this] { FSound->PlayGameEvent(seQuitGame); });
    bool mayClose = FCloseWithoutAsking;
    if (!mayClose)
        Guarded([&] {
            mayClose = FDialogs.Confirm(QCoreApplication::translate("Player", "Quit %1?")
                                            .arg(FromProjectText(Application().Title)));
        });
    if (!mayClose && paused) ResumePlayField();
    if (!mayClose && playing) {
        Guarded([this] {
            FSound->RebuildSoundChannels();
            FSound->StartBackgroundMusic();
        });
    }
    return mayClose;
}

void TfrmMain::tbxExitClick() {
    FCloseWithoutAsking = false;
    close();
}

void TfrmMain::FormDestroy() {
    HideSplash();
    DestroySolutionWindow();
    FreePlayField();
    FSession.SetProject(nullptr);
    FSound->SetProject(nullptr);
    FProjectBytes.Clear();
    ClearProjectMenus();
    FWindowStyle->ForgetProject();
    FProject.reset();
    FLoop->Idle()->RemoveIdleHandler();
    const auto& args = FContext.Arguments;
    if (args.size() == 2 && args[1] == "-T") {
        // A temporary project that cannot be deleted is left behind without a word.
        std::error_code ignored;
        std::filesystem::remove(args[0], ignored);
    }
    FBevelPoly.reset();
    FSound->Clear();
}

QLabel* TfrmMain::StatusPanel(TStatusPanel panel) const {
    return FStatusPanels[static_cast<int>(panel)];
}

QMenuBar* TfrmMain::TBXToolbar1() const {
    return QMainWindow::menuBar();
}

void TfrmMain::ReportError(const std::exception& error) {
    FDialogs.ShowErrorReport(TranslateMessage(error.what()));
}

void TfrmMain::Guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

}  // namespace jigsaw

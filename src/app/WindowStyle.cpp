#include "app/WindowStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>
#include <unordered_map>

#include "app/ImageBack.h"
#include "app/ImgBtn.h"
#include "app/PlayFieldHost.h"
#include "app/ShellBanners.h"
#include "app/ShellDialogs.h"
#include "app/Translations.h"
#include "graphics/Bmp.h"
#include "graphics/ImageError.h"
#include "graphics/WindowRegion.h"
#include "project/ShellCommands.h"

namespace jigsaw {

namespace {

constexpr uint32_t kBlack = 0;
constexpr int32_t kFirstButtonCommand = sbOpenSavedGame;
constexpr int32_t kLastButtonCommand = sbOnePieceSolve;

// What the player reads when the pointer rests on a skin button, by its command.
QString CommandName(int32_t command) {
    static const char* const names[] = {QT_TRANSLATE_NOOP("Player", "Open saved game"),
                                        QT_TRANSLATE_NOOP("Player", "Save game"),
                                        QT_TRANSLATE_NOOP("Player", "Exit"),
                                        QT_TRANSLATE_NOOP("Player", "Help contents"),
                                        QT_TRANSLATE_NOOP("Player", "About"),
                                        QT_TRANSLATE_NOOP("Player", "Show or hide the solution"),
                                        QT_TRANSLATE_NOOP("Player", "Automatic solve"),
                                        QT_TRANSLATE_NOOP("Player", "Sound on or off"),
                                        QT_TRANSLATE_NOOP("Player", "Select skin"),
                                        QT_TRANSLATE_NOOP("Player", "One-piece solve")};
    if (const TAidCommand* aid = AidCommand(command)) return AidText(aid->Caption);
    if (command < kFirstButtonCommand || command > kLastButtonCommand) return QString();
    return QCoreApplication::translate("Player", names[command - kFirstButtonCommand]);
}

const TSkinRec* SkinAt(const TJigsawProject2& project, int32_t index) {
    if (project.Skins.empty()) return nullptr;
    if (index < 0 || size_t(index) >= project.Skins.size()) return &project.Skins.front();
    return &project.Skins[size_t(index)];
}

QScreen* ScreenOf(const QWidget* window) {
    QScreen* screen = window->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Calls back whenever the watched widget is shown or hidden, also while its window is hidden.
class TVisibilityWatch final : public QObject {
  public:
    TVisibilityWatch(QWidget* watched, std::function<void()> changed)
        : FChanged(std::move(changed)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            FChanged();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> FChanged;
};

// Keeps the main window's idea of where it stands on the screen true. Under a window manager
// the toolkit may keep the place the window had before the manager placed it (a maximised
// window's (0, 0), when the skin takes it out of that state before it is shown), while the
// widget and the X server agree on the real one; the popup menu and window dragging, which map
// the window's points to the screen, would then be off by the window's position. A press
// carries both the pointer's screen position and its position in the window, as the X server
// gives them, so the real place is known there and then, before the press reaches the widgets.
class TPositionAnchor final : public QObject {
  public:
    explicit TPositionAnchor(QWidget* window) : FWidget(window) {
        // Only X11 tells a window where it stands; elsewhere there is nothing to correct.
        if (QGuiApplication::platformName() != "xcb") return;
        window->installEventFilter(this);
        Attach();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWidget) {
            if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) Attach();
        } else if (watched == FWindow && event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            const QPoint real = (press->globalPosition() - press->position()).toPoint();
            if (real != FWindow->position()) FWindow->setPosition(real);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Attach() {
        QWindow* native = FWidget->windowHandle();
        if (native == FWindow) return;
        if (FWindow) FWindow->removeEventFilter(this);
        FWindow = native;
        if (FWindow) FWindow->installEventFilter(this);
    }

    QWidget* FWidget;
    QPointer<QWindow> FWindow;
};

QRegion RegionOf(const TWindowRegion& rects) {
    QList<QRect> list;
    list.reserve(qsizetype(rects.size()));
    for (const TRect& r : rects) list.push_back(QRect(r.Left, r.Top, r.Width(), r.Height()));
    QRegion region;
    region.setRects(list.constData(), int(list.size()));
    return region;
}

}  // namespace

QImage ButtonPicture(const std::vector<uint8_t>& block, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return {};
    const int64_t pixels = int64_t(width) * height;
    // Nothing but the block backs the size: a size far beyond it is damage, not a picture.
    if (pixels > kFreePixels && pixels > int64_t(block.size() / 4))
        throw EImageError("Invalid data.");
    CheckBitmapSize(width, height);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(0);
    const size_t count = std::min<size_t>(block.size() / 4, size_t(pixels));
    auto* bits = reinterpret_cast<uint32_t*>(picture.bits());
    const qsizetype stride = picture.bytesPerLine() / 4;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = block.data() + i * 4;
        const uint32_t argb =
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        bits[qsizetype(i / size_t(width)) * stride + qsizetype(i % size_t(width))] = argb;
    }
    return picture;
}

TSkinButton::~TSkinButton() {
    // The press on this very button may be what replaces the skin.
    if (!Button) return;
    Button->OnMouseDown = nullptr;
    Button->hide();
    Button->deleteLater();
}

TWindowStyle::TWindowStyle(TWindowParts parts)
    : F(std::move(parts)),
      FBanners(
          std::make_unique<TShellBanners>(*F.Timers, F.ImageBack, F.pnlBanner, kMostSkinControls)) {
    FTBXSwitcher1.AddTarget(F.MenuBar);
    FTBXSwitcher1.AddTarget(F.Popup);
    F.ImageBack->OnMouseDown = [this](TMouseButton, QPoint position) {
        ImagebackMouseDown(position);
    };
    F.ImageBack->OnMouseMove = [this](QPoint globalPosition) {
        ImagebackMouseMove(globalPosition);
    };
    FMenuBarWatch = std::make_unique<TVisibilityWatch>(F.MenuBar, [this] { FitSkinnedWindow(); });
    FPositionAnchor = std::make_unique<TPositionAnchor>(F.Window);
}

TWindowStyle::~TWindowStyle() {
    ForgetProject();
    FImageButtons.clear();
    RemoveClockMenuItem();
}

void TWindowStyle::ForgetProject() noexcept {
    FBanners->Clear();
}

void TWindowStyle::SetFrameless() {
    QMainWindow* window = F.Window;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    // Changing the frame of a shown window hides it.
    if (visible) window->show();
}

void TWindowStyle::LeaveMaximised() {
    QMainWindow* window = F.Window;
    // The window was maximised before its first project, and its native window may still say
    // so while the widget no longer does (a geometry set afterwards clears only the widget's
    // state); the desktop would then keep treating the skin as maximised.
    window->setWindowState(Qt::WindowNoState);
    if (QWindow* native = window->windowHandle()) native->setWindowStates(Qt::WindowNoState);
}

void TWindowStyle::ApplyTheme(const TJigsawProject2& project) {
    // The desktop has no separate "XP styles" switch: the three looks carry all of it.
    const char* theme = nullptr;
    switch (project.WindowStyle) {
        case wsDefault:
            theme = "Default";
            break;
        case wsOfficeXP:
            theme = "OfficeXP";
            break;
        case wsStripes:
            theme = "Stripes";
            break;
        case wsSkinned:
            SetFrameless();
            F.SetMenuBarVisible(false);
            F.StatusBar->hide();
            return;
        default:
            return;
    }
    FTBXSwitcher1.SetTheme(theme);
    F.StatusBar->show();
    F.SetMenuBarVisible(true);
}

void TWindowStyle::ApplyWindowStyle(TJigsawProject2& project) {
    FWindowStyle = project.WindowStyle;
    if (FWindowStyle != wsSkinned) {
        FSkinSize = QSize();
        FSkinShape = QRegion();
        FRaisedForMenuBar = 0;
    }
    switch (project.WindowStyle) {
        case wsSkinned:
            ApplySkin(project, project.SkinIndex);
            break;
        case wsFullScreen:
            EnterFullScreen(project);
            break;
        default:
            FBanners->SetUpBanners(project, 0);
            OrdinaryLayout();
            break;
    }
}

void TWindowStyle::OrdinaryLayout() {
    F.ImageBack->SetFieldRect(std::nullopt);
    // The pieces are cut for the play area the player will see. A window that is not on the
    // screen yet has not laid out its children, so the area is worked out from the bars.
    QMainWindow* window = F.Window;
    QSize area = F.ImageBack->size();
    if (!window->isVisible()) {
        area = window->size();
        if (!F.MenuBar->isHidden()) area.rheight() -= F.MenuBar->sizeHint().height();
        if (!F.StatusBar->isHidden()) area.rheight() -= F.StatusBar->sizeHint().height();
        if (!F.pnlBanner->isHidden()) area.rheight() -= F.pnlBanner->height();
    }
    F.Image321->resize(area.expandedTo(QSize(1, 1)));
    F.Image321->SizeBitmapToControl();
}

void TWindowStyle::ApplySkin(TJigsawProject2& project, int32_t skinIndex) {
    DressInSkin(project, PrepareSkin(project, skinIndex));
}

TWindowStyle::TPreparedSkin TWindowStyle::PrepareSkin(const TJigsawProject2& project,
                                                      int32_t skinIndex) const {
    TPreparedSkin prepared;
    const TSkinRec* skin = SkinAt(project, skinIndex);
    if (skin == nullptr || skin->WindowStyle != wsSkinned) return prepared;
    // A play area no window could hold is damage, refused before the window changes.
    if (SkinFieldBreach(*skin)) throw EImageError("Invalid data.");
    FBanners->CheckBannerPlaces(project, skin->ID);
    if (!skin->Bitmap.empty()) {
        prepared.Picture = DecodeBmp(skin->Bitmap);
        const std::optional<TWindowRegion> region =
            CreateRegionFromBitmap(*prepared.Picture, kBlack);
        prepared.Shaped = region.has_value();
        if (region) prepared.Shape = RegionOf(*region);
    }
    prepared.Buttons = PrepareImageButtons(project, *skin);
    // Transparent displays show the picture they lie on: the skin's own, or the one the window
    // keeps when the skin has none.
    prepared.Clocks.Create(project, *skin,
                           prepared.Picture ? *prepared.Picture : F.ImageBack->Bitmap(),
                           kMostSkinControls, kSkinPixelBudget);
    prepared.Skin = skin;
    return prepared;
}

void TWindowStyle::DressInSkin(TJigsawProject2& project, TPreparedSkin prepared) {
    if (prepared.Skin == nullptr) return;
    const TSkinRec& skin = *prepared.Skin;
    FBanners->SetUpBanners(project, skin.ID);
    F.pnlBanner->hide();
    SetFrameless();
    F.SetMenuBarVisible(false);
    // The window's picture fills its whole client area; a status bar would cover its foot.
    F.StatusBar->hide();

    if (prepared.Picture) {
        QMainWindow* window = F.Window;
        LeaveMaximised();
        FShaped = prepared.Shaped;
        FSkinShape = std::move(prepared.Shape);
        const QSize size(prepared.Picture->Width(), prepared.Picture->Height());
        FSkinSize = size;
        F.ImageBack->Bitmap() = std::move(*prepared.Picture);
        F.ImageBack->resize(size);
        F.ImageBack->update();
        if (F.ImageBack->FieldFills()) F.Image321->resize(size);
        // A shaped window is placed by its picture, centred where the desktop would centre
        // it, and has the picture's fixed size (FitSkinnedWindow): the desktop cannot resize it.
        FRaisedForMenuBar = 0;
        if (QScreen* screen = ScreenOf(window)) {
            QRect frame(QPoint(0, 0), size);
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
        FitSkinnedWindow();
    }

    if (skin.FieldWidth > 0 && skin.FieldHeight > 0) {
        F.ImageBack->SetFieldRect(
            QRect(skin.FieldLeft, skin.FieldTop, skin.FieldWidth, skin.FieldHeight));
    }
    F.Image321->SizeBitmapToControl();

    FImageButtons.clear();
    CreateImageButtons(prepared.Buttons);
    FClockDisplays = std::move(prepared.Clocks);
}

void TWindowStyle::FitSkinnedWindow() {
    if (FSkinSize.isEmpty()) return;
    QMainWindow* window = F.Window;
    const int bar = F.MenuBar->isHidden() ? 0 : F.MenuBar->sizeHint().height();
    window->setFixedSize(FSkinSize.width(), FSkinSize.height() + bar);
    if (FShaped)
        window->setMask(bar == 0 ? FSkinShape
                                 : FSkinShape.translated(0, bar).united(
                                       QRect(0, 0, FSkinSize.width(), bar)));
    else
        window->clearMask();
    // The bar takes its room above the picture, as far as the screen leaves room there.
    int raise = bar;
    if (QScreen* screen = ScreenOf(window))
        raise = std::min(bar, std::max(0, window->y() + FRaisedForMenuBar -
                                              screen->availableGeometry().top()));
    if (raise != FRaisedForMenuBar) {
        window->move(window->x(), window->y() + FRaisedForMenuBar - raise);
        FRaisedForMenuBar = raise;
    }
}

std::vector<TWindowStyle::TPreparedButton> TWindowStyle::PrepareImageButtons(
    const TJigsawProject2& project, const TSkinRec& skin) {
    // Every button of the list once for each time the skin names it, in the list's order: a
    // count per identifier gives that without comparing every button with every name.
    std::unordered_map<uint32_t, size_t> named;
    for (uint32_t id : skin.ButtonIDs)
        if (static_cast<int32_t>(id) >= 0) ++named[id];
    if (SkinButtonsBreach(project, skin)) throw EImageError("Invalid data.");

    std::vector<TPreparedButton> buttons;
    for (const TSkinButtonRec& record : project.Buttons) {
        const auto it = named.find(record.ID);
        if (it == named.end()) continue;
        // The copies of one button share its pictures.
        buttons.push_back({&record, it->second,
                           ButtonPicture(record.Normal, record.Width, record.Height),
                           ButtonPicture(record.Hover, record.Width, record.Height),
                           ButtonPicture(record.Pressed, record.Width, record.Height)});
    }
    return buttons;
}

void TWindowStyle::CreateImageButtons(const std::vector<TPreparedButton>& buttons) {
    for (const TPreparedButton& prepared : buttons) {
        const TSkinButtonRec& record = *prepared.Record;
        for (size_t copy = 0; copy < prepared.Copies; ++copy) {
            auto button = std::make_unique<TSkinButton>();
            button->ID = record.ID;
            button->Command = record.Command;
            auto* control = new TImgBtn(F.ImageBack);
            control->setGeometry(record.Left, record.Top, std::max(0, record.Width),
                                 std::max(0, record.Height));
            control->SetPic(prepared.Normal);
            control->SetPicUp(prepared.Hover);
            control->SetPicDown(prepared.Pressed);
            if (record.SkinCommand()) {
                const uint32_t command = static_cast<uint32_t>(record.Command);
                control->OnMouseDown = [this, command](const QMouseEvent*) {
                    if (F.RunCommand) F.RunCommand(command);
                };
                control->setToolTip(CommandName(record.Command));
            }
            control->show();
            button->Button = control;
            FImageButtons.push_back(std::move(button));
        }
    }
}

void TWindowStyle::EnterFullScreen(TJigsawProject2& project) {
    QMainWindow* window = F.Window;
    F.StatusBar->hide();
    SetFrameless();
    if (QScreen* screen = ScreenOf(window)) {
        const QRect whole = screen->geometry();
        window->setWindowState(Qt::WindowFullScreen);
        window->setGeometry(whole);
    }
    F.ImageBack->SetFieldRect(std::nullopt);
    // The banner strip takes its room before the play area is measured.
    FBanners->SetUpBanners(project, 0);
    QSize area = window->size();
    if (!F.MenuBar->isHidden()) area.rheight() -= F.MenuBar->sizeHint().height();
    if (!F.pnlBanner->isHidden()) area.rheight() -= F.pnlBanner->height();
    if (window->isVisible() && F.ImageBack->isVisible() && window->layout() != nullptr) {
        window->layout()->activate();
        area = F.ImageBack->size();
    }
    F.ImageBack->resize(area);
    F.Image321->resize(area.expandedTo(QSize(1, 1)));
    F.Image321->SizeBitmapToControl();

    RemoveClockMenuItem();
    FClockMenuItem = new QAction(F.MenuBar);
    FClockMenuItem->setObjectName("ClockMenuItem");
    F.MenuBar->addAction(FClockMenuItem);
}

void TWindowStyle::RemoveClockMenuItem() {
    if (!FClockMenuItem) return;
    if (F.MenuBar != nullptr) F.MenuBar->removeAction(FClockMenuItem);
    delete FClockMenuItem.data();
}

void TWindowStyle::ShowClock(const QString& text) {
    if (!FClockDisplays.Empty()) {
        FClockDisplays.Draw(F.ImageBack->Bitmap(), text, "88:88:88");
        F.ImageBack->update();
    }
    if (FWindowStyle == wsFullScreen && FClockMenuItem) FClockMenuItem->setText(text);
}

void TWindowStyle::ShowClockAtStart() {
    const QString start = "00:00:00";
    FClockDisplays.Draw(F.ImageBack->Bitmap(), start, start);
    F.ImageBack->update();
}

void TWindowStyle::ImagebackMouseDown(QPoint position) {
    // Where the press lies on the window, frame included: the window then follows the cursor
    // without a jump in every style. On a shaped window, whose background is its client area
    // without a frame, that is the press position on the background itself.
    const QPoint origin = F.ImageBack->mapToGlobal(position) - F.Window->pos();
    FDragOriginX = origin.x();
    FDragOriginY = origin.y();
}

void TWindowStyle::ImagebackMouseMove(QPoint globalPosition) {
    F.Window->move(globalPosition.x() - FDragOriginX, globalPosition.y() - FDragOriginY);
}

std::optional<int32_t> TWindowStyle::SelectSkin(TJigsawProject2& project,
                                                IShellDialogs& dialogs) {
    const std::optional<int32_t> chosen = dialogs.SelectSkin(project, project.SkinIndex);
    if (!chosen || *chosen == project.SkinIndex) return std::nullopt;
    // A skin that cannot dress the window raises its error before the project or the window
    // has changed: the game goes on in the skin it had.
    TPreparedSkin prepared = PrepareSkin(project, *chosen);
    project.SkinIndex = *chosen;
    DressInSkin(project, std::move(prepared));
    return chosen;
}

}  // namespace jigsaw

#include "app/ShellBanners.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "app/QtText.h"
#include "graphics/ImageError.h"
#include "project/SkinRecords.h"

namespace jigsaw {

namespace {

// Owns a banner's control for the image manager. The control may be the very widget whose
// click is being handled when the banners are set up anew (a banner that chooses another
// skin), so it is deleted once that click has returned.
class TBannerImageHandle final : public IBannerImage {
  public:
    explicit TBannerImageHandle(TBannerImage* control) : FControl(control) {}
    ~TBannerImageHandle() override {
        if (!FControl) return;
        FControl->Script = nullptr;
        FControl->hide();
        FControl->deleteLater();
    }
    TBannerImageHandle(const TBannerImageHandle&) = delete;
    TBannerImageHandle& operator=(const TBannerImageHandle&) = delete;

    [[nodiscard]] TBannerImage* Control() const { return FControl.data(); }

  private:
    QPointer<TBannerImage> FControl;
};

// The banner's picture, or a null image when its bytes do not decode in its format. The
// pixels are kept only by the control that shows them.
QImage DecodeBanner(const TBanner& banner) {
    std::optional<TBitmap32> picture;
    try {
        picture = banner.DecodePicture();
    } catch (const Exception&) {
        return {};
    }
    if (!picture || picture->Empty()) return {};
    // GIF banners keep their transparent colour; the others are opaque.
    const QImage view(reinterpret_cast<const uchar*>(picture->Bits()), picture->Width(),
                      picture->Height(), picture->Width() * 4, QImage::Format_ARGB32);
    return view.copy();
}

}  // namespace

TBannerImage::TBannerImage() {
    setObjectName("BannerImage");
    setAlignment(Qt::AlignCenter);
}

void TBannerImage::mousePressEvent(QMouseEvent* event) {
    // A press on a banner is the banner's, not the start of a window drag.
    event->accept();
}

void TBannerImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (const TScriptItem* script = Script) script->Execute();
}

TShellBanners::TShellBanners(ITimerFactory& timers, QWidget* imageBack, QWidget* pnlBanner,
                             size_t mostPlaces)
    : FMostPlaces(mostPlaces),
      FImageBack(imageBack),
      FpnlBanner(pnlBanner),
      FBannerSwitchers(timers),
      FBannerImages([] { return std::make_unique<TBannerImageHandle>(new TBannerImage()); }) {
    if (FpnlBanner) FpnlBanner->installEventFilter(this);
}

TShellBanners::~TShellBanners() {
    Clear();
}

TBannerImage* TShellBanners::ControlOf(IBannerImage* image) {
    auto* handle = dynamic_cast<TBannerImageHandle*>(image);
    return handle != nullptr ? handle->Control() : nullptr;
}

void TShellBanners::Clear() noexcept {
    // Switchers first: they show in the controls and run over the container.
    FBannerSwitchers.Clear();
    FBannerImages.Clear();
    FBannerPanelContainer.reset();
}

void TShellBanners::AddBannerPlace(QWidget* parent, TBannerContainer& container) {
    IBannerImage& image = FBannerImages.Add();
    TBannerImage* control = ControlOf(&image);
    control->setParent(parent);
    control->show();
    TBannerSwitcher& switcher = FBannerSwitchers.Add();
    switcher.Image = &image;
    switcher.Banners = &container;
    switcher.OnSwitchBanner = [this](TBannerSwitcher& sender) { ShowBanner(sender); };
    switcher.Start();
}

void TShellBanners::CheckBannerPlaces(const TJigsawProject2& project, uint32_t skinID) const {
    if (project.WindowStyle != wsSkinned) return;
    size_t places = 0;
    for (int i = 0; i < project.BannerContainers.Count(); ++i) {
        const TBannerContainer* container = project.BannerContainers.Items(i);
        if (container != nullptr && container->SkinID == skinID) ++places;
    }
    // Each place is a control and a timer of its own: far more than a skin could show is
    // damage, not a design.
    if (places > FMostPlaces) throw EImageError("Invalid data.");
}

void TShellBanners::SetUpBanners(TJigsawProject2& project, uint32_t skinID) {
    FOnSkin = project.WindowStyle == wsSkinned;
    if (project.BannerContainers.Count() > 0 && FOnSkin) {
        CheckBannerPlaces(project, skinID);
        Clear();
        if (FpnlBanner) FpnlBanner->hide();
        for (int i = 0; i < project.BannerContainers.Count(); ++i) {
            TBannerContainer* container = project.BannerContainers.Items(i);
            if (container == nullptr || container->SkinID != skinID) continue;
            AddBannerPlace(FImageBack, *container);
        }
        return;
    }
    if (project.Banners.Count() > 0) {
        if (FpnlBanner) FpnlBanner->show();
        Clear();
        FBannerPanelContainer = std::make_unique<TBannerContainer>();
        for (int i = 0; i < project.Banners.Count(); ++i)
            FBannerPanelContainer->AddBanner(project.Banners.Items(i));
        AddBannerPlace(FpnlBanner, *FBannerPanelContainer);
        return;
    }
    if (FpnlBanner) FpnlBanner->hide();
    Clear();
}

void TShellBanners::ShowBanner(TBannerSwitcher& switcher) {
    TBannerImage* control = ControlOf(switcher.Image);
    if (control == nullptr || switcher.Banners == nullptr) return;
    TBanner* banner = switcher.Banners->Items(switcher.BannerIndex());
    if (banner == nullptr) return;
    const QImage picture = DecodeBanner(*banner);
    if (picture.isNull()) return;
    control->setPixmap(QPixmap::fromImage(picture));
    control->resize(picture.size());

    if (FOnSkin) {
        control->move(switcher.Banners->Left, switcher.Banners->Top);
    } else if (FpnlBanner) {
        FpnlBanner->setFixedHeight(switcher.Banners->Height() + 4);
        CentreInStrip(control);
    }

    banner->Script().ActualSender = control;
    control->Script = &banner->Script();
    control->setToolTip(
        banner->URL.empty()
            ? QString()
            : QCoreApplication::translate("Player", "Visit %1").arg(FromProjectText(banner->URL)));
    if (banner->Script().ID != 0)
        control->setCursor(Qt::PointingHandCursor);
    else
        control->unsetCursor();
}

void TShellBanners::CentreInStrip(QWidget* control) const {
    control->move((FpnlBanner->width() - control->width()) / 2,
                  (FpnlBanner->height() - control->height()) / 2);
}

bool TShellBanners::eventFilter(QObject* watched, QEvent* event) {
    // The strip is as wide as the window; its banner stays in the middle when the window is
    // laid out or resized.
    if (watched == FpnlBanner && event->type() == QEvent::Resize && !FOnSkin) {
        for (int i = 0; i < FBannerImages.Count(); ++i)
            if (TBannerImage* control = ControlOf(FBannerImages.Items(i))) CentreInStrip(control);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace jigsaw

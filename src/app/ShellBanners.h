#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "banners/BannerSwitcher.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

// The picture control a banner is shown in: the picture at its own size, the banner's hint and
// cursor, and a click that runs the banner's script.
class TBannerImage : public QLabel {
  public:
    TBannerImage();

    // The script a click runs; it belongs to the project, and is cleared before the project
    // goes. Nothing runs without one.
    const TScriptItem* Script = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The banners of the window: one switcher per container to be shown, each with its own
// picture control, either in the strip above the play area or at the containers' places on
// the skin.
class TShellBanners : public QObject {
  public:
    // `imageBack` holds the banners of a skin, `pnlBanner` is the strip; neither is owned. A skin
    // with more than `mostPlaces` banner places raises EImageError "Invalid data.".
    TShellBanners(ITimerFactory& timers, QWidget* imageBack, QWidget* pnlBanner, size_t mostPlaces);
    ~TShellBanners() override;

    // Sets the banners up anew for the project's window style: on a skinned window the
    // containers of the skin `skinID` at their places, otherwise every banner of the project in
    // the strip, which is hidden when there is none.
    void SetUpBanners(TJigsawProject2& project, uint32_t skinID);
    // Raises EImageError "Invalid data." where SetUpBanners would for the skin `skinID` of a
    // skinned project (far more banner places than a window could show), changing nothing.
    void CheckBannerPlaces(const TJigsawProject2& project, uint32_t skinID) const;
    // Shows the banner at the switcher's index in its control (the switchers' handler). A
    // picture that does not decode is passed over without a word: the control goes on showing
    // the banner it showed, with its hint and its click.
    void ShowBanner(TBannerSwitcher& switcher);
    // Stops and frees every switcher, control and the strip's container; done before the
    // project they refer to goes.
    void Clear() noexcept;

    [[nodiscard]] TBannerSwitcherManager& Switchers() noexcept { return FBannerSwitchers; }
    [[nodiscard]] TBannerImageManager& Images() noexcept { return FBannerImages; }
    [[nodiscard]] const TBannerContainer* PanelContainer() const noexcept {
        return FBannerPanelContainer.get();
    }
    [[nodiscard]] static TBannerImage* ControlOf(IBannerImage* image);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A new control, child of `parent`, and a switcher that shows `container` in it.
    void AddBannerPlace(QWidget* parent, TBannerContainer& container);
    void CentreInStrip(QWidget* control) const;

    size_t FMostPlaces;
    QPointer<QWidget> FImageBack;
    QPointer<QWidget> FpnlBanner;
    bool FOnSkin = false;
    TBannerSwitcherManager FBannerSwitchers;
    TBannerImageManager FBannerImages;
    std::unique_ptr<TBannerContainer> FBannerPanelContainer;
};

}  // namespace jigsaw

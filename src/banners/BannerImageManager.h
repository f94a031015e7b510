#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace jigsaw {

// A picture control that banners are shown in. The toolkit's control lies behind it; this layer
// only owns it and hands it to the switcher that shows banners in it.
class IBannerImage {
  public:
    virtual ~IBannerImage() = default;
};

// Makes a new picture control; the caller of Add gives it its parent and its sizing options.
using TBannerImageFactory = std::function<std::unique_ptr<IBannerImage>()>;

// The picture controls of the banners on show, owned.
class TBannerImageManager {
  public:
    explicit TBannerImageManager(TBannerImageFactory factory) : FFactory(std::move(factory)) {}
    TBannerImageManager(const TBannerImageManager&) = delete;
    TBannerImageManager& operator=(const TBannerImageManager&) = delete;

    // A new control made by the factory, appended to the list.
    IBannerImage& Add();
    // The control at `index`, or nullptr outside 0 .. Count() - 1.
    [[nodiscard]] IBannerImage* Items(int index) const noexcept;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Frees every control.
    void Clear() noexcept { FItems.clear(); }

  private:
    TBannerImageFactory FFactory;
    std::vector<std::unique_ptr<IBannerImage>> FItems;
};

}  // namespace jigsaw

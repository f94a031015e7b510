#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "project/Banner.h"

namespace jigsaw {

// All banners of a project, owned.
class TBanners {
  public:
    TBanners() = default;
    TBanners(const TBanners&) = delete;
    TBanners& operator=(const TBanners&) = delete;

    // A new banner with an identifier no other banner carries (0 is allowed).
    TBanner& Add();
    // A new banner carrying `id` as given: a caller that draws identifiers itself (a load, which
    // keeps the identifiers read so far in a set) makes sure it is unused.
    TBanner& Add(uint32_t id);
    // Takes over a banner made elsewhere (one read whole before it joins the list).
    TBanner& Add(std::unique_ptr<TBanner> banner);
    // The banner at `index`, or nullptr outside 0 .. Count() - 1.
    [[nodiscard]] TBanner* Items(int index) const noexcept;
    [[nodiscard]] TBanner* FindByID(uint32_t id) const noexcept;
    void Clear() noexcept { FItems.clear(); }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Copies of the source's banners, identifiers kept.
    void Assign(const TBanners& source);

  private:
    std::vector<std::unique_ptr<TBanner>> FItems;
};

}  // namespace jigsaw

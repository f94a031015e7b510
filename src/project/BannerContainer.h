#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "project/Banners.h"

namespace jigsaw {

// Finds the banner a container names by identifier, or answers nullptr.
using TBannerLookup = std::function<TBanner*(uint32_t id)>;

// A group of banners shown at one place of one skin. The list refers to banners owned by
// Banners; only the copies that Assign makes are owned by the container itself.
//
// Section form (psBannerContainer; the length is the exact payload size, 24 + name + 4 x count):
// u32 ID, counted string Name, u32 SkinID, counted list of banner identifiers, i32 Left, Top.
class TBannerContainer {
  public:
    TBannerContainer() = default;
    TBannerContainer(const TBannerContainer&) = delete;
    TBannerContainer& operator=(const TBannerContainer&) = delete;

    int32_t Left = 0;
    int32_t Top = 0;
    uint32_t ID = 0;
    uint32_t SkinID = 0;
    std::string Name;
    // Where banner identifiers are resolved; not owned.
    TBanners* Banners = nullptr;

    void AddBanner(TBanner* banner) { FItems.push_back(banner); }
    [[nodiscard]] TBanner* Items(int index) const noexcept;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Empties the list; the project's banners it referred to stay.
    void Clear() noexcept;

    // The largest width and height among the banners; 0 for an empty container.
    [[nodiscard]] int32_t Width() const noexcept;
    [[nodiscard]] int32_t Height() const noexcept;

    // Reads the fields after the section's length. Identifiers that match no banner read so far
    // are left out.
    void LoadFromStream(TMemoryStream& stream);
    // The same with the banners found by `find` (the first banner of each identifier, as
    // Banners->FindByID answers, but without scanning every banner for every identifier).
    void LoadFromStream(TMemoryStream& stream, const TBannerLookup& find);
    void WriteSection(TMemoryStream& stream) const;

    // Copies the fields and gives the container its own copies of the source's banners;
    // Banners is not copied.
    void Assign(const TBannerContainer& source);

  private:
    std::vector<TBanner*> FItems;
    std::vector<std::unique_ptr<TBanner>> FOwnedCopies;
};

// All banner containers of a project, owned.
class TBannerContainerManager {
  public:
    TBannerContainerManager() = default;
    TBannerContainerManager(const TBannerContainerManager&) = delete;
    TBannerContainerManager& operator=(const TBannerContainerManager&) = delete;

    // The project's banners, handed to every container made here; not owned.
    TBanners* Banners = nullptr;

    // A new container with an identifier no other container carries (0 is allowed).
    TBannerContainer& Add();
    // A new container carrying `id` as given, which the caller has made sure is unused.
    TBannerContainer& Add(uint32_t id);
    // Takes over a container made elsewhere and hands it the manager's Banners.
    TBannerContainer& Add(std::unique_ptr<TBannerContainer> container);
    [[nodiscard]] TBannerContainer* Items(int index) const noexcept;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    void Clear() noexcept { FItems.clear(); }
    void Assign(const TBannerContainerManager& source);

  private:
    std::vector<std::unique_ptr<TBannerContainer>> FItems;
};

}  // namespace jigsaw

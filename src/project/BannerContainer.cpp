/*
 * Groups banners by pointer and saves them as identifiers, which loading turns back into pointers
 * through a lookup. A loaded container refers to banners owned elsewhere, so these must outlive
 * it, whereas an assigned one points at copies it owns. The manager owns the containers and gives
 * each its own Banners, which has to be set before containers are added and loaded.
 */
#include "project/BannerContainer.h"

#include <algorithm>

#include "base/Identifiers.h"
#include "project/ProjectSections.h"

namespace jigsaw {

TBanner* TBannerContainer::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)];
}

void TBannerContainer::Clear() noexcept {
    FItems.clear();
    // Copies made by an earlier Assign are reachable only through the list.
    FOwnedCopies.clear();
}

int32_t TBannerContainer::Width() const noexcept {
    int32_t width = 0;
    for (const TBanner* banner : FItems) width = std::max(width, banner->Width());
    return width;
}

int32_t TBannerContainer::Height() const noexcept {
    int32_t height = 0;
    for (const TBanner* banner : FItems) height = std::max(height, banner->Height());
    return height;
}

void TBannerContainer::LoadFromStream(TMemoryStream& stream) {
    LoadFromStream(stream,
                   [this](uint32_t id) { return Banners ? Banners->FindByID(id) : nullptr; });
}

void TBannerContainer::LoadFromStream(TMemoryStream& stream, const TBannerLookup& find) {
    ID = stream.ReadU32();
    Name = stream.ReadString();
    SkinID = stream.ReadU32();
    uint32_t count = stream.ReadU32();
    // The whole identifier list is taken at once, so Left and Top are read from the right place
    // even when some identifiers find no banner. Widening count before the multiplication keeps a
    // large count from wrapping in 32 bits.
    TMemoryStream ids(stream.ReadBytes(size_t{count} * 4));
    for (uint32_t i = 0; i < count; ++i) {
        // Found banners are appended, so a container that already holds some keeps them.
        if (TBanner* banner = find(ids.ReadU32())) AddBanner(banner);
    }
    Left = stream.ReadI32();
    Top = stream.ReadI32();
}

void TBannerContainer::WriteSection(TMemoryStream& stream) const {
    // The 24 is six 4-byte values: ID, name count, SkinID, banner count, Left and Top. A 6-byte
    // name and 3 banners give 24 + 6 + 12 = 42.
    stream.WriteSectionHeader(psBannerContainer,
                              SectionLength(24 + Name.size() + 4 * FItems.size()));
    stream.WriteU32(ID);
    stream.WriteString(Name);
    stream.WriteU32(SkinID);
    stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const TBanner* banner : FItems) stream.WriteU32(banner->ID);
    stream.WriteI32(Left);
    stream.WriteI32(Top);
}

void TBannerContainer::Assign(const TBannerContainer& source) {
    if (&source == this) return;
    Left = source.Left;
    Top = source.Top;
    ID = source.ID;
    SkinID = source.SkinID;
    Name = source.Name;
    // The source's list may refer to copies this container owns; build the new ones first.
    std::vector<std::unique_ptr<TBanner>> copies;
    for (const TBanner* banner : source.FItems) {
        auto copy = std::make_unique<TBanner>();
        // Copying decodes the picture again and may raise; the old list is still in place then.
        // The copy keeps the banner's ID, so a saved copy names the same banner.
        copy->Assign(*banner);
        copies.push_back(std::move(copy));
    }
    Clear();
    for (auto& copy : copies) {
        // The pointer is taken before the move empties copy; the banner itself stays at its
        // address.
        FItems.push_back(copy.get());
        FOwnedCopies.push_back(std::move(copy));
    }
}

TBannerContainer& TBannerContainerManager::Add() {
    return Add(NewIdentifier(
        [this](uint32_t id) {
            return std::any_of(FItems.begin(), FItems.end(),
                               [id](const auto& c) { return c->ID == id; });
        },
        TIdentifierRule::CollisionOnly));
}

TBannerContainer& TBannerContainerManager::Add(uint32_t id) {
    auto container = std::make_unique<TBannerContainer>();
    container->ID = id;
    return Add(std::move(container));
}

TBannerContainer& TBannerContainerManager::Add(std::unique_ptr<TBannerContainer> container) {
    // Replaces whatever Banners the container brought along.
    container->Banners = Banners;
    FItems.push_back(std::move(container));
    return *FItems.back();
}

TBannerContainer* TBannerContainerManager::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

void TBannerContainerManager::Assign(const TBannerContainerManager& source) {
    if (&source == this) return;
    Clear();
    // The identifier Add draws is only temporary, since the container's Assign overwrites it with
    // the source's.
    for (const auto& container : source.FItems) Add().Assign(*container);
}

}  // namespace jigsaw

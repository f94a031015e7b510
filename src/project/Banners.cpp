/*
 * Keeps a project's banners in the order they were added, each in its own heap allocation, so
 * references and pointers handed out stay valid while the list grows, until it is cleared or
 * destroyed.
 */
#include "project/Banners.h"

#include "base/Identifiers.h"

namespace jigsaw {

TBanner& TBanners::Add() {
    return Add(NewIdentifier([this](uint32_t id) { return FindByID(id) != nullptr; },
                             TIdentifierRule::CollisionOnly));
}

TBanner& TBanners::Add(uint32_t id) {
    auto banner = std::make_unique<TBanner>();
    banner->ID = id;
    return Add(std::move(banner));
}

TBanner& TBanners::Add(std::unique_ptr<TBanner> banner) {
    // `banner` must not be null, since the return dereferences it.
    FItems.push_back(std::move(banner));
    return *FItems.back();
}

TBanner* TBanners::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

TBanner* TBanners::FindByID(uint32_t id) const noexcept {
    for (const auto& banner : FItems)
        if (banner->ID == id) return banner.get();
    return nullptr;
}

void TBanners::Assign(const TBanners& source) {
    if (&source == this) return;
    Clear();
    // The identifier Add() draws is provisional: copying brings the source's.
    for (const auto& banner : source.FItems) Add().Assign(*banner);
}

}  // namespace jigsaw

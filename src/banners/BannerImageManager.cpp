/*
 * Keeps each picture control in its own allocation, so references from Add survive later growth of
 * the list.
 */
#include "banners/BannerImageManager.h"

namespace jigsaw {

IBannerImage& TBannerImageManager::Add() {
    FItems.push_back(FFactory());
    return *FItems.back();
}

IBannerImage* TBannerImageManager::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

}  // namespace jigsaw

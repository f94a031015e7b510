/*
 * Keeps a list of sound channels that share one parent and one mixer. Add gives both to a new
 * channel and the setters pass a change on to the existing ones, so channels may be added before
 * or after either is set.
 */
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw {

TVxMediaPlayerCollection::~TVxMediaPlayerCollection() {
    Clear();
}

TVxMediaPlayer& TVxMediaPlayerCollection::Add() {
    auto channel = std::make_unique<TVxMediaPlayer>();
    channel->SetParent(FParent);
    channel->SetWaveMix(FWaveMix);
    // Channels live on the heap, so references to them survive the vector's growth.
    FItems.push_back(std::move(channel));
    return *FItems.back();
}

TVxMediaPlayer* TVxMediaPlayerCollection::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

void TVxMediaPlayerCollection::Clear() {
    FItems.clear();
}

void TVxMediaPlayerCollection::SetParent(TSoundHost* parent) {
    FParent = parent;
    for (auto& channel : FItems) channel->SetParent(parent);
}

void TVxMediaPlayerCollection::SetWaveMix(TWaveMix* waveMix) {
    FWaveMix = waveMix;
    for (auto& channel : FItems) channel->SetWaveMix(waveMix);
}

}  // namespace jigsaw

#pragma once

#include <memory>
#include <vector>

#include "sound/VxMediaPlayer.h"

namespace jigsaw {

// The main window's sound channels, one per sound of the project in list order, so that a
// sound's position in the project's list is its channel's index. The collection owns its
// channels; the parent and the mixer it hands to every channel are the caller's.
class TVxMediaPlayerCollection {
  public:
    TVxMediaPlayerCollection() = default;
    ~TVxMediaPlayerCollection();
    TVxMediaPlayerCollection(const TVxMediaPlayerCollection&) = delete;
    TVxMediaPlayerCollection& operator=(const TVxMediaPlayerCollection&) = delete;

    // Appends a new channel with the collection's parent and mixer.
    TVxMediaPlayer& Add();
    // The channel at `index`, or none outside 0 to Count() - 1.
    [[nodiscard]] TVxMediaPlayer* Items(int index) const noexcept;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Frees every channel: their players stop and their temporary files go.
    void Clear();

    [[nodiscard]] TSoundHost* Parent() const noexcept { return FParent; }
    void SetParent(TSoundHost* parent);
    [[nodiscard]] TWaveMix* WaveMix() const noexcept { return FWaveMix; }
    void SetWaveMix(TWaveMix* waveMix);

  private:
    std::vector<std::unique_ptr<TVxMediaPlayer>> FItems;
    TSoundHost* FParent = nullptr;
    TWaveMix* FWaveMix = nullptr;
};

}  // namespace jigsaw

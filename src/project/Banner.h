#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "graphics/Bitmap32.h"
#include "project/ScriptItem.h"

namespace jigsaw {

// The picture formats of banner images.
enum TTypeData : uint8_t { tdJPG = 0, tdBMP = 1, tdGIF = 2 };

// While one of these lives on a thread, the banner pictures decoded there may take together at
// most `pixels`; one more raises "Invalid data.". Loading a project installs one, so that a small
// file of many identical banners each claiming a huge picture cannot stall the load for minutes.
inline constexpr long long kBannerPixelBudget = 64LL * 1024 * 1024;
class TBannerDecodeBudget {
  public:
    explicit TBannerDecodeBudget(long long pixels) noexcept;
    ~TBannerDecodeBudget();
    TBannerDecodeBudget(const TBannerDecodeBudget&) = delete;
    TBannerDecodeBudget& operator=(const TBannerDecodeBudget&) = delete;

    // Takes `pixels` from the innermost budget of this thread, if any.
    static void Charge(long long pixels);

  private:
    long long FRemaining;
    TBannerDecodeBudget* FOuter;
};

// A small advertising picture with a web address and the script its click runs.
//
// Section form (psBanner): the length is 25 + name + picture bytes, while the payload is longer
// by 8 + the address bytes: u32 ID, counted string Name, counted string URL, i32 Left, Top,
// EventID, Interval, u8 TypeData, counted block Data. No skip count; the script is not stored
// but rebuilt from EventID and URL.
class TBanner {
  public:
    TBanner() = default;
    TBanner(const TBanner&) = delete;
    TBanner& operator=(const TBanner&) = delete;

    uint32_t ID = 0;
    std::vector<uint8_t> Data;  // the picture file
    int32_t Left = 0;           // stored and copied; placement uses the container's
    int32_t Top = 0;
    int32_t Interval = 0;  // milliseconds shown before the next banner
    // Kept as stored: a value outside the three formats is carried along and never decoded.
    uint8_t TypeData = tdJPG;
    std::string Name;
    std::string URL;

    [[nodiscard]] int32_t EventID() const noexcept { return FEventID; }
    // Sets the command number and rebuilds the script from it: command 11 carries the URL as
    // its one text parameter, every other command none. Changing URL later changes nothing
    // until EventID is set again.
    void SetEventID(int32_t value);

    [[nodiscard]] int32_t Width() const noexcept { return FWidth; }
    [[nodiscard]] int32_t Height() const noexcept { return FHeight; }
    // Decodes Data by TypeData and takes the picture's size; raises the decoder's error when it
    // does not decode; an unknown TypeData leaves the size as it was.
    void UpdateSize();
    // The picture Data holds, decoded by TypeData; nothing for an unknown TypeData, the
    // decoder's error when it does not decode.
    [[nodiscard]] std::optional<TBitmap32> DecodePicture() const;

    [[nodiscard]] TScriptItem& Script() noexcept { return FScript; }
    [[nodiscard]] const TScriptItem& Script() const noexcept { return FScript; }

    // Reads the fields after the section's length, then UpdateSize.
    void LoadFromStream(TMemoryStream& stream);
    // Writes the whole section, tag and length included.
    void WriteSection(TMemoryStream& stream) const;

    // Copies every stored field and the script, then UpdateSize.
    void Assign(const TBanner& source);

  private:
    int32_t FEventID = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    TScriptItem FScript;
};

}  // namespace jigsaw

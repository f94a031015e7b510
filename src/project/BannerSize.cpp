/*
 * Decodes banner pictures and limits how many pixels one thread may spend on measuring them.
 * Budgets form a chain through FOuter with the innermost in tlBudget, so they must end in the
 * reverse order of their creation, as local objects do.
 */
#include "graphics/Bmp.h"
#include "graphics/Gif.h"
#include "graphics/Jpeg.h"
#include "project/Banner.h"
#include "project/ExecDataError.h"

namespace jigsaw {
namespace {

thread_local TBannerDecodeBudget* tlBudget = nullptr;

}  // namespace

TBannerDecodeBudget::TBannerDecodeBudget(long long pixels) noexcept
    : FRemaining(pixels), FOuter(tlBudget) {
    tlBudget = this;
}

TBannerDecodeBudget::~TBannerDecodeBudget() {
    tlBudget = FOuter;
}

void TBannerDecodeBudget::Charge(long long pixels) {
    if (tlBudget == nullptr) return;
    // Only the innermost budget pays. Using it up exactly is allowed: 8192 x 8192 pixels fit
    // kBannerPixelBudget, and one pixel more raises.
    tlBudget->FRemaining -= pixels;
    if (tlBudget->FRemaining < 0) throw EExecDataError("Invalid data.");
}

std::optional<TBitmap32> TBanner::DecodePicture() const {
    switch (TypeData) {
        case tdJPG:
            return DecodeJpeg(Data);
        case tdBMP:
            return DecodeBmp(Data);
        case tdGIF:
            return DecodeGif(Data);
        default:
            return std::nullopt;
    }
}

void TBanner::UpdateSize() {
    TSize claimed;
    switch (TypeData) {
        case tdJPG:
            claimed = ReadJpegSize(Data);
            break;
        case tdBMP:
            claimed = ReadBmpSize(Data);
            break;
        case tdGIF:
            claimed = ReadGifSize(Data);
            break;
        default:
            return;
    }
    // The budget takes the size the headers claim before any pixel is allocated; the picture is
    // still decoded, since a banner that does not decode is damaged data.
    TBannerDecodeBudget::Charge(static_cast<long long>(claimed.Width) * claimed.Height);
    const std::optional<TBitmap32> decoded = DecodePicture();
    // An unknown TypeData has returned above, so decoded holds a picture here. The size comes from
    // that picture, not from the claimed one.
    const TBitmap32& picture = *decoded;
    FWidth = picture.Width();
    FHeight = picture.Height();
}

}  // namespace jigsaw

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
    tlBudget->FRemaining -= pixels;
    if (tlBudget->FRemaining < 0) throw EExecDataError("Invalid data.");
}

void TBanner::UpdateSize() {
    TBitmap32 picture;
    switch (TypeData) {
        case tdJPG:
            picture = DecodeJpeg(Data);
            break;
        case tdBMP:
            picture = DecodeBmp(Data);
            break;
        case tdGIF:
            picture = DecodeGif(Data);
            break;
        default:
            return;
    }
    TBannerDecodeBudget::Charge(static_cast<long long>(picture.Width()) * picture.Height());
    FWidth = picture.Width();
    FHeight = picture.Height();
}

}  // namespace jigsaw

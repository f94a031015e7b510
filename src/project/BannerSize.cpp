#include "graphics/Bmp.h"
#include "graphics/Gif.h"
#include "graphics/Jpeg.h"
#include "project/Banner.h"

namespace jigsaw {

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
    FWidth = picture.Width();
    FHeight = picture.Height();
}

}  // namespace jigsaw

// Banner and banner-container records as a load reads them, under a load's picture budget:
// each record starts with one byte, 0 for a banner and anything else for a container (whose
// banners are looked up among those read before), then the u32 length and the record.
// Afterwards the containers are measured and everything is copied, as the shell does.

#include "FuzzSupport.h"
#include "project/BannerContainer.h"
#include "project/Banners.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    TBanners banners;
    TBannerContainerManager containers;
    containers.Banners = &banners;
    fuzz::Guarded([&] {
        TBannerDecodeBudget budget(kBannerPixelBudget);
        TMemoryStream in(data, size);
        while (in.Remaining() > 0) {
            const uint8_t kind = in.ReadU8();
            (void)in.ReadU32();
            if (kind == 0)
                banners.Add().LoadFromStream(in);
            else
                containers.Add().LoadFromStream(in);
        }
    });
    fuzz::Guarded([&] {
        TBannerDecodeBudget budget(kBannerPixelBudget);
        for (int i = 0; i < containers.Count(); ++i) {
            const TBannerContainer* container = containers.Items(i);
            fuzz::Require(container->Width() >= 0 && container->Height() >= 0);
            TBannerContainer copy;
            copy.Assign(*container);
            fuzz::Require(copy.Count() == container->Count());
        }
        TBanners copies;
        copies.Assign(banners);
        fuzz::Require(copies.Count() == banners.Count());
    });
    return 0;
}

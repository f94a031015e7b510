// The inflated body of a project (the magic 03 50 5A 5A, sections, psEnd): the input is
// deflated first, so that mutations reach the sections instead of breaking the zlib stream.

#include "FuzzSupport.h"
#include "base/ZLib.h"
#include "project/JigsawProject2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    TMemoryStream stream(CompressBuf(data, size, TCompressionLevel::clFastest));
    fuzz::Guarded([&] {
        TJigsawProject2 project;
        project.LoadFromStream(stream);
        // What the player reads first of a loaded project, and what its counts promise.
        fuzz::Require(project.PuzzlePictureCount() <= int(project.Pictures.size()));
        for (int i = 0; i < project.BannerContainers.Count(); ++i) {
            const TBannerContainer* container = project.BannerContainers.Items(i);
            for (int k = 0; k < container->Count(); ++k) (void)container->Items(k)->Width();
        }
    });
    return 0;
}

// The hall-of-fame file: the read, the top-ten rules on what was read, and a write that reads
// back to the same tables.

#include "persist/HighScore.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        TMemoryStream source(data, size);
        THighScore scores;
        scores.LoadFromStream(source);
        int32_t place = 0;
        (void)scores.IsEasyTopTen(100, place);
        fuzz::Require(place >= -1 && place < 10);
        scores.AddScore({"fuzz", 50, hsNormal});
        TMemoryStream written;
        scores.SaveToStream(written);
        written.Seek(0);
        THighScore again;
        again.LoadFromStream(written);
        for (uint8_t table : {hsEasy, hsNormal, hsHard})
            for (int32_t i = 0; i < 12; ++i)
                fuzz::Require(again.GetScore(table, i) == scores.GetScore(table, i));
    });
    return 0;
}

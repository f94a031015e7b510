// The script streams: parameters, script items, actions and action groups. The first byte
// picks the kind; what was read must write and read back.

#include "FuzzSupport.h"
#include "project/ActionGroup.h"
#include "project/ActionItem.h"
#include "project/ScriptItem.h"
#include "project/ScriptParameter.h"

namespace {

template <typename TObject>
void ReadWriteRead(jigsaw::TMemoryStream& in) {
    TObject first;
    first.LoadFromStream(in);
    jigsaw::TMemoryStream written;
    first.SaveToStream(written);
    written.Seek(0);
    TObject second;
    second.LoadFromStream(written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    if (size == 0) return 0;
    fuzz::Guarded([&] {
        TMemoryStream in(data + 1, size - 1);
        switch (data[0] % 4) {
            case 0:
                ReadWriteRead<TScriptParameter>(in);
                break;
            case 1:
                ReadWriteRead<TScriptItem>(in);
                break;
            case 2:
                ReadWriteRead<TActionItem>(in);
                break;
            default:
                ReadWriteRead<TActionGroup>(in);
                break;
        }
    });
    return 0;
}

#include <new>

#include "project/ExecDataError.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

namespace {

constexpr const char* kUnableToCopy = "Unable to copy data to clipboard";

}  // namespace

void TJigsawProject2::AssignTo(IClipboard& clipboard) const {
    TMemoryStream stream;
    SaveToStream(stream);
    bool taken = false;
    try {
        taken = clipboard.SetData(kProjectClipboardFormat, stream.TakeBytes());
    } catch (const std::bad_alloc&) {
        taken = false;
    }
    if (!taken) throw EExecDataError(kUnableToCopy);
}

void TJigsawProject2::Assign(const IClipboard& clipboard) {
    if (!clipboard.HasFormat(kProjectClipboardFormat)) return;
    std::optional<std::vector<uint8_t>> bytes = clipboard.Data(kProjectClipboardFormat);
    if (!bytes) return;
    // The clipboard holds what some other program put there: it is read into a project of its
    // own first, so that a damaged one raises its error without emptying this project. The
    // block may run on past the project stream; the reader ignores what follows the body.
    TMemoryStream stream(std::move(*bytes));
    {
        TJigsawProject2 check;
        check.LoadFromStream(stream);
    }
    stream.Seek(0);
    LoadFromStream(stream);
}

}  // namespace jigsaw

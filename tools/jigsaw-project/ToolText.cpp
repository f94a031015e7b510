#include "ToolText.h"

namespace jigsaw::tool {
namespace {

TTextTranslator& Installed() {
    static TTextTranslator translator = nullptr;
    return translator;
}

}  // namespace

void SetTextTranslator(TTextTranslator translator) {
    Installed() = translator;
}

std::string Translated(std::string_view english) {
    const TTextTranslator translator = Installed();
    return translator ? translator(english) : std::string(english);
}

TJson NotesJson(const std::vector<std::string>& notes) {
    TJson array = TJson::Array();
    for (const std::string& note : notes) array.Push(Translated(note));
    return array;
}

}  // namespace jigsaw::tool

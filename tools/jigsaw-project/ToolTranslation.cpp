#include "ToolTranslation.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>
#include <vector>

#include "ToolMessageForms.h"
#include "base/MessageForms.h"

namespace jigsaw::tool {
namespace {

constexpr const char* kContext = "Tool";

std::unique_ptr<QTranslator>& Translator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The translation of one text or form, or nullopt where the translation has none.
std::optional<std::string> Lookup(const char* english) {
    const QString translated = Translator()->translate(kContext, english);
    if (translated.isEmpty()) return std::nullopt;
    return translated.toStdString();
}

// A hole of `form` between quotation marks holds a text of the project's or the user's own.
std::vector<bool> QuotedHoles(std::string_view form) {
    std::vector<bool> quoted;
    for (size_t i = 0; i + 1 < form.size(); ++i) {
        if (form[i] != '%' || form[i + 1] < '1' || form[i + 1] > '9') continue;
        quoted.push_back(i > 0 && form[i - 1] == '"' && i + 2 < form.size() && form[i + 2] == '"');
        ++i;
    }
    return quoted;
}

}  // namespace

QStringList ToolTranslationFolders() {
    // The program's own path: the tool makes no QCoreApplication that would know it.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString folder = QFileInfo(program).absolutePath();
    return {folder + "/translations", QDir::cleanPath(folder + "/../share/jigsaw/translations")};
}

bool LoadToolTranslation(const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(QLocale::system(), "jigsaw-project", "_", folder)) {
            Translator() = std::move(translator);
            return true;
        }
    }
    return false;
}

std::string TranslateToolText(std::string_view english) {
    if (!Translator()) return std::string(english);
    const std::string text(english);
    if (auto whole = Lookup(text.c_str())) return *whole;
    for (const char* form : ToolMessageForms()) {
        std::optional<std::vector<std::string>> parts = MatchMessageForm(text, form);
        if (!parts) continue;
        // A part is always shorter than the text, so this ends.
        const std::vector<bool> quoted = QuotedHoles(form);
        for (size_t i = 0; i < parts->size(); ++i)
            if (!quoted[i]) (*parts)[i] = TranslateToolText((*parts)[i]);
        return FillMessageForm(Lookup(form).value_or(form), *parts);
    }
    return text;
}

}  // namespace jigsaw::tool

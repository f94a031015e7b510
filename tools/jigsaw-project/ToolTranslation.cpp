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
    for (const TToolMessageForm& form : ToolMessageForms()) {
        std::optional<std::vector<std::string>> parts = MatchMessageForm(text, form.Text);
        if (!parts) continue;
        // A part is always shorter than the text, so this ends.
        for (const char* hole = form.Messages; *hole != '\0'; ++hole) {
            const size_t i = static_cast<size_t>(*hole - '1');
            if (i < parts->size()) (*parts)[i] = TranslateToolText((*parts)[i]);
        }
        return FillMessageForm(Lookup(form.Text).value_or(form.Text), *parts);
    }
    return text;
}

}  // namespace jigsaw::tool

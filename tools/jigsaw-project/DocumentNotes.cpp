#include "DocumentNotes.h"

#include <QString>

#include "TextEncoding.h"
#include "project/ShellCommands.h"
#include "session/OpenDocument.h"

namespace jigsaw::tool {
namespace {

void Note(const std::string& where, const TScriptItem& script, std::vector<std::string>& notes) {
    if (script.ID != cmOpenDocument) return;
    const std::optional<std::string> stored = script.Parameter.SingleText();
    if (!stored || stored->empty()) return;
    const std::string text = TextToUtf8(*stored);
    const TDocumentCheck check =
        CheckDocument(QString::fromStdString(text), TDocumentCheckDepth::NameOnly);
    if (check.Allowed()) return;
    notes.push_back(where + " opens \"" + text + "\", which the player refuses: it " +
                    check.Reason.toStdString());
}

void NoteMenus(const TMenuTree& menus, std::vector<std::string>& notes) {
    for (const TMenuExRec& item : menus) {
        if (item.Script)
            Note(
                "menu item \"" + TextToUtf8(item.Caption.empty() ? item.Name : item.Caption) + "\"",
                *item.Script, notes);
        NoteMenus(item.Children, notes);
    }
}

}  // namespace

std::vector<std::string> RefusedDocumentNotes(const TJigsawProject2& project) {
    std::vector<std::string> notes;
    NoteMenus(project.Menus, notes);
    for (int i = 0; i < project.Banners.Count(); ++i)
        if (const TBanner* banner = project.Banners.Items(i))
            Note("banner " + std::to_string(banner->ID), banner->Script(), notes);
    return notes;
}

}  // namespace jigsaw::tool

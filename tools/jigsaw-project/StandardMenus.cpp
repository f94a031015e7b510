#include "StandardMenus.h"

#include "project/ShellCommands.h"

namespace jigsaw::tool {
namespace {

constexpr int32_t kNoCommand = -1;

struct TItem {
    const char* Name;
    const char* Caption;
    int32_t Command;
};

constexpr uint32_t kFirstID = 1001;

}  // namespace

void SetStandardMenus(TJigsawProject2& project) {
    project.Menus.clear();
    uint32_t nextID = kFirstID;
    auto add = [&](TMenuTree& into, uint8_t target, uint32_t parentID, const TItem& item) {
        TMenuExRec& record = into.emplace_back();
        record.ID = nextID++;
        record.ParentID = parentID;
        record.Target = target;
        record.Name = item.Name;
        record.Caption = item.Caption;
        record.Visible = true;
        record.Script->ID = item.Command;
        return record.ID;
    };
    struct TMenu {
        TItem Head;
        std::vector<TItem> Items;
    };
    const TMenu bar[] = {
        {{"mnuGame", "&Game", kNoCommand},
         {{"mnuNewGame", "&New game\tCtrl+N", cmNewGame},
          {"mnuGameSep0", "-", kNoCommand},
          {"mnuUndo", "&Undo\tCtrl+Z", cmUndo},
          {"mnuRedo", "&Redo\tCtrl+Y", cmRedo},
          {"mnuGameSep1", "-", kNoCommand},
          {"mnuEdgePieces", "&Edge pieces\tE", cmEdgePieces},
          {"mnuTidyUp", "&Tidy up\tT", cmTidyUp},
          {"mnuGameSep2", "-", kNoCommand},
          {"mnuOpen", "&Open saved game...", cmOpenSavedGame},
          {"mnuSave", "&Save game...", cmSaveGame},
          {"mnuGameSep", "-", kNoCommand},
          {"mnuExit", "E&xit", cmExit}}},
        {{"mnuPuzzle", "&Puzzle", kNoCommand},
         {{"mnuSolveOne", "Solve &one piece", cmOnePieceSolve},
          {"mnuSolveAll", "Solve &all pieces", cmAutoSolve},
          {"mnuPuzzleSep", "-", kNoCommand},
          {"mnuSolution", "Show/hide &solution", cmShowSolution}}},
        {{"mnuView", "&View", kNoCommand},
         {{"mnuZoomIn", "Zoom &in\tCtrl++", cmZoomIn},
          {"mnuZoomOut", "Zoom &out\tCtrl+-", cmZoomOut},
          {"mnuZoomFit", "&Fit picture\tCtrl+9", cmZoomFit},
          {"mnuViewSep", "-", kNoCommand},
          {"mnuGuidePicture", "&Guide picture\tG", cmGuidePicture},
          {"mnuEdgesOnly", "&Edges only\tShift+E", cmEdgesOnly}}},
        {{"mnuOptions", "&Options", kNoCommand}, {{"mnuSound", "&Sound on/off", cmSound}}},
        {{"mnuHelp", "&Help", kNoCommand},
         {{"mnuControls", "C&ontrols\tF1", cmControls},
          {"mnuContents", "&Contents", cmHelpContents},
          {"mnuHelpSep", "-", kNoCommand},
          {"mnuAbout", "&About", cmAbout}}},
    };
    for (const TMenu& menu : bar) {
        uint32_t id = add(project.Menus, mtMenuBar, 0, menu.Head);
        // The head was appended last; its children go below it.
        for (const TItem& item : menu.Items)
            add(project.Menus.back().Children, mtMenuBar, id, item);
    }
    const TItem popup[] = {
        {"popNewGame", "New game\tCtrl+N", cmNewGame},
        {"popUndo", "Undo\tCtrl+Z", cmUndo},
        {"popRedo", "Redo\tCtrl+Y", cmRedo},
        {"popEdgePieces", "Edge pieces\tE", cmEdgePieces},
        {"popTidyUp", "Tidy up\tT", cmTidyUp},
        {"popSep0", "-", kNoCommand},
        {"popZoomIn", "Zoom in\tCtrl++", cmZoomIn},
        {"popZoomOut", "Zoom out\tCtrl+-", cmZoomOut},
        {"popZoomFit", "Fit picture\tCtrl+9", cmZoomFit},
        {"popGuidePicture", "Guide picture\tG", cmGuidePicture},
        {"popEdgesOnly", "Edges only\tShift+E", cmEdgesOnly},
        {"popSepView", "-", kNoCommand},
        {"popSolveOne", "Solve one piece", cmOnePieceSolve},
        {"popSolveAll", "Solve all pieces", cmAutoSolve},
        {"popSolution", "Show/hide solution", cmShowSolution},
        {"popSep1", "-", kNoCommand},
        {"popSound", "Sound on/off", cmSound},
        {"popSep2", "-", kNoCommand},
        {"popSave", "Save game...", cmSaveGame},
        {"popOpen", "Open saved game...", cmOpenSavedGame},
        {"popSep3", "-", kNoCommand},
        {"popHelp", "Help", cmHelpContents},
        {"popAbout", "About", cmAbout},
        {"popExit", "Exit", cmExit},
    };
    for (const TItem& item : popup) add(project.Menus, mtPopup, 0, item);
}

}  // namespace jigsaw::tool

#include "StandardMenus.h"

namespace jigsaw::tool {
namespace {

enum TCommandNumber : int32_t {
    cmNone = -1,
    cmOpen = 1,
    cmSave = 2,
    cmExit = 3,
    cmHelp = 4,
    cmAbout = 5,
    cmSolution = 6,
    cmSolveAll = 7,
    cmSound = 8,
    cmSolveOne = 10,
    cmNewGame = 12,
    cmUndo = 13,
    cmRedo = 14,
    cmEdgePieces = 15,
    cmEdgesOnly = 16,
    cmTidyUp = 17,
    cmGuidePicture = 19,
    cmZoomIn = 20,
    cmZoomOut = 21,
    cmZoomFit = 23,
    cmControls = 24,
};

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
        {{"mnuGame", "&Game", cmNone},
         {{"mnuNewGame", "&New game\tCtrl+N", cmNewGame},
          {"mnuGameSep0", "-", cmNone},
          {"mnuUndo", "&Undo\tCtrl+Z", cmUndo},
          {"mnuRedo", "&Redo\tCtrl+Y", cmRedo},
          {"mnuGameSep1", "-", cmNone},
          {"mnuEdgePieces", "&Edge pieces\tE", cmEdgePieces},
          {"mnuTidyUp", "&Tidy up\tT", cmTidyUp},
          {"mnuGameSep2", "-", cmNone},
          {"mnuOpen", "&Open saved game...", cmOpen},
          {"mnuSave", "&Save game...", cmSave},
          {"mnuGameSep", "-", cmNone},
          {"mnuExit", "E&xit", cmExit}}},
        {{"mnuPuzzle", "&Puzzle", cmNone},
         {{"mnuSolveOne", "Solve &one piece", cmSolveOne},
          {"mnuSolveAll", "Solve &all pieces", cmSolveAll},
          {"mnuPuzzleSep", "-", cmNone},
          {"mnuSolution", "Show/hide &solution", cmSolution}}},
        {{"mnuView", "&View", cmNone},
         {{"mnuZoomIn", "Zoom &in\tCtrl++", cmZoomIn},
          {"mnuZoomOut", "Zoom &out\tCtrl+-", cmZoomOut},
          {"mnuZoomFit", "&Fit picture\tCtrl+9", cmZoomFit},
          {"mnuViewSep", "-", cmNone},
          {"mnuGuidePicture", "&Guide picture\tG", cmGuidePicture},
          {"mnuEdgesOnly", "&Edges only\tShift+E", cmEdgesOnly}}},
        {{"mnuOptions", "&Options", cmNone}, {{"mnuSound", "&Sound on/off", cmSound}}},
        {{"mnuHelp", "&Help", cmNone},
         {{"mnuControls", "C&ontrols\tF1", cmControls},
          {"mnuContents", "&Contents", cmHelp},
          {"mnuHelpSep", "-", cmNone},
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
        {"popSep0", "-", cmNone},
        {"popZoomIn", "Zoom in\tCtrl++", cmZoomIn},
        {"popZoomOut", "Zoom out\tCtrl+-", cmZoomOut},
        {"popZoomFit", "Fit picture\tCtrl+9", cmZoomFit},
        {"popGuidePicture", "Guide picture\tG", cmGuidePicture},
        {"popEdgesOnly", "Edges only\tShift+E", cmEdgesOnly},
        {"popSepView", "-", cmNone},
        {"popSolveOne", "Solve one piece", cmSolveOne},
        {"popSolveAll", "Solve all pieces", cmSolveAll},
        {"popSolution", "Show/hide solution", cmSolution},
        {"popSep1", "-", cmNone},
        {"popSound", "Sound on/off", cmSound},
        {"popSep2", "-", cmNone},
        {"popSave", "Save game...", cmSave},
        {"popOpen", "Open saved game...", cmOpen},
        {"popSep3", "-", cmNone},
        {"popHelp", "Help", cmHelp},
        {"popAbout", "About", cmAbout},
        {"popExit", "Exit", cmExit},
    };
    for (const TItem& item : popup) add(project.Menus, mtPopup, 0, item);
}

}  // namespace jigsaw::tool

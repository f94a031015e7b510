// Start-up: where the project comes from, what a project that cannot be played does, the close
// question and the tear-down.

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>
#include <stdexcept>

#include "ShellTestSupport.h"
#include "engine/SpriteDraw.h"
#include "project/EmbeddedProject.h"
#include "project/SoundEvents.h"

namespace jigsaw::test {
namespace {

using TfrmMainStartUp = TShellTest;

// With nothing to play the window asks to terminate and shows no message, unlike a source that was
// named but fails to load.
TEST_F(TfrmMainStartUp, WithoutEmbeddedProjectOrArgumentTheProgramEndsWithoutAWord) {
    TfrmMain& main = Start({});
    EXPECT_TRUE(main.TerminateRequested());
    EXPECT_TRUE(Dialogs.Log.empty());
    EXPECT_EQ(main.PlayField(), nullptr);
}

TEST_F(TfrmMainStartUp, TheEmbeddedProjectIsPlayedAndTheArgumentIgnored) {
    auto embedded = NewProject("Embedded");
    AddPictures(*embedded, 1);
    auto other = NewProject("Other");
    AddPictures(*other, 1);
    // Filler bytes stand in for the program, so the project begins well inside the file and has to
    // be found through the trailer at its end.
    const std::vector<uint8_t> player(5000, 0x90);
    const std::string application =
        WriteFile("game-player", EmbedProject(player, Bytes(*embedded)));
    // The argument names a sound project of its own, so seeing the title "Embedded" proves a
    // preference and not a fallback.
    TfrmMain& main = Start({WriteFile("other.prj", Bytes(*other))}, application);
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(main.Project().Title, "Embedded");
    EXPECT_EQ(main.windowTitle(), "Embedded");
    EXPECT_EQ(Application().Title, "Embedded");
    // The bytes kept for the next game are the project's, not the program's.
    EXPECT_EQ(main.ProjectBytes().Size(), Bytes(*embedded).size());
}

TEST_F(TfrmMainStartUp, ProjectSourcesThatFailAreReportedAndLeaveAWindowWithoutAGame) {
    auto project = NewProject();
    AddPictures(*project, 1);
    std::vector<uint8_t> pointingOutside =
        EmbedProject(std::vector<uint8_t>(64, 1), Bytes(*project));
    // Only this byte is changed. The trailer is still recognised, and the failure comes from
    // reading at the wrong place, not from a missing project.
    pointingOutside[pointingOutside.size() - 8] = 0xF0;  // the archive offset, far past the end
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Application;
        QString Report;
    } cases[] = {
        {"missing file",
         {PathOf("absent.prj")},
         {},
         "Cannot open file " + QString::fromStdString(PathOf("absent.prj"))},
        {"not a project",
         {WriteFile("text.prj", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'})},
         {},
         ""},
        {"trailer outside the file",
         {},
         WriteFile("broken-player", pointingOutside),
         "Stream read error"},
    };
    for (const auto& c : cases) {
        Dialogs.Log.clear();
        TfrmMain& main = Start(c.Arguments, c.Application);
        EXPECT_EQ(main.PlayField(), nullptr) << c.Name;
        // A source that fails leaves the window open, whereas a project that loads but cannot be
        // played ends the program, as the next test shows.
        EXPECT_FALSE(main.TerminateRequested()) << c.Name;
        ASSERT_EQ(Dialogs.Log.size(), 1u) << c.Name;
        // For "not a project" the expected text is empty, so any wording after "Report|" passes;
        // the other two cases fix how the message begins.
        EXPECT_TRUE(Dialogs.Log[0].startsWith("Report|" + c.Report))
            << c.Name << ": " << Dialogs.Log[0].toStdString();
        Window.reset();
    }
}

TEST_F(TfrmMainStartUp, ProjectsThatCannotBePlayedSayWhyAndEndTheProgram) {
    auto noPicture = NewProject();
    // The second picture ends before its last rows; the player picks it.
    auto damaged = NewProject();
    AddPictures(*damaged, 2);
    // Ten bytes fewer leave the record in the list, so it can still be chosen and the fault shows
    // only when the picture is used.
    damaged->Pictures[1].Data.resize(damaged->Pictures[1].Data.size() - 10);
    auto unknownOrder = NewProject();
    // Three good pictures make sure that the error comes from the order value and not from a lack
    // of pictures.
    AddPictures(*unknownOrder, 3);
    unknownOrder->PictureOrder = 7;
    const struct {
        const char* Name;
        TJigsawProject2* Project;
        QString Error;
    } cases[] = {
        {"no picture", noPicture.get(), "Error|Project doesn't contain any bitmap."},
        {"damaged picture", damaged.get(), "Error|Project doesn't contain valid data."},
        // A picture order this program does not know chooses no picture.
        {"unknown picture order", unknownOrder.get(), "Error|Project doesn't contain any bitmap."},
    };
    for (const auto& c : cases) {
        Dialogs.Log.clear();
        // Counted from zero, 1 is the second picture, the one cut short in the damaged project.
        Dialogs.Choices = {1};
        TfrmMain& main = Play(*c.Project);
        EXPECT_TRUE(main.TerminateRequested()) << c.Name;
        EXPECT_EQ(main.PlayField(), nullptr) << c.Name;
        // Only the last entry is compared, because the choice of a picture may be logged before
        // the error.
        EXPECT_EQ(Dialogs.Log.back(), c.Error) << c.Name;
        Window.reset();
    }
}

TEST_F(TfrmMainStartUp, TheWindowHasItsSixStatusPanelsAndTheDesignedMenus) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    const int widths[] = {50, 50, 60, 60, 250, 50};
    for (int i = 0; i < 6; ++i)
        EXPECT_GE(main.StatusPanel(TStatusPanel(i))->minimumWidth(), widths[i]) << i;
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Easy)->text(), "Easy");
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Medium)->text(), "Medium");

    QStringList seen;
    for (QAction* top : main.TBXToolbar1()->actions()) {
        QStringList items;
        for (QAction* item : top->menu()->actions())
            items << (item->isSeparator()
                          ? "-"
                          : item->text() + (item->isVisible() ? "" : " (hidden)") +
                                (item->shortcut().isEmpty() ? ""
                                                            : " " + item->shortcut().toString()));
        seen << top->text() + ": " + items.join(", ");
    }
    EXPECT_EQ(seen, QStringList({"&File: Open &Project, &Save, -, E&xit",
                                 "&Help: &Contents F1, Show (hidden), -, &About"}));
}

TEST_F(TfrmMainStartUp, TheCloseQuestionNamesTheProjectAndNoGoesOnPlaying) {
    auto project = NewProject("Harbour Puzzle");
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.show();
    ASSERT_TRUE(Clock.IsRunning(1000));

    // The answer is set before close(), which asks its question during the call and returns false
    // when the window stays.
    Dialogs.Confirms = {false};
    EXPECT_FALSE(main.close());
    EXPECT_EQ(Dialogs.Log.back(), "Confirm|Quit Harbour Puzzle?");
    EXPECT_TRUE(Clock.IsRunning(1000));  // the clock goes on
    EXPECT_FALSE(Field().Paused());

    Dialogs.Confirms = {true};
    EXPECT_TRUE(main.close());
    // Both closes have asked, the refused one and the accepted one.
    EXPECT_EQ(Dialogs.Count("Confirm|Quit"), 2);
}

// After No the window stays, whatever fails on the way back to the game: the failure is
// reported and the game goes on. Here the sound channels cannot be built again, as when the
// sounds cannot be written where they are played from.
TEST_F(TfrmMainStartUp, NoKeepsTheWindowOpenWhateverFailsAfterIt) {
    auto project = NewProject("Harbour Puzzle");
    AddPictures(*project, 1);
    AddEventSound(*project, seBackgroundMusic, 500, 6000);
    TfrmMain& main = Play(*project);
    main.show();
    ASSERT_TRUE(Clock.IsRunning(1000));
    main.Project().Waves[0].Data = {'R', 'I', 'F', 'F', 1, 2, 3};

    Dialogs.Confirms = {false};
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_TRUE(Clock.IsRunning(1000));  // the game goes on
    EXPECT_FALSE(Field().Paused());
    Tick(1);
    EXPECT_EQ(Field().Ticks(), 1);

    // A question that cannot be put counts as No: it is reported, and the game goes on.
    Dialogs.OnConfirm = [] { throw std::runtime_error("no room for the box"); };
    EXPECT_FALSE(main.close());
    Dialogs.OnConfirm = nullptr;
    EXPECT_TRUE(Dialogs.Asked("Report|no room for the box"));
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_FALSE(Field().Paused());
    Tick(1);
    EXPECT_EQ(Field().Ticks(), 2);

    // Yes still closes, the sounds as they are.
    Dialogs.Confirms = {true};
    EXPECT_TRUE(main.close());
}

TEST_F(TfrmMainStartUp, ATemporaryProjectGoesWithTheWindowOnlyWhenNamedSo) {
    auto project = NewProject();
    AddPictures(*project, 1);
    const struct {
        std::vector<std::string> Extra;
        bool Deleted;
    } cases[] = {{{"-T"}, true}, {{"-t"}, false}, {{"-T", "more"}, false}, {{}, false}};
    // The switch counts only as a capital "-T" and only as the sole extra argument: "-t", or "-T"
    // followed by "more", keeps the file.
    for (const auto& c : cases) {
        // The file is written anew in each round, since the first round deletes it.
        const std::string file = WriteFile("temporary.prj", Bytes(*project));
        std::vector<std::string> arguments = {file};
        arguments.insert(arguments.end(), c.Extra.begin(), c.Extra.end());
        Start(arguments);
        EXPECT_TRUE(std::filesystem::exists(file));
        // The deletion belongs to the destruction of the window; until then the file must still be
        // there, as the check above shows.
        Window.reset();
        EXPECT_EQ(!std::filesystem::exists(file), c.Deleted) << c.Extra.size();
    }
}

}  // namespace
}  // namespace jigsaw::test

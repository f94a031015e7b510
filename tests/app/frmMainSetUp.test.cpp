// Game set-up: which picture is played, the difficulty and piece size, the board, the play
// field's events on the status bar, and the sounds.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <set>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/PlayFieldHost.h"
#include "app/ShellSound.h"
#include "app/frmAbout.h"
#include "app/frmProgressInfo.h"
#include "engine/JigsawSpriteCreator.h"
#include "engine/PieceGeometry.h"
#include "engine/SpriteDraw.h"
#include "project/SoundEvents.h"
#include "project/SoundIDFormatAssoc.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw::test {
namespace {

using TfrmMainSetUp = TShellTest;

// A lone record is played whatever its kind: the background with id 0x20000 becomes the current
// picture, and no choice is put to the player.
TEST_F(TfrmMainSetUp, ASinglePictureRecordIsPlayedEvenWhenItIsABackground) {
    auto project = NewProject();
    AddBackground(*project, 0x20000);
    TfrmMain& main = Play(*project);
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(main.Session().CurrentPictureId(), 0x20000u);
    EXPECT_FALSE(Dialogs.Asked("Choose"));
}

TEST_F(TfrmMainSetUp, ThePlayerChoosesOnlyAmongSeveralPuzzlePictures) {
    auto one = NewProject();
    AddBackground(*one, 0x10000);
    // The last argument is the id of the first picture added, so this is picture 5. It is the only
    // puzzle picture between two backgrounds, which is why it is taken without a question.
    AddPictures(*one, 1, 5);
    AddBackground(*one, 0x30000);
    TfrmMain& first = Play(*one);
    EXPECT_EQ(first.Session().CurrentPictureId(), 5u);
    EXPECT_FALSE(Dialogs.Asked("Choose"));
    // The first window goes before the second project is played; the reference `first` must not be
    // used after this.
    Window.reset();

    auto two = NewProject();
    AddBackground(*two);
    AddPictures(*two, 2, 7);
    // Counted from zero over background, 7 and 8, position 2 is picture 8. Counted over the two
    // playable pictures alone it would lie past the end, so the check on the id tells the two ways
    // of counting apart.
    Dialogs.Choices = {2};  // a position in the whole picture list
    TfrmMain& second = Play(*two);
    EXPECT_TRUE(Dialogs.Asked("Choose"));
    EXPECT_EQ(second.Session().CurrentPictureId(), 8u);
    EXPECT_EQ(second.Session().PlayablePictures().size(), 2u);
}

TEST_F(TfrmMainSetUp, InSequenceThePictureIndexPicksAndPastTheEndStartsAgain) {
    auto project = NewProject();
    project->PictureOrder = 1;
    AddPictures(*project, 1, 1);
    AddBackground(*project);
    AddPictures(*project, 2, 2);
    TfrmMain& main = Play(*project);
    EXPECT_EQ(main.Session().CurrentPictureId(), 1u);
    // Indexes count the puzzle pictures only, here 1, 2 and 3 with the background left out. Index
    // 2 gives picture 3 and stays 2, since a restart does not move the index on by itself. Index 3
    // is past the end, so picture 1 is played and the index falls back to 0.
    const struct {
        int32_t Index;
        uint32_t Picture;
        int32_t IndexAfter;
    } cases[] = {{1, 2, 1}, {2, 3, 2}, {3, 1, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        main.Session().SetPictureIndex(c.Index);
        main.RestartGame();
        EXPECT_EQ(main.Session().CurrentPictureId(), c.Picture) << c.Index;
        EXPECT_EQ(main.Session().PictureIndex(), c.IndexAfter) << c.Index;
    }
    EXPECT_FALSE(Dialogs.Asked("Choose"));
}

TEST_F(TfrmMainSetUp, InRandomOrderOnlyPuzzlePicturesArePlayed) {
    auto project = NewProject();
    project->PictureOrder = 2;
    AddBackground(*project);
    AddPictures(*project, 3, 1);
    TfrmMain& main = Play(*project);
    // The draw is random, so the test can only ask that each picture lies within the puzzle ids 1
    // to 3. Six rounds give a background several chances to turn up.
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(main.Session().CurrentPictureId(), 1u);
        EXPECT_LE(main.Session().CurrentPictureId(), 3u);
        main.RestartGame();
    }
}

// The project's position code places the window when the player leaves the maximised state.
TEST(WindowPosition, CodesPlaceTheRestoredWindow) {
    // Codes 4 and 7 centre a window of 608 by 429: (1600 - 608) / 2 is 496, and (1000 - 429) / 2
    // is 285.5, cut to 285. Code 0 puts it in the top left corner. The codes in the loop give no
    // rectangle at all.
    const QRect screen(0, 0, 1600, 1000);
    EXPECT_EQ(TfrmMain::RestoredGeometry(4, screen), QRect(496, 285, 608, 429));
    EXPECT_EQ(TfrmMain::RestoredGeometry(7, screen), QRect(496, 285, 608, 429));
    EXPECT_EQ(TfrmMain::RestoredGeometry(0, screen), QRect(0, 0, 608, 429));
    for (uint8_t code : {1, 2, 3, 8, 255}) EXPECT_FALSE(TfrmMain::RestoredGeometry(code, screen));
}

TEST_F(TfrmMainSetUp, TheGameIsCutForThePlayAreaWithTheProjectsSettings) {
    auto project = NewProject();
    AddPictures(*project, 1);
    project->JigsawMagnet = 11;
    project->NoPieceRotation = true;
    project->TimeTrialMode = true;
    project->Ticks = 90;
    TfrmMain& main = Play(*project);
    TSpriteDraw& field = Field();
    EXPECT_EQ(field.Width(), main.Image321().width());
    EXPECT_EQ(field.Height(), main.Image321().height());
    EXPECT_GT(field.Width(), 300);
    EXPECT_EQ(field.JigsawMagnet, 11);
    EXPECT_TRUE(field.NoPieceRotation);
    for (int r = 0; r < field.PiecesY(); ++r)
        for (int c = 0; c < field.PiecesX(); ++c)
            EXPECT_EQ(field.Pieces()[r][size_t(c)].Rotation, 0);
    EXPECT_TRUE(field.TimeTrialMode);
    EXPECT_EQ(field.Ticks(), 90);
    EXPECT_TRUE(Clock.IsRunning(1000));
    Tick(1);
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Clock)->text(), "00:01:29");
}

TEST_F(TfrmMainSetUp, ThePresetGameOfTheProjectIsOfferedAndPlayedOnYes) {
    auto project = NewProject();
    AddPictures(*project, 1);
    project->StorePresetGame = true;
    const std::vector<uint8_t> bytes = Bytes(*project);
    // A preset without a grid would make the comparisons below worthless, so the test stops here
    // if none was saved.
    ASSERT_GT(project->SavedPiecesX, 0);

    // The answer must be in place before Start, because the question about the saved game is asked
    // while the window is starting up.
    Dialogs.Informations = {true};
    TfrmMain& main = Start({WriteFile("preset.prj", bytes)});
    EXPECT_EQ(Dialogs.Log.front(),
              "Information|Project contains saved game data. Play saved game?");
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(Field().PiecesX(), project->SavedPiecesX);
    EXPECT_EQ(Field().PiecesY(), project->SavedPiecesY);
    // The states are stored one after another beginning with row 0, column 0, so the first one
    // read belongs to Pieces()[0][0].
    const TPieceState first = [&] {
        TMemoryStream states(project->SavedPieces.data(), project->SavedPieces.size());
        return ReadPieceState(states);
    }();
    EXPECT_EQ(Field().Pieces()[0][0].X, first.X);
    EXPECT_EQ(Field().Pieces()[0][0].Y, first.Y);
}

TEST_F(TfrmMainSetUp, TheSplashOrTheProgressWindowIsUpOnlyWhileThePiecesAreCut) {
    // (splash windows, progress windows) on the screen.
    auto windows = [] {
        std::pair<int, int> count;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (dynamic_cast<TfrmAbout*>(w) != nullptr) ++count.first;
            if (dynamic_cast<TfrmProgressInfo*>(w) != nullptr) ++count.second;
        }
        return count;
    };
    // The last round as the player has it: a cut over in a moment shows no progress window.
    for (const auto& [splash, delay] :
         {std::pair{true, 0}, std::pair{false, 0}, std::pair{false, 60000}}) {
        ProgressWindowDelay = std::chrono::milliseconds(delay);
        auto project = NewProject();
        AddPictures(*project, 1);
        if (splash) project->Splash.SetBytes(Picture(QColor(250, 250, 200), {120, 80}));
        // Looks each time events are handled while the game is set up.
        std::set<std::pair<int, int>> seen;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] { seen.insert(windows()); });
        probe.start(0);
        Play(*project);
        probe.stop();
        ASSERT_NE(Window->PlayField(), nullptr);
        EXPECT_TRUE(seen.count(splash  ? std::make_pair(1, 0)
                               : delay ? std::make_pair(0, 0)
                                       : std::make_pair(0, 1)))
            << splash;
        if (delay > 0) {
            EXPECT_FALSE(seen.count(std::make_pair(0, 1)));
        }
        for (const auto& [splashes, progresses] : seen)
            EXPECT_EQ(splash ? progresses : splashes, 0) << splash;
        EXPECT_EQ(windows(), std::make_pair(0, 0)) << splash;
        Window.reset();
    }
}

// Keys and clicks that arrive while the pieces are cut are dropped: none acts on the game.
TEST_F(TfrmMainSetUp, InputWhileThePiecesAreCutIsDropped) {
    for (bool splash : {true, false}) {
        auto project = NewProject();
        AddPictures(*project, 1);
        if (splash) project->Splash.SetBytes(Picture(QColor(250, 250, 200), {120, 80}));
        bool posted = false;
        QTimer::singleShot(0, [&] {
            TfrmMain* main = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<TfrmMain*>(widget)) main = window;
            ASSERT_NE(main, nullptr);
            ASSERT_EQ(main->PlayField(), nullptr);  // still being set up
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(main, new QKeyEvent(type, Qt::Key_Escape, {}));
            QCoreApplication::postEvent(&main->Image321(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_F11, {}));
            posted = true;
        });
        TfrmMain& main = Play(*project);
        ASSERT_TRUE(posted) << splash;
        ProcessEvents();
        EXPECT_FALSE(Dialogs.Asked("Confirm|Quit")) << splash;
        EXPECT_FALSE(main.TBXToolbar1()->isHidden()) << splash;
        ASSERT_NE(main.PlayField(), nullptr);

        // Once the game is there, keys act again.
        QCoreApplication::postEvent(&main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        ProcessEvents();
        EXPECT_TRUE(Dialogs.Asked("Confirm|Quit")) << splash;
        Dialogs.Log.clear();
        Window.reset();
    }
}

TEST_F(TfrmMainSetUp, PiecesInTheirPlaceShowOnTheStatusBar) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.tbxOnePieceSolveClick();
    RunSolveAnimation();
    EXPECT_EQ(main.StatusPanel(TStatusPanel::PiecesTotal)->text(),
              QString::number(Field().PiecesTotal()));
    EXPECT_LT(Field().PiecesLeft(), Field().PiecesTotal());
    EXPECT_EQ(main.StatusPanel(TStatusPanel::PiecesLeft)->text(),
              QString::number(Field().PiecesLeft()));
}

TEST_F(TfrmMainSetUp, SoundOffSilencesEverythingAndSoundOnStartsTheMusicAgain) {
    auto project = NewProject();
    AddPictures(*project, 1);
    AddEventSound(*project, seBackgroundMusic, 500, 6000);
    AddEventSound(*project, sePiecesClicked, 501, 9000);
    TfrmMain& main = Play(*project);
    ASSERT_TRUE(main.Sound().SoundOn());
    EXPECT_EQ(main.Sound().FindEventSound(seBackgroundMusic), 0);
    EXPECT_EQ(main.Sound().FindEventSound(sePiecesClicked), 1);
    EXPECT_EQ(main.Sound().FindEventSound(sePlayerWin), -1);  // no sound bound
    EXPECT_TRUE(main.Sound().MediaPlayers().Items(0)->Continue());
    EXPECT_GT(Loudness(), 1000);

    main.tbxSoundClick();
    EXPECT_FALSE(main.Sound().SoundOn());
    EXPECT_EQ(Loudness(), 0);
    main.Sound().PlayEvent(sePiecesClicked);
    EXPECT_EQ(Loudness(), 0);

    main.tbxSoundClick();
    EXPECT_TRUE(main.Sound().SoundOn());
    EXPECT_GT(Loudness(), 1000);
    EXPECT_TRUE(main.Sound().MediaPlayers().Items(0)->Continue());
    EXPECT_EQ(main.Sound().MediaPlayers().Count(), 2);

    // No to the close question brings the music back too.
    main.Sound().StopBackgroundMusic();
    EXPECT_EQ(Loudness(), 0);
    Dialogs.Confirms = {false};
    EXPECT_FALSE(main.close());
    EXPECT_GT(Loudness(), 1000);
}

TEST_F(TfrmMainSetUp, MusicThatCannotPlayIsToldOnceAfterTheGameIsUp) {
    // A tune of one note; its player needs the decoder module, which is not beside this
    // program, so every Play of it fails.
    const std::vector<uint8_t> tune = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,     // format 0, one track
        'M', 'T', 'r', 'k', 0, 0, 0, 12,                       //
        0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40,        // a note on, off 96 ticks later
        0x00, 0xFF, 0x2F, 0x00};                               // end of track
    auto project = NewProject();
    AddPictures(*project, 1);
    TWaveData music;
    music.ID = 50;
    music.Name = "Tune";
    music.Data = tune;
    project->Waves.push_back(std::move(music));
    project->SoundFormats.Add(50, kSoundCodeMIDI);
    project->SoundEvents.resize(1);
    project->SoundEvents[0].Sounds = {50};

    TfrmMain& main = Play(*project);
    ProcessEvents();
    // The game was set up to its end and its board is shown; the player is told once.
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_FALSE(main.Image321().Bitmap().Empty());
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_TRUE(Dialogs.Log[0].startsWith("Report|MIDI")) << Dialogs.Log[0].toStdString();
    // The next game meets the same failure and says nothing more.
    main.RestartGame();
    ProcessEvents();
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(Dialogs.Log.size(), 1u);
}

TEST_F(TfrmMainSetUp, ADamagedSoundIsToldOnceAndLeavesOnlyItsOwnChannelSilent) {
    auto project = NewProject();
    AddPictures(*project, 1);
    AddEventSound(*project, seBackgroundMusic, 500, 6000);
    AddEventSound(*project, sePiecesClicked, 501, 9000);
    AddEventSound(*project, sePiecesRotated, 502, 9000);
    // A wave file cut short inside its header.
    project->Waves[1].Data.resize(20);

    TfrmMain& main = Play(*project);
    ProcessEvents();
    // The game was set up to its end with every channel in its place; the player is told once.
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_GT(Field().PiecesTotal(), 0);
    EXPECT_FALSE(main.Image321().Bitmap().Empty());
    EXPECT_EQ(main.Sound().MediaPlayers().Count(), 3);
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_EQ(Dialogs.Log[0].toStdString(), "Report|The wave file's format is damaged");

    EXPECT_GT(Loudness(), 1000);  // the music plays
    main.Sound().StopBackgroundMusic();
    EXPECT_EQ(Loudness(), 0);
    main.Sound().PlayEvent(sePiecesClicked);  // the damaged one: nothing, and nothing more is said
    ProcessEvents();
    EXPECT_EQ(Loudness(), 0);
    main.Sound().PlayEvent(sePiecesRotated);
    EXPECT_GT(Loudness(), 1000);

    // Channels rebuilt for the next game meet the same damage and say nothing more.
    main.RestartGame();
    ProcessEvents();
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(Dialogs.Log.size(), 1u);
}

}  // namespace
}  // namespace jigsaw::test

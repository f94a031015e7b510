/*
 * Checks the form that reports a won game: its hall of fame list, the result and time texts, and
 * its picture. FillHallOfFame turns a table in memory into numbered lines, while FillMemo starts
 * from a score file and a level and shows the table that belongs to it. The file tests share one
 * path through their fixture, which removes the file afterwards, so each test begins without one.
 */
#include "AppTestSupport.h"

#include "app/Win.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace jigsaw {
namespace {

TEST(Win, TheListNumbersOnlyTheFilledPlacesOfTheTopTen) {
    struct Case {
        std::vector<THighScoreData> table;
        QString lines;
    };
    std::vector<THighScoreData> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({"P" + std::to_string(i + 1), 100 + i});
    // A score of -1 marks a free place, not the missing name: {"", -1} is left out, while {"", 30}
    // still gives "1.". The number is the place in the table, so Cy stays third after a gap.
    // Twelve entries are cut off after the tenth.
    const Case cases[] = {
        {{}, ""},
        {{{"Ann", 61}, {"Bob", 75}, {"Cy", 90}}, "1.Ann\n2.Bob\n3.Cy"},
        {{{"Ann", 61}, {"", -1}, {"Cy", 90}}, "1.Ann\n3.Cy"},
        {{{"", 30}}, "1."},
        {twelve, "1.P1\n2.P2\n3.P3\n4.P4\n5.P5\n6.P6\n7.P7\n8.P8\n9.P9\n10.P10"},
    };
    for (const Case& c : cases) {
        TWin form(nullptr);
        // Old text in the memo shows that filling replaces the list, even when the table is empty.
        form.Memo1()->setPlainText("left over");
        form.FillHallOfFame(c.table);
        EXPECT_EQ(form.Memo1()->toPlainText(), c.lines);
        EXPECT_TRUE(form.Memo1()->isReadOnly());
        EXPECT_FALSE(form.Memo1()->isEnabled());
    }
}

class WinFileTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test programs running at the same time from sharing a file.
    WinFileTest()
        : FFile(
              (std::filesystem::temp_directory_path() / ("win-test-" + std::to_string(::getpid())))
                  .string()) {}
    // A test that never wrote the file is fine here: remove just reports that there was nothing to
    // delete.
    ~WinFileTest() override { std::filesystem::remove(FFile); }

    std::string FFile;
};

TEST_F(WinFileTest, TheListComesFromTheTableOfTheGamesDifficulty) {
    THighScore scores;
    scores.AddScore({"Ann", 61, hsEasy});
    scores.AddScore({"Bob", 75, hsEasy});
    scores.AddScore({"Nia", 30, hsNormal});
    scores.AddScore({"Hal", 90, hsHard});
    scores.AddScore({"Ida", 95, hsHard});
    scores.SaveToFile(FFile);
    // Level 4 reads the easy table, 3 the normal and 2 the hard one. Level 5 has no scores in this
    // file and leaves the list empty.
    const std::pair<int, const char*> cases[] = {
        {4, "1.Ann\n2.Bob"}, {3, "1.Nia"}, {2, "1.Hal\n2.Ida"}, {5, ""}};
    for (const auto& [level, lines] : cases) {
        TWin form(nullptr);
        form.FillMemo(FFile, level);
        EXPECT_EQ(form.Memo1()->toPlainText(), lines) << level;
    }
}

TEST_F(WinFileTest, WithoutTheFileTheListKeepsItsContentAndADamagedFileIsAnError) {
    TWin form(nullptr);
    form.FillMemo(FFile, 4);
    EXPECT_EQ(form.Memo1()->toPlainText(), "");
    // The magic and the start of a table that never ends.
    const char damaged[] = {'H', 'G', 'S', 'C', '\xE1', '\x10', 9, 0, 0, 0, 1, 0, 0, 0};
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are on
    // disk before FillMemo reads them.
    std::ofstream(FFile, std::ios::binary).write(damaged, sizeof damaged);
    EXPECT_THROW(form.FillMemo(FFile, 4), EReadError);
}

TEST(Win, TakesTheResultTextInItsSizeAndTheTime) {
    TWin form(nullptr);
    form.SetResultText("You win but you cheat 3X", 14);
    form.SetTimeText("Time Elapsed: 00:01:05");
    auto* result = form.findChild<QLabel*>("Panel6");
    EXPECT_EQ(result->text(), "You win but you cheat 3X");
    EXPECT_EQ(result->font().pointSize(), 14);
    EXPECT_EQ(form.findChild<QLabel*>("Panel5")->text(), "Time Elapsed: 00:01:05");
}

TEST(Win, ThePictureIsAYellowPieceNearTheTopOnPaleBlue) {
    QImage picture = PaintWinPicture();
    ASSERT_EQ(picture.size(), QSize(100, 177));
    // Both colour checks accept a range instead of one exact value, so small differences in
    // shading do not fail the test.
    auto isPaleBlue = [](QColor c) {
        return c.blue() > 220 && c.blue() > c.red() + 20 && c.red() > 150;
    };
    auto isYellow = [](QColor c) { return c.red() > 220 && c.green() > 160 && c.blue() < 120; };
    EXPECT_TRUE(isPaleBlue(picture.pixelColor(2, 2)));
    EXPECT_TRUE(isPaleBlue(picture.pixelColor(50, 150)));
    EXPECT_TRUE(isYellow(picture.pixelColor(47, 55)));
    TWin form(nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("Image1")->pixmap().size(), QSize(100, 177));
}

}  // namespace
}  // namespace jigsaw

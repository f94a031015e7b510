// Projects copied through a clipboard: the round trip, a clipboard that refuses, one that holds
// no project, and one that holds a damaged project.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ProjectStreams.h"
#include "project/ExecDataError.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

using test::Saved;

// Stands in for the system clipboard with a map from format name to bytes. The members are public
// so that a test can choose which call fails, or alter the block between the copy and the load.
class TFakeClipboard final : public IClipboard {
  public:
    [[nodiscard]] bool HasFormat(std::string_view format) const override {
        return Formats.contains(std::string(format));
    }
    // Locked is looked at before the map, so a locked clipboard still answers true to HasFormat
    // but hands out no bytes.
    [[nodiscard]] std::optional<std::vector<uint8_t>> Data(std::string_view format) const override {
        if (Locked) return std::nullopt;
        auto it = Formats.find(std::string(format));
        if (it == Formats.end()) return std::nullopt;
        return it->second;
    }
    // A refusal returns before anything is cleared, so the old content stays. An accepted block
    // replaces every format held before, not only its own.
    [[nodiscard]] bool SetData(std::string_view format, std::vector<uint8_t> bytes) override {
        if (Refuses) return false;
        Formats.clear();
        Formats[std::string(format)] = std::move(bytes);
        return true;
    }

    std::map<std::string, std::vector<uint8_t>> Formats;
    bool Refuses = false;
    bool Locked = false;  // the block cannot be had
};

void Fill(TJigsawProject2& p) {
    p.Title = "Clipboard Game";
    p.WindowStyle = wsStripes;
    p.Ticks = 321;
    TSkinRec skin = p.NewSkin();
    skin.WindowStyle = wsSkinned;
    skin.FieldWidth = 10;
    skin.FieldHeight = 20;
    p.Skins.push_back(skin);
}

TEST(JigsawProject2Clipboard, ACopyLoadedBackHasTheSameStreamEvenWithSurplusBytes) {
    TJigsawProject2 source;
    Fill(source);
    TFakeClipboard clipboard;
    source.AssignTo(clipboard);
    ASSERT_TRUE(clipboard.HasFormat("DrovanlixPRJX"));
    EXPECT_EQ(clipboard.Formats.size(), 1u);

    // The system may hand back a block larger than what was put there.
    clipboard.Formats["DrovanlixPRJX"].resize(clipboard.Formats["DrovanlixPRJX"].size() + 13, 0);
    TJigsawProject2 copy;
    // The 13 surplus zeros come after the project's own data, so the load has to take its end from
    // the stream and not from the size of the block.
    copy.Assign(clipboard);
    EXPECT_EQ(copy.Title, "Clipboard Game");
    EXPECT_EQ(copy.WindowStyle, wsStripes);
    EXPECT_EQ(copy.Ticks, 321);
    ASSERT_EQ(copy.Skins.size(), 1u);
    EXPECT_EQ(copy.Skins[0].ID, source.Skins[0].ID);
    // Saving both projects and comparing the bytes also covers the fields that are not checked by
    // name above. It relies on a save giving the same bytes for the same content.
    EXPECT_EQ(Saved(copy).TakeBytes(), Saved(source).TakeBytes());
}

TEST(JigsawProject2Clipboard, AClipboardThatRefusesTheCopyIsReported) {
    TJigsawProject2 source;
    TFakeClipboard clipboard;
    clipboard.Refuses = true;
    try {
        source.AssignTo(clipboard);
        FAIL() << "no error";
    } catch (const EExecDataError& error) {
        EXPECT_STREQ(error.what(), "Unable to copy data to clipboard");
    }
}

TEST(JigsawProject2Clipboard, WithoutAProjectOnTheClipboardNothingIsLoaded) {
    TJigsawProject2 source;
    Fill(source);
    TFakeClipboard clipboard;
    clipboard.Formats["text/plain"] = {'h', 'i'};
    TJigsawProject2 target;
    target.Assign(clipboard);
    EXPECT_EQ(target.Title, "Drovanlix Jigsaw");
    EXPECT_EQ(target.Menus.size(), 2u);  // the new project's own menus are still there

    // The copy drops the text/plain entry, so the format is now announced while its data cannot be
    // had. Assign must treat this like a clipboard without a project and raise nothing.
    source.AssignTo(clipboard);
    clipboard.Locked = true;
    target.Assign(clipboard);
    EXPECT_EQ(target.Title, "Drovanlix Jigsaw");
}

TEST(JigsawProject2Clipboard, ADamagedProjectRaisesItsErrorAndLeavesTheTargetAsItWas) {
    TJigsawProject2 source;
    Fill(source);
    TFakeClipboard clipboard;
    source.AssignTo(clipboard);
    auto& bytes = clipboard.Formats["DrovanlixPRJX"];
    // Half the block is left: the beginning is intact and the data ends too early, so the error
    // can come when part of the project has already been read. The old title must survive that.
    bytes.resize(bytes.size() / 2);

    TJigsawProject2 target;
    target.Title = "Mine";
    EXPECT_THROW(target.Assign(clipboard), Exception);
    EXPECT_EQ(target.Title, "Mine");
    EXPECT_EQ(target.Menus.size(), 2u);
}

}  // namespace
}  // namespace jigsaw

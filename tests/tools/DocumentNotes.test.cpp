// The notes on command-11 texts that the player will not open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentNotes.h"

namespace jigsaw::tool {
namespace {

TEST(DocumentNotes, NameTheTextsOfMenusAndBannersThePlayerRefuses) {
    TJigsawProject2 project;
    project.Menus.clear();
    TMenuExRec& top = project.AddMenuItem("mnuLinks", "&Links", project.Menus, 0, -1, 0, true);
    const struct {
        const char* Text;
        bool Noted;
    } items[] = {
        {"https://example.org/puzzles", false},
        {"mailto:ann@example.org", false},
        {"manual.txt", false},
        {"file:///usr/share/doc/guide.html", false},
        {"run.sh", true},
        {"game.desktop", true},
        {"setup.exe", true},
        {"file:///tmp/install.sh", true},
        {"steam://run/440", true},
    };
    for (const auto& item : items)
        project.AddMenuItem("mnuItem", item.Text, top.Children, 0, 11, 0, true)
            .Script->Parameter.AddText(item.Text);
    // Another command's text is never opened.
    project.AddMenuItem("mnuAbout", "About", project.Menus, 0, 5, 0, true)
        .Script->Parameter.AddText("run.sh");
    TBanner& banner = project.Banners.Add(301);
    banner.URL = "launch.desktop";
    banner.SetEventID(11);

    const std::vector<std::string> notes = RefusedDocumentNotes(project);
    std::vector<std::string> expected;
    for (const auto& item : items)
        if (item.Noted) expected.push_back(std::string("menu item \"") + item.Text + "\"");
    expected.push_back("banner 301");
    ASSERT_EQ(notes.size(), expected.size());
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].rfind(expected[i] + " opens \"", 0), 0u) << notes[i];
    EXPECT_EQ(notes[0],
              "menu item \"run.sh\" opens \"run.sh\", which the player refuses: it is a program, "
              "a script or a launcher (application/x-shellscript)");
    EXPECT_EQ(notes[4],
              "menu item \"steam://run/440\" opens \"steam://run/440\", which the player "
              "refuses: it is an address of a kind the game does not open (only web "
              "and mail addresses)");
}

}  // namespace
}  // namespace jigsaw::tool

#include "base/MessageForms.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

using TParts = std::vector<std::string>;

TEST(MessageForms, AMessageGivesThePartsInPlaceOfTheHoles) {
    struct {
        const char* Message;
        const char* Form;
        std::optional<TParts> Parts;
    } cases[] = {
        {"cannot open a.prj", "cannot open %1", TParts{"a.prj"}},
        {"cannot open ", "cannot open %1", TParts{""}},
        {"Invalid data.", "Invalid data.", TParts{}},
        {"Invalid data", "Invalid data.", std::nullopt},
        {"x.png: 3 x 4 pixels", "%1: %2 x %3 pixels", TParts{"x.png", "3", "4"}},
        // A part holds the least text it can: the first ": " ends the first part.
        {"a: b: c", "%1: %2", TParts{"a", "b: c"}},
        // The last piece is matched where it stands, at the end.
        {"a x b x", "%1 x", TParts{"a x b"}},
        {"open a.prj now", "cannot open %1", std::nullopt},
        {"a.prj: gone", "%1: gone and %2", std::nullopt},
        // The first and the last piece may not overlap.
        {"ab", "ab%1ab", std::nullopt},
        {"abab", "ab%1ab", TParts{""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchMessageForm(c.Message, c.Form), c.Parts) << c.Message << " / " << c.Form;
}

TEST(MessageForms, FillingPutsEveryPartInItsHoleOnce) {
    const TParts parts{"a%2", "b"};
    EXPECT_EQ(FillMessageForm("%2 then %1", parts), "b then a%2");
    EXPECT_EQ(FillMessageForm("100 % of %1, %3 missing", parts), "100 % of a%2, %3 missing");
    EXPECT_EQ(FillMessageForm("%1", {}), "%1");
}

}  // namespace
}  // namespace jigsaw

/*
 * Tests a JSON value type that is built by code or parsed from text, then dumped or read through
 * typed getters. Parsing and dumping are checked against each other, and bad input must end in
 * std::runtime_error with a message that says where the mistake is. Objects keep the order in
 * which their keys were first set.
 */
#include "Json.h"

#include <gtest/gtest.h>

namespace jigsaw::tool {
namespace {

TEST(Json, DumpThenParseGivesTheSameDocument) {
    TJson doc = TJson::Object();
    doc.Set("Title", "Drovanlix \"Jigsaw\"\n\xC3\xA9");
    doc.Set("Scale", 2.5);
    doc.Set("Cols", 18);
    doc.Set("Big", 4294967295ull);
    doc.Set("On", true);
    doc.Set("None", nullptr);
    TJson list = TJson::Array();
    // Push returns a reference to the element now in the list, so Set fills that element and not a
    // copy.
    list.Push(TJson::Object()).Set("ID", 7);
    list.Push(TJson::Array());
    doc.Set("List", std::move(list));

    std::string text = doc.Dump();
    TJson back = TJson::Parse(text);
    // Comparing the two texts covers all keys, values and their order at once.
    EXPECT_EQ(back.Dump(), text);
    EXPECT_EQ(back.Get("Title")->AsString(), "Drovanlix \"Jigsaw\"\n\xC3\xA9");
    EXPECT_EQ(back.Get("Scale")->AsNumber(), 2.5);
    EXPECT_EQ(back.Get("Big")->AsInteger(), 4294967295ll);
    EXPECT_EQ(back.Get("List")->AsArray()[0].Get("ID")->AsInteger(), 7);
    EXPECT_EQ(back.Get("Missing"), nullptr);
}

TEST(Json, KeysKeepTheirOrderAndSetReplaces) {
    TJson doc = TJson::Object();
    doc.Set("b", 1);
    doc.Set("a", 2);
    // Setting a key again keeps its first position, so b still comes before a.
    doc.Set("b", 3);
    EXPECT_EQ(doc.Dump(0), R"({"b":3,"a":2})");
}

TEST(Json, MalformedDocumentsRaise) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "tru", "1 2", "{\"a\":-}"})
        EXPECT_THROW((void)TJson::Parse(bad), std::runtime_error) << bad;
    // Nesting this deep must end in an exception, not in an exhausted stack.
    std::string deep(100000, '[');
    EXPECT_THROW((void)TJson::Parse(deep), std::runtime_error);
    EXPECT_THROW((void)TJson::Parse("\"x\"").AsInteger("Cols"), std::runtime_error);
}

TEST(Json, ErrorsNameWhereTheyAre) {
    struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"{\n  \"Title\": \"x\",\n  \"Ticks\": 1 2\n}", "JSON error at line 3, column "},
        {"{\"Title\": ", "JSON error at line 1, column 11: "},
        {R"({"Pictures": [{"File": "a", "File": "b"}]})",
         "JSON error: Pictures[0].File is given twice"},
        {R"({"a": 1, "a": 1})", "JSON error: a is given twice"},
    };
    for (const auto& c : cases) {
        try {
            (void)TJson::Parse(c.Text);
            ADD_FAILURE() << c.Text;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 matches only at the start, so the rest of the message is free
            // to vary. In the second case the text ends after 10 characters, hence column 11.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

TEST(Json, RealNumbersPrintAsBefore) {
    TJson doc = TJson::Array();
    for (double d : {4.0, 2.5, -0.125, 1e-7, 1e300}) doc.Push(d);
    EXPECT_EQ(doc.Dump(0), "[4,2.5,-0.125,1e-07,1e+300]");
}

TEST(Json, UnicodeEscapesBecomeUtf8) {
    // The two surrogates combine into one code point, U+1F600, which takes four bytes in UTF-8.
    EXPECT_EQ(TJson::Parse(R"("\u00e9\ud83d\ude00")").AsString(), "\xC3\xA9\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace jigsaw::tool

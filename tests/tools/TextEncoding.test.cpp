#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace jigsaw::tool {
namespace {

TEST(TextEncoding, KeepsUtf8AndReadsAnythingElseAsWindowsWestern) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", "plain"},
             {"M\xC3\xA4rchen", "M\xC3\xA4rchen"},              // UTF-8 already
             {"M\xE4rchen", "M\xC3\xA4rchen"},                  // 0xE4 is a-umlaut
             {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},            // euro sign, Y-diaeresis
             {"\x81", "\xC2\x81"},                              // unassigned: the C1 control
             {"\xC3", "\xC3\x83"},                              // a cut-short UTF-8 sequence
             {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // an overlong form is no UTF-8
             {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // nor is a surrogate
         }) {
        EXPECT_EQ(TextToUtf8(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace jigsaw::tool

#include "engine/RLE.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace jigsaw {
namespace {

using TWords = std::vector<uint32_t>;

TWords EncodeWithCodec(const TWords& input) {
    TRLE codec;
    // The codec takes sizes in bytes, so word counts are multiplied by 4 going in and divided by 4
    // coming out.
    codec.SetSource(input.data(), input.size() * 4);
    codec.Encode();
    EXPECT_EQ(codec.DecodedSize(), input.size() * 4);
    const auto* w = reinterpret_cast<const uint32_t*>(codec.EncodedData());
    return TWords(w, w + codec.EncodedSize() / 4);
}

TWords DecodeWithCodec(const TWords& encoded, size_t words) {
    TRLE codec;
    codec.SetEncoded(encoded.data(), words * 4, encoded.size() * 4);
    codec.Decode();
    const auto* w = reinterpret_cast<const uint32_t*>(codec.DecodedData());
    // The length is what was really decoded, which damaged input can leave below the requested
    // capacity.
    return TWords(w, w + codec.DecodedLength() / 4);
}

TEST(RLE, EncodesMaximalAlternatingRunsAndDecodesThemBack) {
    struct Case {
        TWords input;
        TWords encoded;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 5, 7, 0}, {2, 0, 2, 5, 7, 1, 0}},
             {{0, 0, 0, 0, 0}, {5, 0}},
             {{9}, {1, 9}},
             {{0xFF000000, 1, 0, 2}, {2, 0xFF000000, 1, 1, 0, 1, 2}},
             {TWords(100, 0), {100, 0}},  // an all-zero 10 x 10 sprite
         }) {
        EXPECT_EQ(EncodeWithCodec(c.input), c.encoded);
        EXPECT_EQ(DecodeWithCodec(c.encoded, c.input.size()), c.input);
    }
}

TEST(RLE, IgnoresNullAndEmptyInput) {
    TRLE codec;
    const uint32_t word = 3;
    codec.SetSource(&word, 4);
    codec.SetSource(nullptr, 4);
    codec.SetSource(&word, 0);
    codec.Encode();
    // The rejected calls leave the first source in place: the word 3 encodes as {1, 3}, two words
    // or 8 bytes.
    EXPECT_EQ(codec.EncodedSize(), 8u);
    codec.SetEncoded(nullptr, 4, 8);
    codec.SetEncoded(&word, 4, 0);
    EXPECT_EQ(codec.DecodedData(), nullptr);
    codec.Decode();  // no decode buffer: nothing happens
    EXPECT_EQ(codec.DecodedLength(), 0u);
}

TEST(RLE, DamagedDataNeverWritesPastTheBuffer) {
    struct Case {
        TWords encoded;
        size_t words;
        TWords decoded;
    };
    // In {0, 7, 2, 0} the 7 becomes a count, the nonzero 2 marks a literal run, and only 2 and 0
    // remain to copy.
    for (const Case& c : std::vector<Case>{
             {{1000, 0}, 4, {0, 0, 0, 0}},           // zero run longer than the buffer
             {{5, 1, 2}, 4, {1, 2}},                 // literal run past the data's end
             {{3, 1, 2, 3, 4, 5}, 2, {1, 2}},        // literal run longer than the buffer
             {{0, 7, 2, 0}, 3, {2, 0}},              // empty literal: the next record starts at 7
             {{0, 0, 0, 0, 1, 6}, 1, {6}},           // empty zero runs
             {{2}, 4, {}},                           // a lone count
             {{0xFFFFFFFF, 0, 1, 4}, 3, {0, 0, 0}},  // a hostile count
         }) {
        EXPECT_EQ(DecodeWithCodec(c.encoded, c.words), c.decoded);
    }
}

TEST(RLE, DecodesMisalignedData) {
    TWords encoded = {2, 0, 1, 9};
    // The spare leading byte puts the words at an odd address.
    std::vector<uint8_t> bytes(1 + encoded.size() * 4);
    std::memcpy(bytes.data() + 1, encoded.data(), encoded.size() * 4);
    TRLE codec;
    codec.SetEncoded(bytes.data() + 1, 12, encoded.size() * 4);
    codec.Decode();
    const auto* w = reinterpret_cast<const uint32_t*>(codec.DecodedData());
    EXPECT_EQ(TWords(w, w + 3), (TWords{0, 0, 9}));
}

TEST(RLE, RoundTripsARandomSprite) {
    TWords sprite(64 * 48);
    uint32_t x = 12345;
    for (auto& w : sprite) {
        x = x * 1103515245 + 12345;
        // Setting the top byte keeps the other words nonzero, so zeros come only from the modulo
        // test; the fixed seed makes failures repeatable.
        w = (x >> 16) % 3 == 0 ? 0 : 0xFF000000 | x;
    }
    TWords encoded = TRLE::EncodeWords(sprite);
    TWords decoded(sprite.size());
    EXPECT_EQ(TRLE::DecodeWords(encoded.data(), encoded.size(), decoded.data(), decoded.size()),
              sprite.size());
    EXPECT_EQ(decoded, sprite);
}

// Sprites stay encoded for the whole game: the output holds its words and no more, also
// when it is a vector reused from a larger sprite.
TEST(RLE, TheEncodingTakesNoMoreRoomThanItsWords) {
    TWords out(5000, 7);
    for (const TWords& input : {TWords{0, 0, 5, 7, 0}, TWords(1000, 3), TWords(1000, 0),
                                TWords{1, 0, 2, 0, 3, 0, 4, 0, 5}, TWords{}}) {
        TRLE::EncodeWords(input, out);
        EXPECT_EQ(out, TRLE::EncodeWords(input));
        EXPECT_EQ(out.capacity(), out.size()) << input.size();
    }
}

}  // namespace
}  // namespace jigsaw

#include "engine/RLE.h"

#include <algorithm>
#include <cstring>

namespace jigsaw {

void TRLE::SetSource(const void* data, size_t size) {
    if (data == nullptr || size == 0) return;
    FDecoded.clear();
    FDecoded.shrink_to_fit();
    FDecodedBytes = 0;
    FDecodedLength = 0;
    FInput.resize(size / 4);
    std::memcpy(FInput.data(), data, FInput.size() * 4);
    FDecodedSize = size;
}

void TRLE::Encode() {
    EncodeWords(FInput, FOutput);
    FEncodedData = reinterpret_cast<const uint8_t*>(FOutput.data());
    FEncodedSize = FOutput.size() * 4;
}

void TRLE::SetEncoded(const void* data, size_t decodedSize, size_t encodedSize) {
    if (data == nullptr || encodedSize == 0) return;
    // Decode reads whole words through this pointer, so misaligned bytes are copied first. Aligned
    // data is used in place and must outlive its use here.
    if (reinterpret_cast<uintptr_t>(data) % alignof(uint32_t) != 0) {
        FAligned.resize((encodedSize + 3) / 4);
        FAligned.back() = 0;
        std::memcpy(FAligned.data(), data, encodedSize);
        data = FAligned.data();
    }
    FEncodedData = static_cast<const uint8_t*>(data);
    FEncodedSize = encodedSize;
    FDecodedSize = decodedSize;
    // Rounding up makes room for a partial last word, which Decode never fills: 10 bytes allocate
    // 3 words, at most 2 are written and the third stays zero.
    FDecoded.assign((decodedSize + 3) / 4, 0);
    FDecodedBytes = decodedSize;
    FDecodedLength = 0;
}

void TRLE::Decode() {
    if (FDecoded.empty() || FEncodedData == nullptr || FEncodedSize == 0) return;
    size_t words = DecodeWords(reinterpret_cast<const uint32_t*>(FEncodedData), FEncodedSize / 4,
                               FDecoded.data(), FDecodedBytes / 4);
    FDecodedLength = words * 4;
}

void TRLE::EncodeWords(std::span<const uint32_t> input, std::vector<uint32_t>& output) {
    output.clear();
    const size_t n = input.size();
    // The encoded size first, so that the output holds exactly its words: sprites are kept
    // encoded for the whole game, and growing the vector would leave them up to twice as large.
    size_t words = 0;
    for (size_t at = 0; at < n;) {
        const bool clear = input[at] == 0;
        const size_t start = at;
        while (at < n && (input[at] == 0) == clear) ++at;
        words += clear ? 2 : 1 + (at - start);
    }
    if (output.capacity() > words) output.shrink_to_fit();
    output.reserve(words);
    size_t i = 0;
    while (i < n) {
        size_t start = i;
        if (input[i] == 0) {
            while (i < n && input[i] == 0) ++i;
            output.push_back(static_cast<uint32_t>(i - start));
            output.push_back(0);
        } else {
            while (i < n && input[i] != 0) ++i;
            output.push_back(static_cast<uint32_t>(i - start));
            output.insert(output.end(), input.begin() + static_cast<std::ptrdiff_t>(start),
                          input.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::vector<uint32_t> TRLE::EncodeWords(std::span<const uint32_t> input) {
    std::vector<uint32_t> output;
    EncodeWords(input, output);
    return output;
}

size_t TRLE::DecodeWords(const uint32_t* encoded, size_t encodedWords, uint32_t* out,
                         size_t outWords) noexcept {
    // WalkRuns clips each run before calling back, so neither copy needs its own bounds check.
    // With outWords 3, the records 2, 5, 7, 2, 0 give 5, 7, 0 and the answer 3.
    return WalkRuns(
        encoded, encodedWords, outWords,
        [out](size_t at, size_t count) { std::memset(out + at, 0, count * 4); },
        [out](size_t at, const uint32_t* words, size_t count) {
            std::memcpy(out + at, words, count * 4);
        });
}

}  // namespace jigsaw

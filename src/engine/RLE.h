#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace jigsaw {

// The run-length codec of piece sprites. A sprite's transparent pixels are exactly 0, so the
// encoded form is a sequence of records of 32-bit words:
//   zero run     n, 0            n words of value 0
//   literal run  n, w1 ... wn    n words, none of them 0
// A decoder tells the two apart by the word after the count. The input is cut into maximal
// alternating runs of zero and non-zero words, one record each, in input order.
//
// One codec serves one creator or one play field; it is not shared between threads.
class TRLE {
  public:
    // Takes a copy of `size` bytes to encode (whole 32-bit words; a trailing partial word is not
    // encoded). A null pointer or a zero size is ignored. Frees a decode buffer the codec owns.
    void SetSource(const void* data, size_t size);
    // Encodes the source. The result stays valid until the next Encode: copy it out at once.
    void Encode();

    // Takes encoded data that stays the caller's, and allocates a decode buffer of
    // `decodedSize` bytes. A null pointer or a zero encoded size is ignored.
    void SetEncoded(const void* data, size_t decodedSize, size_t encodedSize);
    // Expands the records into the decode buffer, if there are both a buffer and encoded data.
    // Damaged data never writes past the buffer: a record reaching beyond it is cut short.
    void Decode();

    // After Encode: the output; after SetEncoded: the caller's data.
    [[nodiscard]] const uint8_t* EncodedData() const noexcept { return FEncodedData; }
    [[nodiscard]] size_t EncodedSize() const noexcept { return FEncodedSize; }
    [[nodiscard]] size_t DecodedSize() const noexcept { return FDecodedSize; }
    [[nodiscard]] const uint8_t* DecodedData() const noexcept {
        return FDecoded.empty() ? nullptr : reinterpret_cast<const uint8_t*>(FDecoded.data());
    }
    // Bytes written by the last Decode.
    [[nodiscard]] size_t DecodedLength() const noexcept { return FDecodedLength; }

    // The codec's two halves on plain word buffers, for callers that decode straight into a
    // bitmap's pixels. DecodeWords answers the number of words written (at most outWords).
    static void EncodeWords(std::span<const uint32_t> input, std::vector<uint32_t>& output);
    [[nodiscard]] static std::vector<uint32_t> EncodeWords(std::span<const uint32_t> input);
    static size_t DecodeWords(const uint32_t* encoded, size_t encodedWords, uint32_t* out,
                              size_t outWords) noexcept;

    // Walks the records as DecodeWords expands them into a buffer of outWords words, without
    // writing anything: zero(at, count) for each zero run and literal(at, words, count) for each
    // literal run, `at` being the index of the run's first word in the decoded buffer. Damaged
    // data is cut exactly where DecodeWords cuts it. Answers the number of words covered.
    // Drawing a sprite straight from its runs skips the transparent ones for nothing.
    template <typename TZero, typename TLiteral>
    static size_t WalkRuns(const uint32_t* encoded, size_t encodedWords, size_t outWords,
                           TZero&& zero, TLiteral&& literal);

  private:
    std::vector<uint32_t> FInput;
    std::vector<uint32_t> FOutput;
    std::vector<uint32_t> FAligned;  // copy of misaligned encoded data handed in
    const uint8_t* FEncodedData = nullptr;
    size_t FEncodedSize = 0;
    size_t FDecodedSize = 0;
    std::vector<uint32_t> FDecoded;
    size_t FDecodedBytes = 0;  // the decode buffer's size in bytes
    size_t FDecodedLength = 0;
};

template <typename TZero, typename TLiteral>
size_t TRLE::WalkRuns(const uint32_t* encoded, size_t encodedWords, size_t outWords, TZero&& zero,
                      TLiteral&& literal) {
    size_t in = 0;
    size_t written = 0;
    while (in < encodedWords && written < outWords) {
        const size_t count = encoded[in];
        if (in + 1 >= encodedWords) break;  // a count without anything after it
        const uint32_t* run = encoded + in + 1;
        if (*run == 0) {
            const size_t take = std::min(count, outWords - written);
            if (take > 0) zero(written, take);
            written += take;
            in += 2;
        } else {
            const size_t available = encodedWords - in - 1;
            const size_t take = std::min({count, available, outWords - written});
            if (take > 0) literal(written, run, take);
            written += take;
            in += 1 + std::min(count, available);
        }
    }
    return written;
}

}  // namespace jigsaw

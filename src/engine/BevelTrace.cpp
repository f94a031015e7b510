// Tracing a piece sprite's outline into a compact polygon for its bevel.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "engine/BevelPoly.h"

namespace jigsaw {
namespace {

// The scratch mask of the tracer: which pixels are marked as the piece's border, one bit a
// pixel, each row a whole number of 64-bit words. Marking works on whole words at a time.
class TMask {
  public:
    explicit TMask(const TBitmap32& sprite)
        : FWidth(sprite.Width()),
          FHeight(sprite.Height()),
          FWords((static_cast<size_t>(FWidth) + 63) / 64),
          FBits(FWords * static_cast<size_t>(FHeight), 0) {}

    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }
    // A position outside the mask is never marked.
    [[nodiscard]] bool Marked(int x, int y) const {
        return x >= 0 && y >= 0 && x < FWidth && y < FHeight && (Word(x, y) & Bit(x)) != 0;
    }
    void Visit(int x, int y) { Word(x, y) &= ~Bit(x); }
    void Mark(int x, int y) { Word(x, y) |= Bit(x); }
    [[nodiscard]] bool MarkedNeighbour(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx != 0 || dy != 0) && Marked(x + dx, y + dy)) return true;
        return false;
    }
    // The first marked pixel in row-major order, if any.
    [[nodiscard]] bool FirstMarked(int& x, int& y) const {
        for (size_t i = 0; i < FBits.size(); ++i)
            if (FBits[i] != 0) {
                y = static_cast<int>(i / FWords);
                x = static_cast<int>((i % FWords) * 64 +
                                     static_cast<size_t>(std::countr_zero(FBits[i])));
                return true;
            }
        return false;
    }

    // Marks the border of the sprite's visible pixels as a walk along each row and then along
    // each column would: on every line the first pixel of each run, the first pixel after it,
    // and the line's last pixel when a run reaches it; the column walk counts the row marks as
    // visible. Along a line, a pixel is such a border exactly where it differs, visible or not,
    // from the pixel before it, so each row's marks are the row XOR-ed with itself moved one
    // pixel on, and each column's the rows XOR-ed with the row above.
    void MarkBorders(const TBitmap32& sprite) {
        const size_t words = FWords;
        if (words == 0) return;
        const uint64_t lastBit = uint64_t{1} << ((static_cast<size_t>(FWidth) - 1) % 64);
        const uint64_t lastMask = lastBit | (lastBit - 1);  // the bits of the last word in use
        std::vector<uint64_t> visible(words), above(words, 0);
        for (int y = 0; y < FHeight; ++y) {
            const TColor32* row = sprite.ScanLine(y);
            std::fill(visible.begin(), visible.end(), 0);
            for (int x = 0; x < FWidth; ++x)
                visible[static_cast<size_t>(x) / 64] |= uint64_t{row[x] != 0} << (x % 64);
            uint64_t* marks = &FBits[static_cast<size_t>(y) * words];
            uint64_t carry = 0;  // the last pixel of the previous word
            for (size_t k = 0; k < words; ++k) {
                const uint64_t v = visible[k];
                marks[k] = v ^ ((v << 1) | carry);
                carry = v >> 63;
            }
            marks[words - 1] = (marks[words - 1] | (visible[words - 1] & lastBit)) & lastMask;
            for (size_t k = 0; k < words; ++k) {
                const uint64_t nonZero = visible[k] | marks[k];
                marks[k] |= nonZero ^ above[k];
                above[k] = nonZero;
            }
        }
        // A column's last pixel is marked wherever it is not clear.
        uint64_t* last = &FBits[(static_cast<size_t>(FHeight) - 1) * words];
        for (size_t k = 0; k < words; ++k) last[k] |= above[k];
    }

  private:
    [[nodiscard]] static uint64_t Bit(int x) { return uint64_t{1} << (x % 64); }
    [[nodiscard]] uint64_t& Word(int x, int y) {
        return FBits[static_cast<size_t>(y) * FWords + static_cast<size_t>(x) / 64];
    }
    [[nodiscard]] uint64_t Word(int x, int y) const {
        return FBits[static_cast<size_t>(y) * FWords + static_cast<size_t>(x) / 64];
    }

    int FWidth;
    int FHeight;
    size_t FWords;
    std::vector<uint64_t> FBits;
};

struct TPixel {
    int X;
    int Y;
    bool operator==(const TPixel&) const = default;
};

// A one-pixel-wide spur more than a pixel long, where a straight side overshoots the corner of
// the piece, leads the walk into a dead end: it cleared the spur's pixels on the way in. Rather
// than stop there and let the closing edge cut straight across the piece, the walk goes back
// over the pixels it took to the last one that still touches a marked pixel, appending the
// corners of the way back, and carries on from there. False when no such pixel is left.
template <typename TAppend>
bool WalkBack(const TMask& m, std::vector<TPixel>& trail, int& x, int& y, TAppend append) {
    size_t keep = trail.size();
    while (keep > 0 && !m.MarkedNeighbour(trail[keep - 1].X, trail[keep - 1].Y)) --keep;
    if (keep == 0) return false;
    std::vector<TPixel> way{{x, y}};
    for (size_t i = trail.size(); i-- > keep - 1;)
        if (!(trail[i] == way.back())) way.push_back(trail[i]);
    auto step = [&](size_t i) { return TPixel{way[i].X - way[i - 1].X, way[i].Y - way[i - 1].Y}; };
    for (size_t i = 1; i < way.size(); ++i)
        if (i + 1 == way.size() || !(step(i) == step(i + 1))) append(way[i].X, way[i].Y);
    trail.resize(keep);
    x = trail.back().X;
    y = trail.back().Y;
    return true;
}

}  // namespace

void TraceSpriteOutline(const TBitmap32& sprite, TPolygon32::TContour& contour) {
    if (sprite.Empty()) return;
    TMask m(sprite);
    const int w = m.Width();
    const int h = m.Height();
    m.MarkBorders(sprite);

    int sx = -1;
    int sy = -1;
    if (!m.FirstMarked(sx, sy)) return;

    auto append = [&](int x, int y) { contour.push_back({Fixed(x), Fixed(y)}); };
    std::vector<TPixel> trail;  // the pixels the walk has visited, in order
    bool closed = false;        // the walk has come back over its start
    auto visit = [&](int x, int y) {
        m.Visit(x, y);
        trail.push_back({x, y});
        if (x == sx && y == sy) closed = true;
    };
    append(sx, sy);
    int px = sx, py = sy;  // previous
    int cx = sx, cy = sy;  // current
    // Every step visits at least one marked pixel, and a pixel is marked again only once per
    // step, so the walk ends; the bound guards against a shape that would re-mark in a cycle.
    const long long maxSteps = 4LL * w * h + 16;
    for (long long step = 0; step < maxSteps; ++step) {
        if (step > 0) {
            px = cx;
            py = cy;
        }
        int x = cx, y = cy;
        if (m.Marked(x - 1, y - 1) && !m.Marked(x, y - 1) && !m.Marked(x + 1, y - 1)) {
            // up-left
            while (m.Marked(x - 1, y - 1) && !m.Marked(x, y - 1)) {
                visit(x - 1, y - 1);
                --x;
                --y;
            }
        } else if (m.Marked(x, y - 1)) {
            // up
            while (m.Marked(x, y - 1)) {
                visit(x, y - 1);
                --y;
            }
            if (m.Marked(x + 1, y)) {
                append(x, y);
                m.Mark(x, y);
            }
        } else if (m.Marked(x + 1, y - 1)) {
            // up-right
            while (m.Marked(x + 1, y - 1)) {
                visit(x + 1, y - 1);
                ++x;
                --y;
            }
        } else if (m.Marked(x + 1, y)) {
            // right
            do {
                visit(x + 1, y);
                ++x;
            } while (!m.Marked(x, y - 1) && m.Marked(x + 1, y));
            if (m.Marked(x, y - 1) && x == w - 1) {
                append(x, y);
                m.Mark(x, y);
            }
        } else if (m.Marked(x + 1, y + 1)) {
            // down-right
            while (m.Marked(x + 1, y + 1)) {
                visit(x + 1, y + 1);
                ++x;
                ++y;
            }
            if (m.Marked(x, y - 1)) {
                m.Mark(x, y);
                --x;
                --y;
            }
        } else if (m.Marked(x, y + 1)) {
            // down
            while (m.Marked(x, y + 1)) {
                visit(x, y + 1);
                ++y;
            }
            if (m.Marked(x + 1, y)) {
                append(x, y);
                m.Mark(x, y);
                ++x;
            }
        } else if (m.Marked(x - 1, y + 1) && !m.Marked(x - 1, y)) {
            // down-left
            while (m.Marked(x - 1, y + 1) && !m.Marked(x - 1, y)) {
                visit(x - 1, y + 1);
                --x;
                ++y;
            }
        } else if (m.Marked(x - 1, y)) {
            // left
            do {
                visit(x - 1, y);
                --x;
            } while (!m.Marked(x, y - 1) && m.Marked(x - 1, y));
        }
        cx = x;
        cy = y;
        append(cx, cy);
        if (cx == px && cy == py) {
            // Stuck away from the start with nothing marked around: a dead end, not the end.
            const bool deadEnd = !closed && !m.MarkedNeighbour(cx, cy) &&
                                 (std::abs(cx - sx) > 1 || std::abs(cy - sy) > 1);
            if (!deadEnd) break;
            contour.pop_back();
            if (!WalkBack(m, trail, cx, cy, append)) {
                append(cx, cy);
                break;
            }
        }
    }

    // Having come back to its start, the walk can still wander on over marks left beside its
    // own way, ending a few pixels off; the closing edge would then cut back across the corner.
    // The outline is complete at the start, so such a tail is dropped.
    const TFixedPoint start = contour.front();
    const TFixedPoint last = contour.back();
    if (std::abs(last.X - start.X) > FixedOne || std::abs(last.Y - start.Y) > FixedOne) {
        for (size_t k = 1; k + 1 < contour.size(); ++k)
            if (contour[k] == start) {
                contour.resize(k + 1);
                contour.push_back(start);  // where the walk would have stopped
                break;
            }
    }
}

}  // namespace jigsaw

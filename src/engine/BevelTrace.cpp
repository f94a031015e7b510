// Tracing a piece sprite's outline into a compact polygon for its bevel.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "engine/BevelPoly.h"

namespace jigsaw {
namespace {

// Which pixels of a sprite are visible, one bit a pixel, each row a whole number of 64-bit
// words; bits beyond the sprite's width are 0.
class TBitRows {
  public:
    TBitRows(int width, int height)
        : FWidth(width),
          FHeight(height),
          FWords((static_cast<size_t>(width) + 63) / 64),
          FBits(FWords * static_cast<size_t>(height), 0) {}

    [[nodiscard]] static TBitRows Visible(const TBitmap32& sprite) {
        TBitRows v(sprite.Width(), sprite.Height());
        for (int y = 0; y < v.FHeight; ++y) {
            const TColor32* row = sprite.ScanLine(y);
            uint64_t* bits = v.Row(y);
            for (size_t k = 0; k < v.FWords; ++k) {
                const size_t first = k * 64;
                const size_t count = std::min<size_t>(64, static_cast<size_t>(v.FWidth) - first);
                uint64_t word = 0;
                for (size_t i = 0; i < count; ++i) word |= uint64_t{row[first + i] != 0} << i;
                bits[k] = word;
            }
        }
        return v;
    }

    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }
    [[nodiscard]] size_t Words() const { return FWords; }
    [[nodiscard]] uint64_t* Row(int y) { return &FBits[static_cast<size_t>(y) * FWords]; }
    [[nodiscard]] const uint64_t* Row(int y) const {
        return &FBits[static_cast<size_t>(y) * FWords];
    }
    [[nodiscard]] bool Test(int x, int y) const {
        return (Row(y)[static_cast<unsigned>(x) / 64] >> (static_cast<unsigned>(x) % 64)) & 1;
    }
    void Set(int x, int y) { Row(y)[static_cast<unsigned>(x) / 64] |= Bit(x); }
    void Reset(int x, int y) { Row(y)[static_cast<unsigned>(x) / 64] &= ~Bit(x); }
    // The bits of the last word that lie inside the width.
    [[nodiscard]] uint64_t LastWordMask() const {
        const unsigned used = static_cast<unsigned>(FWidth - 1) % 64 + 1;
        return used == 64 ? ~uint64_t{0} : (uint64_t{1} << used) - 1;
    }

  private:
    [[nodiscard]] static uint64_t Bit(int x) {
        return uint64_t{1} << (static_cast<unsigned>(x) % 64);
    }

    int FWidth = 0;
    int FHeight = 0;
    size_t FWords = 0;
    std::vector<uint64_t> FBits;
};

// The marks of a walk along one row of `words` words: each pixel XOR the pixel before it (towards
// smaller x when `rightwards`, else towards larger x; 0 beyond the row), and the walk's last
// pixel where it is set. lastMask holds the bits of the last word inside the row, and no mark
// is left beyond them.
void MarkAlongRow(const uint64_t* in, uint64_t* out, size_t words, bool rightwards,
                  uint64_t lastMask) {
    const uint64_t lastBit = (lastMask >> 1) + 1;  // the row's last pixel
    if (rightwards) {
        uint64_t carry = 0;
        for (size_t k = 0; k < words; ++k) {
            out[k] = in[k] ^ ((in[k] << 1) | carry);
            carry = in[k] >> 63;
        }
        out[words - 1] |= in[words - 1] & lastBit;
    } else {
        for (size_t k = 0; k < words; ++k) {
            const uint64_t next = k + 1 < words ? in[k + 1] << 63 : 0;
            out[k] = in[k] ^ ((in[k] >> 1) | next);
        }
        out[0] |= in[0] & 1;
    }
    out[words - 1] &= lastMask;
}

// The border marks of the tracer for quarter turn q of a sprite, kept in the unturned sprite's
// own orientation, from the sprite's visible pixels.
//
// The tracer marks a turned sprite's border by walking each of its rows from the left, then
// each of its columns from the top: on every line it marks the first pixel of each run of
// visible pixels, the first pixel after it and the line's last pixel when a run reaches it,
// and the column walk counts the row marks as visible. Along a line such a border pixel is
// exactly one that differs, visible or not, from the pixel before it. In the unturned sprite the
// turned rows and columns are rows or columns walked one way or the other:
//   turn 0: rows to the right, then columns down;  turn 1: columns up, then rows to the right;
//   turn 2: rows to the left, then columns up;     turn 3: columns down, then rows to the left.
// A walk along rows compares each row with itself moved one pixel; along columns, each row with
// the row before it; both a 64-pixel word at a time.
TBitRows TurnMarks(const TBitRows& visible, int q) {
    const int h = visible.Height();
    const size_t words = visible.Words();
    TBitRows marks(visible.Width(), h);
    if (words == 0 || h == 0) return marks;
    const uint64_t lastMask = visible.LastWordMask();
    const bool rowsFirst = q == 0 || q == 2;
    const bool rightwards = q == 0 || q == 1;
    const bool downwards = q == 0 || q == 3;
    std::vector<uint64_t> nonZero(words), before(words, 0);
    const uint64_t* previous = nullptr;  // the row walked before, for a column walk first
    for (int i = 0; i < h; ++i) {
        const int y = downwards ? i : h - 1 - i;
        const uint64_t* v = visible.Row(y);
        uint64_t* m = marks.Row(y);
        if (rowsFirst) {
            // The row walk, then the column walk over what it left visible or marked.
            MarkAlongRow(v, m, words, rightwards, lastMask);
            for (size_t k = 0; k < words; ++k) {
                nonZero[k] = v[k] | m[k];
                m[k] |= nonZero[k] ^ before[k];
                before[k] = nonZero[k];
            }
            // A column's last pixel is marked wherever it is not clear.
            if (i + 1 == h)
                for (size_t k = 0; k < words; ++k) m[k] |= nonZero[k];
        } else {
            // The column walk, then the row walk over what it left visible or marked. A
            // column's last pixel is marked wherever it is visible.
            for (size_t k = 0; k < words; ++k) {
                m[k] = v[k] ^ (previous != nullptr ? previous[k] : 0);
                if (i + 1 == h) m[k] |= v[k];
                nonZero[k] = v[k] | m[k];
            }
            previous = v;
            std::vector<uint64_t>& along = before;  // scratch
            MarkAlongRow(nonZero.data(), along.data(), words, rightwards, lastMask);
            for (size_t k = 0; k < words; ++k) m[k] |= along[k];
        }
    }
    return marks;
}

// The tracer's scratch mask for quarter turn Q: the turned sprite's marked pixels, seen in the
// turned sprite's coordinates through the unturned sprite's marks.
template <int Q>
class TMask {
  public:
    explicit TMask(TBitRows marks) : FMarks(std::move(marks)) {
        const bool across = Q == 1 || Q == 3;
        FWidth = across ? FMarks.Height() : FMarks.Width();
        FHeight = across ? FMarks.Width() : FMarks.Height();
    }

    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }
    // A position outside the mask is never marked.
    [[nodiscard]] bool Marked(int x, int y) const {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(FWidth) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(FHeight))
            return false;
        const auto [ux, uy] = Unturned(x, y);
        return FMarks.Test(ux, uy);
    }
    void Visit(int x, int y) {
        const auto [ux, uy] = Unturned(x, y);
        FMarks.Reset(ux, uy);
    }
    void Mark(int x, int y) {
        const auto [ux, uy] = Unturned(x, y);
        FMarks.Set(ux, uy);
    }
    [[nodiscard]] bool MarkedNeighbour(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx != 0 || dy != 0) && Marked(x + dx, y + dy)) return true;
        return false;
    }
    // The first marked pixel in the turned sprite's row-major order, if any.
    [[nodiscard]] bool FirstMarked(int& x, int& y) const {
        if constexpr (Q == 0) {
            const size_t words = FMarks.Words();
            for (int row = 0; row < FMarks.Height(); ++row)
                for (size_t k = 0; k < words; ++k)
                    if (const uint64_t bits = FMarks.Row(row)[k]; bits != 0) {
                        x = static_cast<int>(k * 64) + std::countr_zero(bits);
                        y = row;
                        return true;
                    }
            return false;
        }
        for (int ty = 0; ty < FHeight; ++ty)
            for (int tx = 0; tx < FWidth; ++tx)
                if (Marked(tx, ty)) {
                    x = tx;
                    y = ty;
                    return true;
                }
        return false;
    }

  private:
    // Where pixel (x, y) of the turned sprite lies in the unturned one: the inverse of the
    // turns of Rotate90, Rotate180 and Rotate270.
    [[nodiscard]] std::pair<int, int> Unturned(int x, int y) const {
        if constexpr (Q == 1) return {y, FMarks.Height() - 1 - x};
        if constexpr (Q == 2) return {FMarks.Width() - 1 - x, FMarks.Height() - 1 - y};
        if constexpr (Q == 3) return {FMarks.Width() - 1 - y, x};
        return {x, y};
    }

    TBitRows FMarks;
    int FWidth;
    int FHeight;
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
template <typename TMaskView, typename TAppend>
bool WalkBack(const TMaskView& m, std::vector<TPixel>& trail, int& x, int& y, TAppend append) {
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

namespace {

// One step of the walk from (x, y): along the first marked direction, clockwise from up-left,
// as far as it goes, leaving (x, y) where it stopped.
template <typename TMaskView, typename TVisit, typename TAppend>
void StepOutline(TMaskView& m, int& x, int& y, TVisit& visit, TAppend& append) {
    const int w = m.Width();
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
}

// Having come back to its start, the walk can still wander on over marks left beside its own
// way, ending a few pixels off; the closing edge would then cut back across the corner. The
// outline is complete at the start, so such a tail is dropped.
void DropTail(TPolygon32::TContour& contour) {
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

// Walks the marked border of m into contour (see TraceSpriteOutline).
template <typename TMaskView>
void WalkOutline(TMaskView& m, TPolygon32::TContour& contour) {
    const int w = m.Width();
    const int h = m.Height();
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
        StepOutline(m, x, y, visit, append);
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

    DropTail(contour);
}

}  // namespace

void TraceSpriteOutline(const TBitmap32& sprite, TPolygon32::TContour& contour) {
    TraceSpriteOutlines(sprite, 1, {&contour, 1});
}

void TraceSpriteOutlines(const TBitmap32& sprite, int turns,
                         std::span<TPolygon32::TContour> contours) {
    if (sprite.Empty()) return;
    const TBitRows visible = TBitRows::Visible(sprite);
    auto trace = [&]<int Q>() {
        if (Q >= turns || static_cast<size_t>(Q) >= contours.size()) return;
        TMask<Q> m(TurnMarks(visible, Q));
        WalkOutline(m, contours[Q]);
    };
    trace.template operator()<0>();
    trace.template operator()<1>();
    trace.template operator()<2>();
    trace.template operator()<3>();
}

}  // namespace jigsaw

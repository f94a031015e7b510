/*
 * Resamples one bitmap onto another, either by looking up one source pixel per destination pixel
 * or by weighted averaging in two passes. For the averaging, Contributions turns the chosen kernel
 * into integer weight lists, one call per axis. StretchDraw then builds each destination row by
 * summing source rows vertically into one row of rounded pixels and summing that row horizontally.
 * Finished rows go through CombineRow, which applies the source's draw mode, while StretchNearest
 * writes straight into its destination.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/Bitmap32.h"

namespace jigsaw {

namespace {

// Weights are integers summing to exactly 1 << WeightBits for every destination pixel, so a
// flat area stays exactly flat.
constexpr int WeightBits = 14;
constexpr int WeightOne = 1 << WeightBits;

double Tent(double t) {
    t = std::fabs(t);
    return t < 1 ? 1 - t : 0;
}

// Adjacent samples at t = -1, 0, 1 weigh 1/6, 4/6, 1/6, so even a centre that falls exactly on a
// source pixel takes in its neighbours.
double CubicBSpline(double t) {
    t = std::fabs(t);
    if (t < 1) return (4 - 6 * t * t + 3 * t * t * t) / 6;
    if (t < 2) return (2 - t) * (2 - t) * (2 - t) / 6;
    return 0;
}

struct TContributors {
    // For destination pixel d: weights Weight[Start[d] .. Start[d + 1]) on source pixels
    // Index[...] (relative to the source rectangle, already clamped into it).
    std::vector<int> Start;
    // Near a border the same index can occur several times in one list, because clamping folds
    // outside positions onto the edge pixel.
    std::vector<int> Index;
    std::vector<int> Weight;
};

// The contributions of the source pixels [0, srcSize) to the destination pixels
// [first, last) of a destination of dstSize pixels.
TContributors Contributions(int srcSize, int dstSize, int first, int last, TStretchFilter filter) {
    const double scale = double(srcSize) / dstSize;
    const double widen = std::max(scale, 1.0);
    const double radius = (filter == sfSpline ? 2.0 : 1.0) * widen;
    TContributors c;
    c.Start.reserve(size_t(last - first) + 1);
    std::vector<double> raw;
    for (int d = first; d < last; ++d) {
        c.Start.push_back(int(c.Index.size()));
        const double centre = (d + 0.5) * scale - 0.5;
        const int lo = int(std::floor(centre - radius)), hi = int(std::ceil(centre + radius));
        raw.clear();
        // A widened kernel sums to more than 1 (2 in the shrinking example), so the weights are
        // divided by their total.
        double total = 0;
        for (int i = lo; i <= hi; ++i) {
            const double t = (i - centre) / widen;
            const double w = filter == sfSpline ? CubicBSpline(t) : Tent(t);
            raw.push_back(w);
            total += w;
        }
        // Integer weights; the rounding remainder goes to the largest weight.
        const size_t base = c.Index.size();
        int sum = 0;
        size_t largest = base;  // set by the first weight kept
        for (int i = lo; i <= hi; ++i) {
            const int w = int(std::lround(raw[size_t(i - lo)] / total * WeightOne));
            if (w == 0) continue;
            c.Index.push_back(std::clamp(i, 0, srcSize - 1));
            c.Weight.push_back(w);
            if (c.Weight.size() == base + 1 || w > c.Weight[largest]) largest = c.Weight.size() - 1;
            sum += w;
        }
        if (c.Index.size() == base) {  // cannot happen with these kernels; be safe anyway
            c.Index.push_back(std::clamp(int(std::lround(centre)), 0, srcSize - 1));
            c.Weight.push_back(0);
            largest = base;
        }
        // With the spline at scale 1 the rounded weights are 2731, 10923, 2731, which sum to
        // 16385; the middle one drops to 10922.
        c.Weight[largest] += WeightOne - sum;
    }
    // Closing entry, so that Start[d + 1] also exists for the last pixel.
    c.Start.push_back(int(c.Index.size()));
    return c;
}

// Half of WeightOne is added before the shift to round to nearest: 255 at half weight is 2088960,
// which gives 128.
inline uint32_t Channel(int64_t acc) {
    return uint32_t(std::clamp<int64_t>((acc + WeightOne / 2) >> WeightBits, 0, 255));
}

}  // namespace

void TBitmap32::StretchDraw(const TRect& dstRect, const TRect& srcRect, const TBitmap32& src) {
    const TRect s = srcRect.Intersect(src.BoundsRect());
    if (s.Empty() || dstRect.Empty()) return;
    // Equal sizes need no resampling, so even the spline filter leaves such a drawing unsmoothed.
    if (s.Width() == dstRect.Width() && s.Height() == dstRect.Height())
        return Draw(dstRect.Left, dstRect.Top, s, src);
    const TRect clip = dstRect.Intersect(BoundsRect());
    if (clip.Empty()) return;
    // Rows are written while later ones still have to be read from the source, so drawing onto
    // itself works from a copy, which also carries the filter and draw settings.
    if (&src == this) {
        const TBitmap32 copy = src;
        return StretchDraw(dstRect, s, copy);
    }
    const int64_t sw = s.Width(), sh = s.Height();
    const int64_t dw = dstRect.Width(), dh = dstRect.Height();
    std::vector<TColor32> out(size_t(clip.Width()));

    if (src.FStretchFilter == sfNearest) {
        // The column mapping is the same for every row, so it is worked out once.
        std::vector<int> xmap(out.size());
        for (int x = clip.Left; x < clip.Right; ++x)
            xmap[size_t(x - clip.Left)] =
                s.Left + NearestSource(x - dstRect.Left, int(sw), int(dw));
        for (int y = clip.Top; y < clip.Bottom; ++y) {
            const int sy = s.Top + NearestSource(y - dstRect.Top, int(sh), int(dh));
            const TColor32* srow = src.ScanLine(sy);
            for (size_t i = 0; i < out.size(); ++i) out[i] = srow[xmap[i]];
            CombineRow(ScanLine(y) + clip.Left, out.data(), clip.Width(), src);
        }
        return;
    }

    // Positions count from dstRect, not from clip, so clipping doesn't shift the resampled
    // picture.
    const TContributors horz = Contributions(int(sw), int(dw), clip.Left - dstRect.Left,
                                             clip.Right - dstRect.Left, src.FStretchFilter);
    const TContributors vert = Contributions(int(sh), int(dh), clip.Top - dstRect.Top,
                                             clip.Bottom - dstRect.Top, src.FStretchFilter);
    // Only the source columns that some destination column reads are filtered vertically.
    const int colLo = *std::min_element(horz.Index.begin(), horz.Index.end());
    const int colHi = *std::max_element(horz.Index.begin(), horz.Index.end());
    const size_t cols = size_t(colHi - colLo + 1);
    // Four sums per column in the order A, R, G, B; 32 bits suffice because a sum peaks at 255 *
    // 16384 = 4177920.
    std::vector<int32_t> acc(cols * 4);
    std::vector<TColor32> column(cols);
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        const size_t d = size_t(y - clip.Top);
        std::fill(acc.begin(), acc.end(), 0);
        for (int k = vert.Start[d]; k < vert.Start[d + 1]; ++k) {
            const TColor32* srow = src.ScanLine(s.Top + vert.Index[size_t(k)]) + s.Left + colLo;
            const int32_t w = vert.Weight[size_t(k)];
            for (size_t i = 0; i < cols; ++i) {
                const TColor32 p = srow[i];
                acc[4 * i] += int32_t(p >> 24) * w;
                acc[4 * i + 1] += int32_t((p >> 16) & 0xFF) * w;
                acc[4 * i + 2] += int32_t((p >> 8) & 0xFF) * w;
                acc[4 * i + 3] += int32_t(p & 0xFF) * w;
            }
        }
        for (size_t i = 0; i < cols; ++i)
            column[i] = (Channel(acc[4 * i]) << 24) | (Channel(acc[4 * i + 1]) << 16) |
                        (Channel(acc[4 * i + 2]) << 8) | Channel(acc[4 * i + 3]);
        for (size_t x = 0; x < out.size(); ++x) {
            int64_t a = 0, r = 0, g = 0, b = 0;
            for (int k = horz.Start[x]; k < horz.Start[x + 1]; ++k) {
                // column starts at source column colLo, hence the subtraction.
                const TColor32 p = column[size_t(horz.Index[size_t(k)] - colLo)];
                const int64_t w = horz.Weight[size_t(k)];
                a += int64_t(p >> 24) * w;
                r += int64_t((p >> 16) & 0xFF) * w;
                g += int64_t((p >> 8) & 0xFF) * w;
                b += int64_t(p & 0xFF) * w;
            }
            out[x] = (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
        }
        CombineRow(ScanLine(y) + clip.Left, out.data(), clip.Width(), src);
    }
}

// dst and src must be different bitmaps, since dst is written row by row while src is still being
// read.
void StretchNearest(TBitmap32& dst, const TRect& srcRect, const TBitmap32& src, TColor32 orBits) {
    const TRect s = srcRect.Intersect(src.BoundsRect());
    if (s.Empty() || dst.Empty()) return;
    const int w = dst.Width(), h = dst.Height();
    std::vector<int> xmap(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) xmap[size_t(x)] = s.Left + NearestSource(x, s.Width(), w);
    for (int y = 0; y < h; ++y) {
        const TColor32* row = src.ScanLine(s.Top + NearestSource(y, s.Height(), h));
        TColor32* out = dst.ScanLine(y);
        for (int x = 0; x < w; ++x) out[x] = row[xmap[size_t(x)]] | orBits;
    }
}

}  // namespace jigsaw

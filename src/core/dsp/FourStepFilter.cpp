// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FourStepFilter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <numbers>

#include <fftw3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/base/ParallelWork.h"
#include "core/dsp/FftwPlanner.h"

namespace tremvik {

namespace {

using Complex = std::complex<double>;
static_assert(sizeof(Complex) == sizeof(fftw_complex));

// Columns transformed together: a tile of 32 columns stays in a core's cache, and each row of
// the matrix is then read and written 512 bytes at a time.
constexpr std::size_t kTileColumns = 32;

fftw_complex* AsFftw(Complex* p) {
    return reinterpret_cast<fftw_complex*>(p);
}

struct FftwFree {
    void operator()(void* p) const { fftw_free(p); }
};

// e^(−2πi q / n) as high[q / kSplit] × low[q % kSplit]: two small tables instead of n entries.
class UnitRoots {
public:
    explicit UnitRoots(std::size_t n) : m_low(kSplit), m_high(n / kSplit + 1) {
        for (std::size_t m = 0; m < m_low.size(); ++m) m_low[m] = Root(m, n);
        for (std::size_t m = 0; m < m_high.size(); ++m) m_high[m] = Root(m * kSplit, n);
    }
    Complex operator()(std::size_t q) const { return m_high[q / kSplit] * m_low[q % kSplit]; }

private:
    static constexpr std::size_t kSplit = 2048;
    static Complex Root(std::size_t q, std::size_t n) {
        const double angle = -2.0 * std::numbers::pi * (double(q % n) / double(n));
        return {std::cos(angle), std::sin(angle)};
    }
    std::vector<Complex> m_low, m_high;
};

// Plans and roots made once per layout and kept for the run (the planner is not thread-safe;
// executing a plan on new arrays is).
struct Plans {
    explicit Plans(const FourStepLayout& l) : points(l.nPoints), series(l.Length()) {}
    std::size_t nStride = 0;  // between the columns of a tile in a work buffer
    std::size_t nBuffer = 0;  // entries of one work buffer
    fftw_plan tileForward = nullptr, tileBackward = nullptr;
    fftw_plan columnForward = nullptr, columnBackward = nullptr;
    fftw_plan rowForward = nullptr, rowBackward = nullptr;
    UnitRoots points;  // of N: the four steps' twiddles
    UnitRoots series;  // of L: joining the two halves of the real spectrum
};

const Plans& PlansFor(const FourStepLayout& layout) {
    // Never destroyed: the plans stay reachable until the end of the run.
    static auto& cache = *new std::map<std::pair<std::size_t, std::size_t>, std::unique_ptr<Plans>>;
    FftwPlannerLock planner;
    auto& slot = cache[{layout.nRows, layout.nColumns}];
    if (slot)
        return *slot;
    auto p = std::make_unique<Plans>(layout);
    p->nStride = (layout.nRows + 3) / 4 * 4;
    // A multiple of four entries, so that every buffer starts as aligned as the first.
    // Along the rows: two rows and their twiddles.
    p->nBuffer = (std::max(kTileColumns * p->nStride, 4 * layout.nColumns) + 3) / 4 * 4;
    const std::unique_ptr<Complex, FftwFree> work(
        reinterpret_cast<Complex*>(fftw_alloc_complex(p->nBuffer)));
    if (!work)
        throw std::bad_alloc();
    const int rows = static_cast<int>(layout.nRows), columns = static_cast<int>(layout.nColumns);
    const int stride = static_cast<int>(p->nStride), tile = static_cast<int>(kTileColumns);
    fftw_complex* w = AsFftw(work.get());
    p->tileForward = fftw_plan_many_dft(1, &rows, tile, w, nullptr, 1, stride, w, nullptr, 1,
                                        stride, FFTW_FORWARD, FFTW_ESTIMATE);
    p->tileBackward = fftw_plan_many_dft(1, &rows, tile, w, nullptr, 1, stride, w, nullptr, 1,
                                         stride, FFTW_BACKWARD, FFTW_ESTIMATE);
    p->columnForward = fftw_plan_dft_1d(rows, w, w, FFTW_FORWARD, FFTW_ESTIMATE);
    p->columnBackward = fftw_plan_dft_1d(rows, w, w, FFTW_BACKWARD, FFTW_ESTIMATE);
    p->rowForward = fftw_plan_dft_1d(columns, w, w, FFTW_FORWARD, FFTW_ESTIMATE);
    p->rowBackward = fftw_plan_dft_1d(columns, w, w, FFTW_BACKWARD, FFTW_ESTIMATE);
    if (!p->tileForward || !p->tileBackward || !p->columnForward || !p->columnBackward ||
        !p->rowForward || !p->rowBackward)
        throw std::bad_alloc();
    slot = std::move(p);
    return *slot;
}

// The matrix and the results are many times the cache, and the matrix is read again only in
// the next pass: their writes go past the cache (no line is read first to be overwritten),
// and a fence ends each piece of work. p must be aligned to 16 bytes.
inline void StoreAround(Complex* p, Complex v) {
#if defined(__SSE2__)
    _mm_stream_pd(reinterpret_cast<double*>(p), _mm_set_pd(v.imag(), v.real()));
#else
    *p = v;
#endif
}

inline void EndStores() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Runs work(slot, item) for every item, each of nSlots workers taking the next item when free.
template <typename Work>
void ShareItems(std::size_t nSlots, std::size_t nItems, const Work& work) {
    std::atomic<std::size_t> next{0};
    RunChunks(nSlots, [&](std::size_t slot) {
        for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < nItems;
             i = next.fetch_add(1, std::memory_order_relaxed))
            work(slot, i);
    });
}

// Bins k and p = N − k of the real series from the complex transform's zk and zp, times the
// filter, and back: the half-length transform's two halves (even and odd samples) are taken
// apart as E = (zk + conj zp) / 2 and O = (zk − conj zp) / 2i, X = E + w^k O, and joined
// again as E' + i O' with E' = Yk + conj Yp, O' = (Yk − conj Yp) w^−k. wk is w^k, w = e^−2πi/L,
// and w^p = −conj w^k.
inline void FilterBinPair(Complex& zk, Complex& zp, Complex tk, Complex tp, Complex wk) {
    const Complex i(0.0, 1.0);
    const Complex wp = -std::conj(wk);
    const Complex a = zk, b = zp;
    const Complex xk = 0.5 * ((a + std::conj(b)) - i * wk * (a - std::conj(b)));
    const Complex xp = 0.5 * ((b + std::conj(a)) - i * wp * (b - std::conj(a)));
    const Complex yk = tk * xk, yp = tp * xp;
    zk = (yk + std::conj(yp)) + i * std::conj(wk) * (yk - std::conj(yp));
    zp = (yp + std::conj(yk)) + i * std::conj(wp) * (yp - std::conj(yk));
}

// A bin paired with itself (k = N / 2): X = Re z + w^k Im z, and back Re Y − conj w^k Im Y, twice.
inline void FilterBinAlone(Complex& z, Complex t, Complex wk) {
    const Complex y = t * (z.real() + wk * z.imag());
    z = 2.0 * (y.real() - std::conj(wk) * y.imag());
}

}  // namespace

FourStepLayout FourStepLayoutAtLeast(std::size_t nMinPoints) {
    nMinPoints = std::max<std::size_t>(nMinPoints, 1);
    std::vector<std::size_t> sizes;
    for (const std::size_t odd : {1, 3, 5, 7})
        for (std::size_t v = odd; v < 2 * nMinPoints + 8; v *= 2) sizes.push_back(v);
    std::sort(sizes.begin(), sizes.end());
    auto atLeast = [&](std::size_t v) { return *std::lower_bound(sizes.begin(), sizes.end(), v); };
    std::size_t root = 1;
    while ((root + 1) * (root + 1) <= nMinPoints) ++root;
    // Rows from an eighth of the square root to half of it: the strided passes then touch
    // few pages per tile, and a row of the matrix still fits in the cache.
    FourStepLayout best;
    for (const std::size_t rows : sizes) {
        if (2 * rows > root)
            break;
        if (8 * rows < root)
            continue;
        const std::size_t columns = atLeast((nMinPoints + rows - 1) / rows);
        if (best.nPoints == 0 || rows * columns < best.nPoints)
            best = {rows * columns, rows, columns};
    }
    if (best.nPoints == 0) {
        const std::size_t columns = atLeast(nMinPoints);
        best = {columns, 1, columns};
    }
    return best;
}

void FourStepFilterTraces(const FourStepSpectrum& spectrum, std::span<const double> adEdge,
                          std::span<const FourStepTrace> traces) {
    if (traces.empty() || traces.front().samples.empty())
        return;
    const FourStepLayout& layout = spectrum.layout;
    const std::size_t n = traces.front().samples.size(), rows = layout.nRows;
    const std::size_t columns = layout.nColumns, nPoints = layout.nPoints;
    const Plans& plans = PlansFor(layout);
    const std::size_t nStride = plans.nStride, nBuffer = plans.nBuffer;
    const std::size_t nSlots = std::max(1u, WorkerCount());
    const std::unique_ptr<Complex, FftwFree> buffers(
        reinterpret_cast<Complex*>(fftw_alloc_complex(nSlots * nBuffer)));
    if (!buffers)
        throw std::bad_alloc();
    // One matrix for the traces in turn: fresh memory costs its page faults once.
    const std::unique_ptr<Complex, decltype(&std::free)> matrix(
        AllocateLargePages<Complex>(nPoints), &std::free);
    Complex* m = matrix.get();

    const std::size_t nEdge = std::min(adEdge.size(), n / 2);
    auto shaped = [&](const FourStepTrace& in, std::size_t j) {
        if (j >= n)
            return 0.0;
        const std::size_t e = std::min(j, n - 1 - j);
        return (in.samples[j] - in.dOffset) * (e < nEdge ? adEdge[e] : 1.0);
    };
    // Rows of the matrix that hold samples (two to a point); the rest is the zero padding.
    const std::size_t nDataRows = ((n + 1) / 2 + columns - 1) / columns;
    const std::size_t nTiles = (columns + kTileColumns - 1) / kTileColumns;
    auto transformTile = [&](Complex* buf, std::size_t width, bool bForward) {
        if (width == kTileColumns) {
            fftw_execute_dft(bForward ? plans.tileForward : plans.tileBackward, AsFftw(buf),
                             AsFftw(buf));
            return;
        }
        for (std::size_t c = 0; c < width; ++c)
            fftw_execute_dft(bForward ? plans.columnForward : plans.columnBackward,
                             AsFftw(buf + c * nStride), AsFftw(buf + c * nStride));
    };

    for (const FourStepTrace& in : traces) {
        // Down the columns: the shaped, zero-padded samples in, the columns' transforms out.
        ShareItems(nSlots, nTiles, [&](std::size_t slot, std::size_t tile) {
            Complex* buf = buffers.get() + slot * nBuffer;
            const std::size_t first = tile * kTileColumns;
            const std::size_t width = std::min(kTileColumns, columns - first);
            for (std::size_t j1 = 0; j1 < nDataRows; ++j1)
                for (std::size_t c = 0; c < width; ++c) {
                    const std::size_t j = 2 * (j1 * columns + first + c);
                    buf[c * nStride + j1] = Complex(shaped(in, j), shaped(in, j + 1));
                }
            for (std::size_t c = 0; c < width; ++c)
                std::fill(buf + c * nStride + nDataRows, buf + c * nStride + rows, Complex(0.0));
            transformTile(buf, width, true);
            for (std::size_t k1 = 0; k1 < rows; ++k1)
                for (std::size_t c = 0; c < width; ++c)
                    StoreAround(m + k1 * columns + first + c, buf[c * nStride + k1]);
            EndStores();
        });

        // Along the rows, a row and its mirror (r and rows − r, whose bins are N − k of each
        // other) together: twiddle, transform, filter the bins in pairs, transform back, twiddle.
        const Complex* t = spectrum.Values();
        const std::size_t nGroups = rows / 2 + 1;
        ShareItems(nSlots, nGroups, [&](std::size_t slot, std::size_t g) {
            const std::size_t rowA = g, rowB = g == 0 ? 0 : rows - g;
            const bool bOneRow = rowA == rowB;
            Complex* a = buffers.get() + slot * nBuffer;
            Complex* b = bOneRow ? a : a + columns;
            Complex* twiddles = a + 2 * columns;  // a row's, then the other's
            for (const std::size_t r : {rowA, rowB}) {
                Complex* row = m + r * columns;
                Complex* buf = r == rowA ? a : b;
                Complex* tw = twiddles + (r == rowA ? 0 : columns);
                std::size_t q = 0;
                for (std::size_t j2 = 0; j2 < columns; ++j2) {
                    tw[j2] = plans.points(q);
                    buf[j2] = row[j2] * tw[j2];
                    q += r;
                    if (q >= nPoints)
                        q -= nPoints;
                }
                fftw_execute_dft(plans.rowForward, AsFftw(buf), AsFftw(buf));
                if (bOneRow)
                    break;
            }
            const Complex* ta = t + rowA * columns;
            const Complex* tb = t + rowB * columns;
            if (g == 0) {
                // Row 0 holds bins rows × c; bin 0 pairs with N (both real halves of z0).
                const Complex z0 = a[0];
                const Complex y0 = t[0] * (z0.real() + z0.imag());
                const Complex yN = t[nPoints] * (z0.real() - z0.imag());
                a[0] = (y0 + std::conj(yN)) + Complex(0.0, 1.0) * (y0 - std::conj(yN));
                for (std::size_t c = 1; 2 * c < columns; ++c)
                    FilterBinPair(a[c], a[columns - c], ta[c], ta[columns - c],
                                  plans.series(rows * c));
                if (columns % 2 == 0)
                    FilterBinAlone(a[columns / 2], ta[columns / 2],
                                   plans.series(rows * columns / 2));
            } else if (bOneRow) {
                // The middle row of an even count pairs with itself, reversed.
                for (std::size_t c = 0; 2 * c + 1 < columns; ++c)
                    FilterBinPair(a[c], a[columns - 1 - c], ta[c], ta[columns - 1 - c],
                                  plans.series(rowA + rows * c));
                if (columns % 2 == 1)
                    FilterBinAlone(a[columns / 2], ta[columns / 2],
                                   plans.series(rowA + rows * (columns / 2)));
            } else {
                for (std::size_t c = 0; c < columns; ++c)
                    FilterBinPair(a[c], b[columns - 1 - c], ta[c], tb[columns - 1 - c],
                                  plans.series(rowA + rows * c));
            }
            for (const std::size_t r : {rowA, rowB}) {
                Complex* row = m + r * columns;
                Complex* buf = r == rowA ? a : b;
                fftw_execute_dft(plans.rowBackward, AsFftw(buf), AsFftw(buf));
                const Complex* tw = twiddles + (r == rowA ? 0 : columns);
                for (std::size_t j2 = 0; j2 < columns; ++j2)
                    StoreAround(row + j2, buf[j2] * std::conj(tw[j2]));
                if (bOneRow)
                    break;
            }
            EndStores();
        });

        // Down the columns again, and out: only the first n samples, the rest is the wrapped tail.
        ShareItems(nSlots, nTiles, [&](std::size_t slot, std::size_t tile) {
            double* out = in.pOut;
            const bool bAlignedOut = reinterpret_cast<std::uintptr_t>(out) % 16 == 0;
            Complex* buf = buffers.get() + slot * nBuffer;
            const std::size_t first = tile * kTileColumns;
            const std::size_t width = std::min(kTileColumns, columns - first);
            for (std::size_t k1 = 0; k1 < rows; ++k1)
                for (std::size_t c = 0; c < width; ++c)
                    buf[c * nStride + k1] = m[k1 * columns + first + c];
            transformTile(buf, width, false);
            for (std::size_t j1 = 0; j1 < nDataRows; ++j1)
                for (std::size_t c = 0; c < width; ++c) {
                    const std::size_t j = 2 * (j1 * columns + first + c);
                    if (j >= n)
                        break;
                    const Complex v = buf[c * nStride + j1];
                    if (j + 1 < n && bAlignedOut) {
                        StoreAround(reinterpret_cast<Complex*>(out + j), v);
                    } else {
                        out[j] = v.real();
                        if (j + 1 < n)
                            out[j + 1] = v.imag();
                    }
                }
            EndStores();
        });
    }
}

}  // namespace tremvik

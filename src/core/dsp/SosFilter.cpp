// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/SosFilter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

#include "core/base/LargePageAllocator.h"
#include "core/base/ParallelWork.h"
#include "core/base/Progress.h"

namespace tremvik {

namespace {

// The work arrays of a channel: on large pages, so that threads filtering channels at once
// do not queue on page faults, and left unset until written.
using WorkArray = std::vector<double, LargePageAllocator<double>>;

// The cascade with its state in registers, for nSections known at compile time; the
// arithmetic is sosfilt's, term for term. Step is +1 forward, -1 backward from pX.
// With pRound, each output is also stored rounded at pRound, which moves as pX does.
template <std::size_t kSections, bool kRound>
void Cascade(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep, SosState& state,
             std::int32_t* pRound) {
    std::array<double, kSections> b0, b1, b2, a1, a2, z0, z1;
    for (std::size_t s = 0; s < kSections; ++s) {
        b0[s] = sos[s][0];
        b1[s] = sos[s][1];
        b2[s] = sos[s][2];
        a1[s] = sos[s][4];
        a2[s] = sos[s][5];
        z0[s] = state[s][0];
        z1[s] = state[s][1];
    }
    for (std::size_t n = 0; n < nCount; ++n, pX += nStep) {
        double x = *pX;
        // Unrolled, so that the state stays in registers.
#pragma GCC unroll 8
        for (std::size_t s = 0; s < kSections; ++s) {
            // sosfilt's terms, with z1 added before the feedback: one rounding of a
            // different order, and the recurrence through y one addition shorter.
            const double y = b0[s] * x + z0[s];
            z0[s] = (b1[s] * x + z1[s]) - a1[s] * y;
            z1[s] = b2[s] * x - a2[s] * y;
            x = y;
        }
        *pX = x;
        if constexpr (kRound) {
            *pRound = RoundToSample(x);
            pRound += nStep;
        }
    }
    for (std::size_t s = 0; s < kSections; ++s) state[s] = {z0[s], z1[s]};
}

void CascadeAny(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep,
                SosState& state, std::int32_t* pRound) {
    for (std::size_t n = 0; n < nCount; ++n, pX += nStep) {
        double x = *pX;
        for (std::size_t s = 0; s < sos.size(); ++s) {
            const double y = sos[s][0] * x + state[s][0];
            state[s][0] = sos[s][1] * x - sos[s][4] * y + state[s][1];
            state[s][1] = sos[s][2] * x - sos[s][5] * y;
            x = y;
        }
        *pX = x;
        if (pRound) {
            *pRound = RoundToSample(x);
            pRound += nStep;
        }
    }
}

// Cascade<k> for the section counts 1 .. sizeof...(kSizes), CascadeAny beyond; one direct
// call a run, as a switch would make.
template <bool kRound, std::size_t... kSizes>
void RunOf(std::index_sequence<kSizes...>, const Sos& sos, double* pX, std::size_t nCount,
           std::ptrdiff_t nStep, SosState& state, std::int32_t* pRound) {
    if (sos.empty())
        return;
    const bool bFixed =
        ((sos.size() == kSizes + 1 &&
          (Cascade<kSizes + 1, kRound>(sos, pX, nCount, nStep, state, pRound), true)) ||
         ...);
    if (!bFixed)
        CascadeAny(sos, pX, nCount, nStep, state, pRound);
}

// The cascade over nCount samples from pX by nStep, in place; with pRound, the outputs are
// also stored rounded there (pRound moving by nStep too).
void Run(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep, SosState& state,
         std::int32_t* pRound = nullptr) {
    state.resize(sos.size(), {0.0, 0.0});
    if (pRound)
        RunOf<true>(std::make_index_sequence<8>{}, sos, pX, nCount, nStep, state, pRound);
    else
        RunOf<false>(std::make_index_sequence<8>{}, sos, pX, nCount, nStep, state, nullptr);
}

SosState Scaled(const SosState& zi, double d) {
    SosState s = zi;
    for (auto& e : s) e = {e[0] * d, e[1] * d};
    return s;
}

// sosfiltfilt on ext, the signal with padlen samples of odd extension at either end, in place.
void ForwardBackward(const Sos& sos, WorkArray& ext) {
    const SosState zi = SosFiltZi(sos);
    SosState state = Scaled(zi, ext.front());
    Run(sos, ext.data(), ext.size(), 1, state);
    state = Scaled(zi, ext.back());
    Run(sos, ext.data() + ext.size() - 1, ext.size(), -1, state);
}

// x with nPad samples of odd extension at either end, into pExt (nCount + 2 * nPad long).
template <typename T>
void FillOddExtension(const T* pX, std::size_t nCount, std::size_t nPad, double* ext) {
    const double dFirst = static_cast<double>(pX[0]);
    const double dLast = static_cast<double>(pX[nCount - 1]);
    for (std::size_t i = 0; i < nPad; ++i) {
        ext[i] = 2 * dFirst - static_cast<double>(pX[nPad - i]);
        ext[nPad + nCount + i] = 2 * dLast - static_cast<double>(pX[nCount - 2 - i]);
    }
    for (std::size_t i = 0; i < nCount; ++i) ext[nPad + i] = static_cast<double>(pX[i]);
}

template <typename T>
WorkArray OddExtension(const T* pX, std::size_t nCount, std::size_t nPad) {
    WorkArray ext(nCount + 2 * nPad);
    FillOddExtension(pX, nCount, nPad, ext.data());
    return ext;
}

// The samples the channels' passes have run through, of all they will.
struct Tally {
    std::uint64_t nTotal = 0;
    std::atomic<std::uint64_t> nDone{0};
};

// Run in blocks, telling the progress after each; false once the step is asked to stop (the
// rest is left undone).
bool RunTold(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep, SosState& state,
             std::int32_t* pRound, Tally& tally) {
    constexpr std::size_t kBlock = 1 << 16;
    for (std::size_t n0 = 0; n0 < nCount; n0 += kBlock) {
        const std::size_t n = std::min(kBlock, nCount - n0);
        const std::ptrdiff_t nOffset = nStep * static_cast<std::ptrdiff_t>(n0);
        Run(sos, pX + nOffset, n, nStep, state, pRound ? pRound + nOffset : nullptr);
        const std::uint64_t nDone = tally.nDone.fetch_add(n, std::memory_order_relaxed) + n;
        if (!NoteProgress(nDone, tally.nTotal) || CancelRequested())
            return false;
    }
    return true;
}

template <typename T>
bool FiltFilt(const Sos& sos, const T* pX, std::size_t nCount, std::vector<double>& y) {
    if (!SosFiltFiltFits(sos, nCount))
        return false;
    const std::size_t nPad = SosFiltFiltPadLength(sos);
    WorkArray ext = OddExtension(pX, nCount, nPad);
    ForwardBackward(sos, ext);
    y.assign(ext.begin() + static_cast<std::ptrdiff_t>(nPad),
             ext.begin() + static_cast<std::ptrdiff_t>(nPad + nCount));
    return true;
}

}  // namespace

SosState SosFiltZi(const Sos& sos) {
    SosState zi(sos.size());
    double dScale = 1.0;
    for (std::size_t s = 0; s < sos.size(); ++s) {
        const auto& c = sos[s];
        const double b0 = c[0] / c[3], b1 = c[1] / c[3], b2 = c[2] / c[3];
        const double a1 = c[4] / c[3], a2 = c[5] / c[3];
        // lfilter_zi's system (I - companion(a)^T) zi = b[1:] - a[1:] * b0, solved directly.
        const double B0 = b1 - a1 * b0;
        const double B1 = b2 - a2 * b0;
        const double z0 = (B0 + B1) / (1.0 + a1 + a2);
        zi[s] = {dScale * z0, dScale * (B1 - a2 * z0)};
        dScale *= (c[0] + c[1] + c[2]) / (c[3] + c[4] + c[5]);
    }
    return zi;
}

void SosFiltInPlace(const Sos& sos, double* pX, std::size_t nCount, SosState& state) {
    Run(sos, pX, nCount, 1, state);
}

std::vector<double> SosFilt(const Sos& sos, std::span<const double> x) {
    std::vector<double> y(x.begin(), x.end());
    SosState state(sos.size(), {0.0, 0.0});
    Run(sos, y.data(), y.size(), 1, state);
    return y;
}

std::size_t SosFiltFiltPadLength(const Sos& sos) {
    std::size_t nB2 = 0, nA2 = 0;
    for (const SosSection& s : sos) {
        nB2 += s[2] == 0.0;
        nA2 += s[5] == 0.0;
    }
    return 3 * (2 * sos.size() + 1 - std::min(nB2, nA2));
}

bool SosFiltFilt(const Sos& sos, std::span<const double> x, std::vector<double>& y) {
    return FiltFilt(sos, x.data(), x.size(), y);
}

bool FilterSamples(const Sos& sos, FilterPasses passes, const std::int32_t* pX, std::size_t nCount,
                   std::vector<double>& y) {
    if (passes == FilterPasses::ZeroPhase)
        return FiltFilt(sos, pX, nCount, y);
    y.assign(pX, pX + nCount);
    SosState state(sos.size(), {0.0, 0.0});
    Run(sos, y.data(), y.size(), 1, state);
    return true;
}

bool FilterChannels(const Sos& sos, FilterPasses passes, std::span<const SampleChannel> channels) {
    const bool bZeroPhase = passes == FilterPasses::ZeroPhase;
    if (bZeroPhase)
        for (const SampleChannel& c : channels)
            if (!SosFiltFiltFits(sos, c.nCount))
                return false;
    const std::size_t nPad = bZeroPhase ? SosFiltFiltPadLength(sos) : 0;
    const SosState zi = SosFiltZi(sos);
    // Made here, as the jobs must not throw: a lack of memory is bad_alloc to the caller.
    std::vector<WorkArray> works(channels.size());
    Tally tally;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::size_t nCount = channels[i].nCount;
        if (nCount == 0)
            continue;
        works[i].resize(nCount + 2 * nPad);
        tally.nTotal += bZeroPhase ? works[i].size() + nPad + nCount : nCount;
    }
    RunChunks(channels.size(), [&](std::size_t i) {
        const SampleChannel& c = channels[i];
        if (c.nCount == 0)
            return;
        WorkArray& work = works[i];
        if (bZeroPhase) {
            FillOddExtension(c.pIn, c.nCount, nPad, work.data());
            // As ForwardBackward, rounding the backward pass's outputs as they come; the left
            // extension's are not needed.
            SosState state = Scaled(zi, work.front());
            if (!RunTold(sos, work.data(), work.size(), 1, state, nullptr, tally))
                return;
            state = Scaled(zi, work.back());
            double* pLast = work.data() + work.size() - 1;
            if (!RunTold(sos, pLast, nPad, -1, state, nullptr, tally))
                return;
            RunTold(sos, pLast - nPad, c.nCount, -1, state, c.pOut + c.nCount - 1, tally);
        } else {
            std::copy(c.pIn, c.pIn + c.nCount, work.begin());
            SosState state(sos.size(), {0.0, 0.0});
            RunTold(sos, work.data(), work.size(), 1, state, c.pOut, tally);
        }
    });
    ThrowIfCancelled();
    return true;
}

}  // namespace tremvik

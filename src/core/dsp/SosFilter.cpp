#include "core/dsp/SosFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/dsp/ParallelWork.h"

namespace tremvik {

namespace {

// The cascade with its state in registers, for nSections known at compile time; the
// arithmetic is sosfilt's, term for term. Step is +1 forward, -1 backward from pX.
template <std::size_t kSections>
void Cascade(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep,
             SosState& state) {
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
    }
    for (std::size_t s = 0; s < kSections; ++s) state[s] = {z0[s], z1[s]};
}

void CascadeAny(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep,
                SosState& state) {
    for (std::size_t n = 0; n < nCount; ++n, pX += nStep) {
        double x = *pX;
        for (std::size_t s = 0; s < sos.size(); ++s) {
            const double y = sos[s][0] * x + state[s][0];
            state[s][0] = sos[s][1] * x - sos[s][4] * y + state[s][1];
            state[s][1] = sos[s][2] * x - sos[s][5] * y;
            x = y;
        }
        *pX = x;
    }
}

// Cascade on up to kLanes signals of one length at once, one in each lane of a vector: the
// same operations as Cascade on each, so the same results, for about the cost of one.
constexpr std::size_t kLanes = 2;
typedef double V __attribute__((vector_size(sizeof(double) * kLanes)));

template <std::size_t kSections>
void CascadeLanes(const Sos& sos, double* const* pX, std::size_t nLanes, std::size_t nCount,
                  std::ptrdiff_t nStep, SosState* const* pState) {
    V b0[kSections], b1[kSections], b2[kSections], a1[kSections], a2[kSections];
    V z0[kSections], z1[kSections];
    for (std::size_t s = 0; s < kSections; ++s) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            b0[s][l] = sos[s][0];
            b1[s][l] = sos[s][1];
            b2[s][l] = sos[s][2];
            a1[s][l] = sos[s][4];
            a2[s][l] = sos[s][5];
            z0[s][l] = l < nLanes ? (*pState[l])[s][0] : 0.0;
            z1[s][l] = l < nLanes ? (*pState[l])[s][1] : 0.0;
        }
    }
    for (std::size_t n = 0; n < nCount; ++n) {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(n) * nStep;
        V x{};
        for (std::size_t l = 0; l < nLanes; ++l) x[l] = pX[l][i];
#pragma GCC unroll 8
        for (std::size_t s = 0; s < kSections; ++s) {
            const V y = b0[s] * x + z0[s];
            z0[s] = (b1[s] * x + z1[s]) - a1[s] * y;
            z1[s] = b2[s] * x - a2[s] * y;
            x = y;
        }
        for (std::size_t l = 0; l < nLanes; ++l) pX[l][i] = x[l];
    }
    for (std::size_t l = 0; l < nLanes; ++l)
        for (std::size_t s = 0; s < kSections; ++s) (*pState[l])[s] = {z0[s][l], z1[s][l]};
}

// Run on nLanes (at most kLanes) signals of one length.
void RunLanes(const Sos& sos, double* const* pX, std::size_t nLanes, std::size_t nCount,
              std::ptrdiff_t nStep, SosState* const* pState) {
    for (std::size_t l = 0; l < nLanes; ++l) pState[l]->resize(sos.size(), {0.0, 0.0});
    switch (sos.size()) {
        case 1:
            return CascadeLanes<1>(sos, pX, nLanes, nCount, nStep, pState);
        case 2:
            return CascadeLanes<2>(sos, pX, nLanes, nCount, nStep, pState);
        case 3:
            return CascadeLanes<3>(sos, pX, nLanes, nCount, nStep, pState);
        case 4:
            return CascadeLanes<4>(sos, pX, nLanes, nCount, nStep, pState);
        case 5:
            return CascadeLanes<5>(sos, pX, nLanes, nCount, nStep, pState);
        case 6:
            return CascadeLanes<6>(sos, pX, nLanes, nCount, nStep, pState);
        case 7:
            return CascadeLanes<7>(sos, pX, nLanes, nCount, nStep, pState);
        case 8:
            return CascadeLanes<8>(sos, pX, nLanes, nCount, nStep, pState);
        default:
            for (std::size_t l = 0; l < nLanes; ++l)
                CascadeAny(sos, pX[l], nCount, nStep, *pState[l]);
    }
}

void Run(const Sos& sos, double* pX, std::size_t nCount, std::ptrdiff_t nStep, SosState& state) {
    state.resize(sos.size(), {0.0, 0.0});
    switch (sos.size()) {
        case 0:
            return;
        case 1:
            return Cascade<1>(sos, pX, nCount, nStep, state);
        case 2:
            return Cascade<2>(sos, pX, nCount, nStep, state);
        case 3:
            return Cascade<3>(sos, pX, nCount, nStep, state);
        case 4:
            return Cascade<4>(sos, pX, nCount, nStep, state);
        case 5:
            return Cascade<5>(sos, pX, nCount, nStep, state);
        case 6:
            return Cascade<6>(sos, pX, nCount, nStep, state);
        case 7:
            return Cascade<7>(sos, pX, nCount, nStep, state);
        case 8:
            return Cascade<8>(sos, pX, nCount, nStep, state);
        default:
            return CascadeAny(sos, pX, nCount, nStep, state);
    }
}

SosState Scaled(const SosState& zi, double d) {
    SosState s = zi;
    for (auto& e : s) e = {e[0] * d, e[1] * d};
    return s;
}

// sosfiltfilt on ext, the signal with padlen samples of odd extension at either end, in place.
void ForwardBackward(const Sos& sos, std::vector<double>& ext) {
    const SosState zi = SosFiltZi(sos);
    SosState state = Scaled(zi, ext.front());
    Run(sos, ext.data(), ext.size(), 1, state);
    state = Scaled(zi, ext.back());
    Run(sos, ext.data() + ext.size() - 1, ext.size(), -1, state);
}

template <typename T>
std::vector<double> OddExtension(const T* pX, std::size_t nCount, std::size_t nPad) {
    std::vector<double> ext(nCount + 2 * nPad);
    const double dFirst = static_cast<double>(pX[0]);
    const double dLast = static_cast<double>(pX[nCount - 1]);
    for (std::size_t i = 0; i < nPad; ++i) {
        ext[i] = 2 * dFirst - static_cast<double>(pX[nPad - i]);
        ext[nPad + nCount + i] = 2 * dLast - static_cast<double>(pX[nCount - 2 - i]);
    }
    for (std::size_t i = 0; i < nCount; ++i) ext[nPad + i] = static_cast<double>(pX[i]);
    return ext;
}

template <typename T>
bool FiltFilt(const Sos& sos, const T* pX, std::size_t nCount, std::vector<double>& y) {
    if (!SosFiltFiltFits(sos, nCount))
        return false;
    const std::size_t nPad = SosFiltFiltPadLength(sos);
    std::vector<double> ext = OddExtension(pX, nCount, nPad);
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

std::int32_t RoundToSample(double d) {
    if (std::isnan(d))
        return 0;
    const double r = std::round(d);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

bool FilterChannels(const Sos& sos, FilterPasses passes, std::span<const SampleChannel> channels) {
    const bool bZeroPhase = passes == FilterPasses::ZeroPhase;
    if (bZeroPhase)
        for (const SampleChannel& c : channels)
            if (!SosFiltFiltFits(sos, c.nCount))
                return false;
    // Groups of up to kLanes channels of one length, filtered together; the groups in parallel.
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    for (std::size_t i = 0; i < channels.size();) {
        std::size_t j = i + 1;
        while (j < channels.size() && j - i < kLanes && channels[j].nCount == channels[i].nCount)
            ++j;
        groups.emplace_back(i, j);
        i = j;
    }
    const std::size_t nPad = bZeroPhase ? SosFiltFiltPadLength(sos) : 0;
    const SosState zi = SosFiltZi(sos);
    RunChunks(groups.size(), [&](std::size_t g) {
        const auto [nBegin, nEnd] = groups[g];
        const std::size_t nLanes = nEnd - nBegin;
        const std::size_t nCount = channels[nBegin].nCount;
        if (nCount == 0)
            return;
        std::vector<std::vector<double>> work(nLanes);
        std::vector<SosState> states(nLanes);
        double* pX[kLanes];
        SosState* pState[kLanes];
        for (std::size_t l = 0; l < nLanes; ++l) {
            const SampleChannel& c = channels[nBegin + l];
            work[l] = bZeroPhase ? OddExtension(c.pIn, nCount, nPad)
                                 : std::vector<double>(c.pIn, c.pIn + nCount);
            states[l] = bZeroPhase ? Scaled(zi, work[l].front()) : SosState(sos.size(), {0.0, 0.0});
            pX[l] = work[l].data();
            pState[l] = &states[l];
        }
        const std::size_t nLength = work[0].size();
        RunLanes(sos, pX, nLanes, nLength, 1, pState);
        if (bZeroPhase) {
            for (std::size_t l = 0; l < nLanes; ++l) {
                states[l] = Scaled(zi, work[l].back());
                pX[l] = work[l].data() + nLength - 1;
            }
            RunLanes(sos, pX, nLanes, nLength, -1, pState);
        }
        for (std::size_t l = 0; l < nLanes; ++l) {
            const double* pY = work[l].data() + nPad;
            std::transform(pY, pY + nCount, channels[nBegin + l].pOut, RoundToSample);
        }
    });
    return true;
}

}  // namespace tremvik

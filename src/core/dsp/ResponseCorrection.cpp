// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/ResponseCorrection.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <optional>

#include "core/base/ParallelWork.h"
#include "core/dsp/FourStepFilter.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/dsp/WoodAnderson.h"

namespace tremvik {

namespace {

using Complex = std::complex<double>;

constexpr const char* kNotEnoughMemory = "not enough memory to correct the trace";

// Bins per part of the loops shared between the cores.
constexpr std::size_t kBinsPerPart = 16384;

// The ramps are raised cosines: with f1 = 1 and f2 = 2, f = 1.5 gives 0.5 × (1 − cos(π / 2)) =
// 0.5. CorrectTraces lets through only corners with f1 >= 0, f1 < f2 and f3 < f4, so neither ramp
// divides by zero and bin 0 always gets 0.
double PreFilterAt(const PreFilter& p, double f) {
    if (f <= p.f1 || f >= p.f4)
        return 0.0;
    if (f < p.f2)
        return 0.5 * (1.0 - std::cos(std::numbers::pi * (f - p.f1) / (p.f2 - p.f1)));
    if (f > p.f3)
        return 0.5 * (1.0 + std::cos(std::numbers::pi * (f - p.f3) / (p.f4 - p.f3)));
    return 1.0;
}

std::size_t FirTaps(const ChannelResponse& r) {
    std::size_t taps = 0;
    for (const ResponseStage& s : r.stages)
        if (const auto* fir = std::get_if<FirStageFilter>(&s.filter))
            taps += fir->adCoefficients.size();
    return taps;
}

// The digital stages at bin k of fs k / N. They vary slowly against the bins of a long trace,
// so beyond a grid that resolves the taps they are interpolated linearly.
class DigitalStages {
public:
    // Keeps a reference to r, which must outlive this object. An empty m_grid is the sign for At
    // to evaluate each bin directly.
    DigitalStages(const ChannelResponse& r, std::size_t nBins, double dBinHz,
                  const ResponseOptions& options)
        : m_r(r), m_options(options), m_dBinHz(dBinHz), m_nBins(nBins) {
        // 64 grid steps per FIR coefficient, at least 32768: up to 512 coefficients the minimum
        // holds, and 1000 of them give 64000 steps.
        const std::size_t grid = std::max<std::size_t>(32768, 64 * FirTaps(r));
        if (nBins <= grid)
            return;
        // The grid's last point falls on the last bin's frequency, so At never has to extrapolate.
        const double top = (nBins - 1) * dBinHz;
        m_grid.resize(grid + 1);
        ParallelFor(grid + 1, 1024, 1, [&](std::size_t from, std::size_t to) {
            for (std::size_t j = from; j < to; ++j)
                m_grid[j] = EvaluateResponse(r, top * j / grid, options, StageSelection::Digital);
        });
    }

    Complex At(std::size_t k) const {
        if (m_grid.empty())
            return EvaluateResponse(m_r, k * m_dBinHz, m_options, StageSelection::Digital);
        // With 32768 steps and 65537 bins, bin 3 gives x = 1.5, halfway between grid points 1 and
        // 2.
        const std::size_t grid = m_grid.size() - 1;
        const double x = double(k) * grid / (m_nBins - 1);
        // The last bin gives x = grid; held to grid − 1 it becomes t = 1, and m_grid[j + 1] stays
        // inside the array.
        const std::size_t j = std::min(grid - 1, static_cast<std::size_t>(x));
        const double t = x - j;
        return m_grid[j] * (1.0 - t) + m_grid[j + 1] * t;
    }

private:
    const ChannelResponse& m_r;
    ResponseOptions m_options;
    double m_dBinHz;
    std::size_t m_nBins;
    std::vector<Complex> m_grid;
};

// False lets Transfer leave out the digital factor altogether instead of evaluating it at every
// bin.
bool HasDigitalStages(const ChannelResponse& r) {
    for (const ResponseStage& s : r.stages)
        if (std::holds_alternative<FirStageFilter>(s.filter) ||
            (std::holds_alternative<CoefficientsFilter>(s.filter) &&
             std::get<CoefficientsFilter>(s.filter).type == CoefficientsType::Digital) ||
            (std::holds_alternative<PolesZerosFilter>(s.filter) &&
             std::get<PolesZerosFilter>(s.filter).type == PzTransferType::Digital))
            return true;
    return false;
}

// The factor each bin of the trace's spectrum is multiplied by: the pre-filter over the
// water-levelled response to the motion, for Wood-Anderson times its response, and 1 / N.
FourStepSpectrum Transfer(const ChannelResponse& r, const GroundUnit& unit, double dSampleRate,
                          const FourStepLayout& layout, const PreFilter& p,
                          const CorrectionSettings& settings) {
    const std::size_t nLength = layout.Length(), nBins = layout.nPoints + 1;
    ResponseOptions options;
    options.bApplyCorrection = settings.bApplyDelayCorrection;
    const double dBinHz = dSampleRate / double(nLength);
    // Wood-Anderson starts from the displacement response; the instrument's own response is
    // multiplied in with the inverse below.
    const GroundMotion motion = settings.motion == CorrectedMotion::WoodAnderson
                                    ? GroundMotion::Displacement
                                    : static_cast<GroundMotion>(settings.motion);
    // The cast above goes by enumerator value, so reordering either enum has to stop the build.
    static_assert(int(CorrectedMotion::Displacement) == int(GroundMotion::Displacement) &&
                  int(CorrectedMotion::Velocity) == int(GroundMotion::Velocity) &&
                  int(CorrectedMotion::Acceleration) == int(GroundMotion::Acceleration));
    FourStepSpectrum spectrum;
    spectrum.layout = layout;
    const std::size_t nStored = nBins;
    spectrum.Allocate();
    Complex* h = spectrum.Values();
    const std::optional<DigitalStages> digital =
        HasDigitalStages(r) ? std::optional<DigitalStages>(std::in_place, r, nBins, dBinHz, options)
                            : std::nullopt;
    // The response to the motion at every bin, and its peak (the largest over the parts, which
    // does not depend on how the bins were shared).
    // A row of the layout holds bins r + rows c: frequencies on a grid of their own.
    const std::size_t nRows = layout.nRows, nColumns = layout.nColumns;
    // One slot per row and one for bin N: each worker writes only the slots of its own rows, so no
    // lock is needed.
    std::vector<double> partPeaks(nRows + 1, 0.0);
    // Turns the analog response already in h[e] into the full response to the motion, in place, so
    // it must run exactly once per element and after the analog evaluation. Returns the squared
    // magnitude, with 0 for a value that is not finite, so that such a bin cannot set the peak.
    auto toMotion = [&](std::size_t e, std::size_t k) {
        const double f = k * dBinHz;
        h[e] *= MotionConversion(unit, motion, f);
        if (digital)
            h[e] *= digital->At(k);
        const double a2 = std::norm(h[e]);
        return std::isfinite(a2) ? a2 : 0.0;
    };
    ParallelFor(nRows, 1, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t row = from; row < to; ++row) {
            // With 4 rows and 8 columns, row 1 holds bins 1, 5, 9 up to 29: it starts at 1 ×
            // dBinHz and steps by 4 × dBinHz, an even grid that one call can evaluate.
            EvaluateResponseOnGrid(r, row * dBinHz, nRows * dBinHz, nColumns, h + row * nColumns,
                                   options, StageSelection::Analog);
            double peak2 = 0.0;
            for (std::size_t c = 0; c < nColumns; ++c)
                peak2 = std::max(peak2, toMotion(row * nColumns + c, row + nRows * c));
            partPeaks[row] = peak2;
        }
    });
    // Bin N has no place in the matrix, and Allocate leaves it unset, so it is evaluated on its
    // own.
    const std::size_t last = layout.nPoints;  // bin N, after the rows
    h[last] = EvaluateResponse(r, last * dBinHz, options, StageSelection::Analog);
    partPeaks[nRows] = toMotion(last, last);
    const double peak = std::sqrt(*std::max_element(partPeaks.begin(), partPeaks.end()));
    // A water level of 60 dB puts the floor at peak / 1000. Without one the level is 0 and no bin
    // is raised.
    const double level =
        settings.waterLevelDb ? peak * std::pow(10.0, -*settings.waterLevelDb / 20) : 0.0;
    const double level2 = level * level;
    const double scale = 1.0 / double(nLength);
    const bool bWoodAnderson = settings.motion == CorrectedMotion::WoodAnderson;
    // A second pass, since the water level needs the peak over all bins. It replaces each response
    // by the factor that undoes it.
    ParallelFor(nStored, kBinsPerPart, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t e = from; e < to; ++e) {
            // Elements lie in matrix order, not in order of frequency, so the bin has to be worked
            // out from the element.
            const double f = BinOfElement(layout, e) * dBinHz;
            const double taper = PreFilterAt(p, f);
            Complex hk = h[e];
            const double a2 = std::norm(hk);
            // These bins are removed: outside the pre-filter, without a finite response, or with a
            // zero response and no water level to divide by.
            if (taper == 0.0 || !std::isfinite(a2) || (a2 == 0.0 && level == 0.0)) {
                h[e] = 0.0;
                continue;
            }
            // A weak response is raised to the level with its phase kept: at a level of 0.001, a
            // magnitude of 0.0001 is multiplied by 10. A zero response has no phase and becomes
            // the level itself.
            if (a2 < level2)
                hk = a2 > 0 ? hk * (level / std::sqrt(a2)) : Complex(level);
            // 1 / hk written out: std::complex division takes the slow careful path.
            Complex t = std::conj(hk) * (taper * scale / std::norm(hk));
            if (bWoodAnderson)
                t *= WoodAndersonResponse(f, settings.dWoodAndersonMagnification);
            h[e] = t;
        }
    });
    return spectrum;
}

// The cosine taper over the first nTaper samples (mirrored at the end of the trace).
std::vector<double> EdgeTaper(std::size_t n, double dTaperFraction) {
    // At most half the trace, so that the rising and falling edges do not overlap: a fraction of
    // 0.6 of 1000 samples is cut from 600 to 500. A negative fraction gives no taper.
    const std::size_t nTaper =
        std::min(n / 2, static_cast<std::size_t>(std::max(0.0, dTaperFraction) * double(n)));
    std::vector<double> w(nTaper);
    ParallelFor(nTaper, 4096, 1, [&](std::size_t from, std::size_t to) {
        // Weights are taken at the middle of each sample, so none is exactly 0 or 1: two samples
        // get about 0.146 and 0.854.
        for (std::size_t e = from; e < to; ++e)
            w[e] = 0.5 * (1.0 - std::cos(std::numbers::pi * (e + 0.5) / nTaper));
    });
    return w;
}

// Summed in parts of fixed size, then the parts in order: the same value on any number of cores.
double Mean(std::span<const double> x) {
    // 100000 samples make two parts, of 65536 and 34464. x must not be empty, as the sum is
    // divided by its size; CorrectTraces drops empty traces before calling this.
    constexpr std::size_t kPart = 65536;
    std::vector<double> parts((x.size() + kPart - 1) / kPart, 0.0);
    ParallelFor(parts.size(), 1, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) {
            double sum = 0.0;
            for (std::size_t i = p * kPart; i < std::min(x.size(), (p + 1) * kPart); ++i)
                sum += x[i];
            parts[p] = sum;
        }
    });
    double sum = 0.0;
    for (const double v : parts) sum += v;
    return sum / double(x.size());
}

}  // namespace

// Works in two passes. The first checks each trace, settles its pre-filter and finds or builds its
// transfer; the second filters the accepted traces in groups. Results stand in the order of the
// traces, and a refused trace carries its own error without stopping the others.
std::vector<CorrectionResult> CorrectTraces(std::span<const TraceToCorrect> traces,
                                            const CorrectionSettings& settings) {
    std::vector<CorrectionResult> results(traces.size());
    // The transfer each trace is filtered with; none for a trace refused or empty.
    std::vector<const FourStepSpectrum*> transferOf(traces.size(), nullptr);
    // Transfers shared by traces of equal response, rate, length and pre-filter.
    struct Shared {
        const ChannelResponse* pResponse;
        double dRate;
        PreFilter preFilter;
        FourStepSpectrum transfer;
    };
    // Held by pointer because transferOf keeps addresses inside these objects, which must not move
    // when the vector grows.
    std::vector<std::unique_ptr<Shared>> shared;
    std::vector<std::size_t> work;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const TraceToCorrect& tr = traces[i];
        CorrectionResult& result = results[i];
        if (!tr.pResponse) {
            result.error = "the trace has no response";
            continue;
        }
        const ChannelResponse& r = *tr.pResponse;
        const auto unit = ResponseGroundUnit(r);
        if (!unit) {
            result.error = "the response's input units cannot be converted to ground motion";
            continue;
        }
        // Written as a negation so that a NaN rate is refused too.
        if (!(tr.dSampleRate > 0) || !std::isfinite(tr.dSampleRate)) {
            result.error = "the trace has no sampling rate";
            continue;
        }
        const std::size_t n = tr.counts.size();
        const double rate = ResponseOutputRate(r);
        // A response rate of 0 or less skips the comparison. The tolerance is relative: 0.0001 Hz
        // at 100 Hz. The correction goes on with the trace's own rate.
        if (rate > 0 && std::abs(rate - tr.dSampleRate) > 1e-6 * rate)
            result.warning = "the trace's rate differs from the response's final stage rate";
        // Stored in the result before it is checked, so the caller sees the corners even when they
        // are refused.
        result.preFilter = settings.preFilter
                               ? *settings.preFilter
                               : DefaultPreFilter(r, tr.dSampleRate, n / tr.dSampleRate);
        const PreFilter& p = result.preFilter;
        if (!(p.f1 >= 0 && p.f1 < p.f2 && p.f2 <= p.f3 && p.f3 < p.f4)) {
            result.error = "the pre-filter's corners must rise: f1 < f2 <= f3 < f4";
            continue;
        }
        // An empty trace is no error: its result keeps no samples.
        if (n == 0)
            continue;
        // L is at least 2 n, so every lag between two samples of the trace stays distinct in the
        // circular filtering, and its end does not wrap onto its start.
        const FourStepLayout layout = FourStepLayoutAtLeast(n);
        // The layouts are compared, not the sample counts, so traces of different lengths can
        // share a transfer. The settings are the same for the whole call and need no comparison.
        for (const auto& s : shared)
            if (s->dRate == tr.dSampleRate && s->transfer.layout.nPoints == layout.nPoints &&
                s->preFilter.f1 == p.f1 && s->preFilter.f2 == p.f2 && s->preFilter.f3 == p.f3 &&
                s->preFilter.f4 == p.f4 && (s->pResponse == &r || *s->pResponse == r)) {
                transferOf[i] = &s->transfer;
                break;
            }
        if (!transferOf[i]) {
            try {
                shared.push_back(std::make_unique<Shared>(
                    Shared{&r, tr.dSampleRate, p,
                           Transfer(r, *unit, tr.dSampleRate, layout, p, settings)}));
            } catch (const std::bad_alloc&) {
                // Only this trace is given up; a later one may need less memory or find a transfer
                // already made.
                result.error = kNotEnoughMemory;
                continue;
            }
            transferOf[i] = &shared.back()->transfer;
        }
        work.push_back(i);
    }
    // Traces of one transfer and length are filtered together, on all the cores.
    std::vector<bool> done(traces.size(), false);
    // If traces 0 and 2 share transfer and length and trace 1 does not, the groups are {0, 2} and
    // {1}. Equal length matters because one edge taper serves the whole group.
    for (std::size_t w = 0; w < work.size(); ++w) {
        const std::size_t i = work[w];
        if (done[i])
            continue;
        const std::size_t n = traces[i].counts.size();
        std::vector<std::size_t> group;
        for (std::size_t v = w; v < work.size(); ++v)
            if (!done[work[v]] && transferOf[work[v]] == transferOf[i] &&
                traces[work[v]].counts.size() == n) {
                group.push_back(work[v]);
                done[work[v]] = true;
            }
        try {
            const std::vector<double> edge = EdgeTaper(n, settings.dTaperFraction);
            std::vector<FourStepTrace> filtered;
            for (const std::size_t k : group) {
                // Sized before data() is taken, and not resized until the filter has written
                // through that pointer.
                results[k].samples.resize(n);
                filtered.push_back(
                    {traces[k].counts, Mean(traces[k].counts), results[k].samples.data()});
            }
            FourStepFilterTraces(*transferOf[i], edge, filtered);
        } catch (const std::bad_alloc&) {
            // The whole group fails together, so samples that were allocated but not filtered are
            // never handed out.
            for (const std::size_t k : group) {
                results[k].samples = {};
                results[k].error = kNotEnoughMemory;
            }
        }
    }
    return results;
}

PreFilter DefaultPreFilter(const ChannelResponse& response, double dSampleRate,
                           double dDurationSeconds) {
    const double nyquist = dSampleRate / 2;
    const FlatBand band = FindFlatBand(response, nyquist);
    PreFilter p;
    p.f2 = band.dLow;
    if (dDurationSeconds > 0)
        p.f2 = std::max(p.f2, 4.0 / dDurationSeconds);
    p.f4 = std::min(band.dHigh, nyquist);
    p.f3 = 0.8 * p.f4;
    // Keeps f2 below f3 for short traces: 0.1 s at 100 Hz asks for 40 Hz, which is cut to 20 when
    // f3 is 40.
    p.f2 = std::min(p.f2, 0.5 * p.f3);
    p.f1 = 0.5 * p.f2;
    return p;
}

CorrectionResult CorrectTrace(std::span<const double> counts, double dSampleRate,
                              const ChannelResponse& response, const CorrectionSettings& settings) {
    const TraceToCorrect one{counts, dSampleRate, &response};
    // The result is moved out of the temporary vector into the returned object before that vector
    // is destroyed.
    return std::move(CorrectTraces(std::span(&one, 1), settings).front());
}

CorrectionResult CorrectTrace(std::span<const std::int32_t> counts, double dSampleRate,
                              const ChannelResponse& response, const CorrectionSettings& settings) {
    // The converted copy has to live until the call returns, since the trace only refers to it
    // through a span.
    const std::vector<double> values(counts.begin(), counts.end());
    return CorrectTrace(std::span<const double>(values), dSampleRate, response, settings);
}

}  // namespace tremvik

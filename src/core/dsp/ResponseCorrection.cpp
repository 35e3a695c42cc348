// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/ResponseCorrection.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <numbers>

#include <fftw3.h>

#include "core/base/ParallelWork.h"
#include "core/dsp/FftwPlanner.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/dsp/WoodAnderson.h"

namespace tremvik {

namespace {

using Complex = std::complex<double>;

// Plans made once per length and kept for the run; FFTW's planner is not thread-safe, its
// new-array execution is.
struct RealPlans {
    fftw_plan forward = nullptr;
    fftw_plan inverse = nullptr;
};

// Below this length a transform runs on the calling thread alone.
constexpr std::size_t kThreadedLength = std::size_t(1) << 18;
// Bins per part of the loops shared between the cores.
constexpr std::size_t kBinsPerPart = 16384;

// bShared: the transform may use FFTW's threads (when it runs alone and is long).
RealPlans PlansFor(std::size_t n, bool bShared) {
    // Never destroyed: the plans stay reachable until the end of the run.
    static auto& plans = *new std::map<std::pair<std::size_t, bool>, RealPlans>;
    FftwPlannerLock planner;
    bShared = bShared && planner.ThreadsAvailable() && n >= kThreadedLength && WorkerCount() > 1;
    auto it = plans.find({n, bShared});
    if (it != plans.end())
        return it->second;
    planner.PlanWithThreads(bShared ? static_cast<int>(WorkerCount()) : 1);
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    RealPlans p;
    const int nLength = static_cast<int>(n);
    p.forward = fftw_plan_dft_r2c_1d(nLength, in, out, FFTW_ESTIMATE);
    p.inverse = fftw_plan_dft_c2r_1d(nLength, out, in, FFTW_ESTIMATE);
    fftw_free(in);
    fftw_free(out);
    plans.emplace(std::make_pair(n, bShared), p);
    return p;
}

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

// The digital stages at every bin k of fs k / N. They vary slowly against the bins of a long
// trace, so beyond a grid that resolves the taps they are interpolated linearly.
std::vector<Complex> DigitalAtBins(const ChannelResponse& r, std::size_t nBins, double dBinHz,
                                   const ResponseOptions& options) {
    std::vector<Complex> values(nBins);
    const std::size_t grid = std::max<std::size_t>(32768, 64 * FirTaps(r));
    if (nBins <= grid) {
        ParallelFor(nBins, 1024, 1, [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k)
                values[k] = EvaluateResponse(r, k * dBinHz, options, StageSelection::Digital);
        });
        return values;
    }
    const double top = (nBins - 1) * dBinHz;
    std::vector<Complex> g(grid + 1);
    ParallelFor(grid + 1, 1024, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j)
            g[j] = EvaluateResponse(r, top * j / grid, options, StageSelection::Digital);
    });
    ParallelFor(nBins, kBinsPerPart, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            const double x = double(k) * grid / (nBins - 1);
            const std::size_t j = std::min(grid - 1, static_cast<std::size_t>(x));
            const double t = x - j;
            values[k] = g[j] * (1.0 - t) + g[j + 1] * t;
        }
    });
    return values;
}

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

// What one trace's correction needs before its transform.
struct Plan {
    std::size_t nLength = 0;
    const std::vector<Complex>* pTransfer = nullptr;
};

// The factor each bin of the trace's spectrum is multiplied by: the pre-filter over the
// water-levelled response to the motion, for Wood-Anderson times its response, and 1 / N.
std::vector<Complex> Transfer(const ChannelResponse& r, const GroundUnit& unit, double dSampleRate,
                              std::size_t nLength, const PreFilter& p,
                              const CorrectionSettings& settings) {
    const std::size_t nBins = nLength / 2 + 1;
    ResponseOptions options;
    options.bApplyCorrection = settings.bApplyDelayCorrection;
    const double dBinHz = dSampleRate / double(nLength);
    const GroundMotion motion = settings.motion == CorrectedMotion::WoodAnderson
                                    ? GroundMotion::Displacement
                                    : static_cast<GroundMotion>(settings.motion);
    static_assert(int(CorrectedMotion::Displacement) == int(GroundMotion::Displacement) &&
                  int(CorrectedMotion::Velocity) == int(GroundMotion::Velocity) &&
                  int(CorrectedMotion::Acceleration) == int(GroundMotion::Acceleration));
    std::vector<Complex> h = HasDigitalStages(r) ? DigitalAtBins(r, nBins, dBinHz, options)
                                                 : std::vector<Complex>(nBins, 1.0);
    // The response to the motion at every bin, and its peak (the largest over the parts, which
    // does not depend on how the bins were shared).
    std::vector<double> partPeaks((nBins + kBinsPerPart - 1) / kBinsPerPart, 0.0);
    ParallelFor(nBins, kBinsPerPart, kBinsPerPart, [&](std::size_t from, std::size_t to) {
        double peak2 = 0.0;
        for (std::size_t k = from; k < to; ++k) {
            const double f = k * dBinHz;
            h[k] *= EvaluateResponse(r, f, options, StageSelection::Analog) *
                    MotionConversion(unit, motion, f);
            const double a2 = std::norm(h[k]);
            if (std::isfinite(a2))
                peak2 = std::max(peak2, a2);
        }
        partPeaks[from / kBinsPerPart] = peak2;
    });
    const double peak = std::sqrt(*std::max_element(partPeaks.begin(), partPeaks.end()));
    const double level =
        settings.waterLevelDb ? peak * std::pow(10.0, -*settings.waterLevelDb / 20) : 0.0;
    const double level2 = level * level;
    const double scale = 1.0 / double(nLength);
    const bool bWoodAnderson = settings.motion == CorrectedMotion::WoodAnderson;
    ParallelFor(nBins, kBinsPerPart, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            const double f = k * dBinHz;
            const double taper = PreFilterAt(p, f);
            Complex hk = h[k];
            const double a2 = std::norm(hk);
            if (taper == 0.0 || !std::isfinite(a2) || (a2 == 0.0 && level == 0.0)) {
                h[k] = 0.0;
                continue;
            }
            if (a2 < level2)
                hk = a2 > 0 ? hk * (level / std::sqrt(a2)) : Complex(level);
            // 1 / hk written out: std::complex division takes the slow careful path.
            Complex t = std::conj(hk) * (taper * scale / std::norm(hk));
            if (bWoodAnderson)
                t *= WoodAndersonResponse(f, settings.dWoodAndersonMagnification);
            h[k] = t;
        }
    });
    return h;
}

struct FftwFreeDeleter {
    void operator()(void* p) const { fftw_free(p); }
};

// De-mean, taper, pad, transform, multiply, transform back.
void Apply(std::span<const double> counts, const Plan& plan, double dTaperFraction,
           bool bSharedTransform, std::vector<double>& out) {
    const std::size_t n = counts.size(), nLength = plan.nLength, nBins = nLength / 2 + 1;
    std::unique_ptr<double, FftwFreeDeleter> time(fftw_alloc_real(nLength));
    std::unique_ptr<fftw_complex, FftwFreeDeleter> spectrum(fftw_alloc_complex(nBins));
    if (!time || !spectrum)
        throw std::bad_alloc();
    double mean = 0.0;
    for (const double v : counts) mean += v;
    mean /= double(n);
    const std::size_t nTaper =
        std::min(n / 2, static_cast<std::size_t>(std::max(0.0, dTaperFraction) * double(n)));
    double* x = time.get();
    for (std::size_t i = 0; i < n; ++i) {
        double w = 1.0;
        const std::size_t edge = std::min(i, n - 1 - i);
        if (edge < nTaper)
            w = 0.5 * (1.0 - std::cos(std::numbers::pi * (edge + 0.5) / nTaper));
        x[i] = (counts[i] - mean) * w;
    }
    std::fill(x + n, x + nLength, 0.0);
    const RealPlans plans = PlansFor(nLength, bSharedTransform);
    fftw_execute_dft_r2c(plans.forward, x, spectrum.get());
    fftw_complex* bins = spectrum.get();
    const std::vector<Complex>& t = *plan.pTransfer;
    for (std::size_t k = 0; k < nBins; ++k) {
        const Complex c = Complex(bins[k][0], bins[k][1]) * t[k];
        bins[k][0] = c.real();
        bins[k][1] = c.imag();
    }
    fftw_execute_dft_c2r(plans.inverse, spectrum.get(), x);
    out.assign(x, x + n);
}

}  // namespace

std::vector<CorrectionResult> CorrectTraces(std::span<const TraceToCorrect> traces,
                                            const CorrectionSettings& settings) {
    std::vector<CorrectionResult> results(traces.size());
    std::vector<Plan> plans(traces.size());
    // Transfers shared by traces of equal response, rate, length and pre-filter.
    struct Shared {
        const ChannelResponse* pResponse;
        double dRate;
        std::size_t nLength;
        PreFilter preFilter;
        std::vector<Complex> transfer;
    };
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
        if (!(tr.dSampleRate > 0) || !std::isfinite(tr.dSampleRate)) {
            result.error = "the trace has no sampling rate";
            continue;
        }
        const std::size_t n = tr.counts.size();
        const double rate = ResponseOutputRate(r);
        if (rate > 0 && std::abs(rate - tr.dSampleRate) > 1e-6 * rate)
            result.warning = "the trace's rate differs from the response's final stage rate";
        result.preFilter = settings.preFilter
                               ? *settings.preFilter
                               : DefaultPreFilter(r, tr.dSampleRate, n / tr.dSampleRate);
        const PreFilter& p = result.preFilter;
        if (!(p.f1 >= 0 && p.f1 < p.f2 && p.f2 <= p.f3 && p.f3 < p.f4)) {
            result.error = "the pre-filter's corners must rise: f1 < f2 <= f3 < f4";
            continue;
        }
        if (n == 0)
            continue;
        plans[i].nLength = FastTransformLength(2 * n);
        for (const auto& s : shared)
            if (s->dRate == tr.dSampleRate && s->nLength == plans[i].nLength &&
                s->preFilter.f1 == p.f1 && s->preFilter.f2 == p.f2 && s->preFilter.f3 == p.f3 &&
                s->preFilter.f4 == p.f4 && (s->pResponse == &r || *s->pResponse == r)) {
                plans[i].pTransfer = &s->transfer;
                break;
            }
        if (!plans[i].pTransfer) {
            shared.push_back(std::make_unique<Shared>(
                Shared{&r, tr.dSampleRate, plans[i].nLength, p,
                       Transfer(r, *unit, tr.dSampleRate, plans[i].nLength, p, settings)}));
            plans[i].pTransfer = &shared.back()->transfer;
        }
        work.push_back(i);
    }
    // One trace alone takes FFTW's threads; several share the cores a trace each.
    const bool bAlone = work.size() == 1;
    RunChunks(work.size(), [&](std::size_t j) {
        const std::size_t i = work[j];
        Apply(traces[i].counts, plans[i], settings.dTaperFraction, bAlone, results[i].samples);
    });
    return results;
}

std::size_t FastTransformLength(std::size_t n) {
    std::size_t best = 1;
    while (best < n) best *= 2;
    for (std::size_t a = 1; a < best; a *= 2)
        for (std::size_t b = a; b < best; b *= 3)
            for (std::size_t c = b; c < best; c *= 5)
                for (std::size_t d = c; d < best; d *= 7)
                    if (d >= n)
                        best = std::min(best, d);
    return best;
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
    p.f2 = std::min(p.f2, 0.5 * p.f3);
    p.f1 = 0.5 * p.f2;
    return p;
}

CorrectionResult CorrectTrace(std::span<const double> counts, double dSampleRate,
                              const ChannelResponse& response, const CorrectionSettings& settings) {
    const TraceToCorrect one{counts, dSampleRate, &response};
    return std::move(CorrectTraces(std::span(&one, 1), settings).front());
}

CorrectionResult CorrectTrace(std::span<const std::int32_t> counts, double dSampleRate,
                              const ChannelResponse& response, const CorrectionSettings& settings) {
    const std::vector<double> values(counts.begin(), counts.end());
    return CorrectTrace(std::span<const double>(values), dSampleRate, response, settings);
}

}  // namespace tremvik

#include "core/dsp/ResponseCorrection.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

#include <fftw3.h>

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

RealPlans PlansFor(std::size_t n) {
    static std::mutex mutex;
    static std::map<std::size_t, RealPlans> plans;
    std::lock_guard lock(mutex);
    auto it = plans.find(n);
    if (it != plans.end())
        return it->second;
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    RealPlans p;
    const int nLength = static_cast<int>(n);
    p.forward = fftw_plan_dft_r2c_1d(nLength, in, out, FFTW_ESTIMATE);
    p.inverse = fftw_plan_dft_c2r_1d(nLength, out, in, FFTW_ESTIMATE);
    fftw_free(in);
    fftw_free(out);
    plans.emplace(n, p);
    return p;
}

struct FftwFree {
    void operator()(void* p) const { fftw_free(p); }
};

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
        if (const auto* fir = std::get_if<FirFilter>(&s.filter))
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
        for (std::size_t k = 0; k < nBins; ++k)
            values[k] = EvaluateResponse(r, k * dBinHz, options, StageSelection::Digital);
        return values;
    }
    const double top = (nBins - 1) * dBinHz;
    std::vector<Complex> g(grid + 1);
    for (std::size_t j = 0; j <= grid; ++j)
        g[j] = EvaluateResponse(r, top * j / grid, options, StageSelection::Digital);
    for (std::size_t k = 0; k < nBins; ++k) {
        const double x = double(k) * grid / (nBins - 1);
        const std::size_t j = std::min(grid - 1, static_cast<std::size_t>(x));
        const double t = x - j;
        values[k] = g[j] * (1.0 - t) + g[j + 1] * t;
    }
    return values;
}

bool HasDigitalStages(const ChannelResponse& r) {
    for (const ResponseStage& s : r.stages)
        if (std::holds_alternative<FirFilter>(s.filter) ||
            (std::holds_alternative<CoefficientsFilter>(s.filter) &&
             std::get<CoefficientsFilter>(s.filter).type == CoefficientsType::Digital) ||
            (std::holds_alternative<PolesZerosFilter>(s.filter) &&
             std::get<PolesZerosFilter>(s.filter).type == PzTransferType::Digital))
            return true;
    return false;
}

template <typename T>
CorrectionResult Correct(std::span<const T> counts, double dSampleRate, const ChannelResponse& r,
                         const CorrectionSettings& settings) {
    CorrectionResult result;
    const auto unit = ResponseGroundUnit(r);
    if (!unit) {
        result.szError = "the response's input units cannot be converted to ground motion";
        return result;
    }
    if (!(dSampleRate > 0)) {
        result.szError = "the trace has no sampling rate";
        return result;
    }
    const std::size_t n = counts.size();
    const double rate = ResponseOutputRate(r);
    if (rate > 0 && std::abs(rate - dSampleRate) > 1e-6 * rate)
        result.szWarning = "the trace's rate differs from the response's final stage rate";
    result.preFilter = settings.preFilter ? *settings.preFilter
                                          : DefaultPreFilter(r, dSampleRate, n / dSampleRate);
    const PreFilter& p = result.preFilter;
    if (!(p.f1 >= 0 && p.f1 < p.f2 && p.f2 <= p.f3 && p.f3 < p.f4)) {
        result.szError = "the pre-filter's corners must rise: f1 < f2 <= f3 < f4";
        return result;
    }
    if (n == 0)
        return result;

    const std::size_t nLength = FastTransformLength(2 * n);
    const std::size_t nBins = nLength / 2 + 1;
    std::unique_ptr<double, FftwFree> time(fftw_alloc_real(nLength));
    std::unique_ptr<fftw_complex, FftwFree> spectrum(fftw_alloc_complex(nBins));
    double mean = 0.0;
    for (const T v : counts) mean += static_cast<double>(v);
    mean /= double(n);
    const std::size_t nTaper =
        std::min(n / 2, static_cast<std::size_t>(settings.dTaperFraction * double(n)));
    double* x = time.get();
    for (std::size_t i = 0; i < n; ++i) {
        double w = 1.0;
        const std::size_t edge = std::min(i, n - 1 - i);
        if (edge < nTaper)
            w = 0.5 * (1.0 - std::cos(std::numbers::pi * (edge + 0.5) / nTaper));
        x[i] = (static_cast<double>(counts[i]) - mean) * w;
    }
    std::fill(x + n, x + nLength, 0.0);

    const RealPlans plans = PlansFor(nLength);
    fftw_execute_dft_r2c(plans.forward, x, spectrum.get());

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
    double peak = 0.0;
    for (std::size_t k = 0; k < nBins; ++k) {
        const double f = k * dBinHz;
        h[k] *= EvaluateResponse(r, f, options, StageSelection::Analog) *
                MotionConversion(*unit, motion, f);
        if (std::isfinite(std::abs(h[k])))
            peak = std::max(peak, std::abs(h[k]));
    }
    const double level =
        settings.waterLevelDb ? peak * std::pow(10.0, -*settings.waterLevelDb / 20) : 0.0;
    const double scale = 1.0 / double(nLength);
    for (std::size_t k = 0; k < nBins; ++k) {
        const double f = k * dBinHz;
        Complex c(spectrum.get()[k][0], spectrum.get()[k][1]);
        const double taper = PreFilterAt(p, f);
        Complex hk = h[k];
        const double a = std::abs(hk);
        if (taper == 0.0 || !std::isfinite(a) || (a == 0.0 && level == 0.0)) {
            c = 0.0;
        } else {
            if (a < level)
                hk = a > 0 ? hk * (level / a) : Complex(level);
            c *= taper * scale / hk;
            if (settings.motion == CorrectedMotion::WoodAnderson)
                c *= WoodAndersonResponse(f, settings.dWoodAndersonMagnification);
        }
        spectrum.get()[k][0] = c.real();
        spectrum.get()[k][1] = c.imag();
    }
    fftw_execute_dft_c2r(plans.inverse, spectrum.get(), x);
    result.samples.assign(x, x + n);
    return result;
}

}  // namespace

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
    return Correct(counts, dSampleRate, response, settings);
}

CorrectionResult CorrectTrace(std::span<const std::int32_t> counts, double dSampleRate,
                              const ChannelResponse& response, const CorrectionSettings& settings) {
    return Correct(counts, dSampleRate, response, settings);
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/ResponseEvaluation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tremvik {

namespace {

using Complex = std::complex<double>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// sum c_k x^k.
Complex Polynomial(const std::vector<double>& c, Complex x) {
    // Horner's scheme from the highest coefficient down: c0, c1, c2 become (c2 x + c1) x + c0. An
    // empty vector gives 0, so an empty denominator must be skipped by the caller rather than
    // divided by.
    Complex sum = 0.0;
    for (std::size_t k = c.size(); k-- > 0;) sum = sum * x + c[k];
    return sum;
}

// An empty list of zeros or poles leaves its product at 1. An x that falls exactly on a pole
// divides by zero.
Complex PolesZerosAt(const PolesZerosFilter& pz, Complex x) {
    Complex numerator = 1.0, denominator = 1.0;
    for (const Complex& z : pz.zeros) numerator *= x - z;
    for (const Complex& p : pz.poles) denominator *= x - p;
    return pz.dNormalizationFactor * numerator / denominator;
}

// The filter alone, without the gain.
Complex FilterAt(const ResponseStage& s, double f, const ResponseOptions& options) {
    const double rate = s.decimation ? s.decimation->dInputSampleRate : 0.0;
    // Without a decimation, or with a rate of 0, z stays 1 at every frequency, so a FIR stage then
    // gives the plain sum of its coefficients.
    const Complex z = rate > 0 ? std::polar(1.0, kTwoPi * f / rate) : Complex(1.0);
    Complex value = 1.0;
    if (const auto* pz = std::get_if<PolesZerosFilter>(&s.filter)) {
        switch (pz->type) {
            case PzTransferType::LaplaceRadians:
                value = PolesZerosAt(*pz, Complex(0.0, kTwoPi * f));
                break;
            case PzTransferType::LaplaceHertz:
                value = PolesZerosAt(*pz, Complex(0.0, f));
                break;
            case PzTransferType::Digital:
                value = PolesZerosAt(*pz, z);
                break;
        }
    } else if (const auto* cf = std::get_if<CoefficientsFilter>(&s.filter)) {
        // The digital coefficients belong to powers of 1/z, a delay of one input sample each. At f
        // = rate / 4, z is i and x is -i. The two analog types replace x by s.
        Complex x = 1.0 / z;
        if (cf->type == CoefficientsType::AnalogRadians)
            x = Complex(0.0, kTwoPi * f);
        else if (cf->type == CoefficientsType::AnalogHertz)
            x = Complex(0.0, f);
        value = Polynomial(cf->adNumerator, x);
        if (!cf->adDenominator.empty())
            value /= Polynomial(cf->adDenominator, x);
    } else if (const auto* fir = std::get_if<FirStageFilter>(&s.filter)) {
        value = Polynomial(fir->adCoefficients, 1.0 / z);
    }
    // For a symmetric FIR of 5 coefficients at 100 Hz the delay is 2 samples, 0.02 s. At 10 Hz the
    // polynomial has a phase of -72 degrees, and a correction of 0.02 s turns it back by +72.
    if (options.bApplyCorrection && s.decimation && IsDigital(s))
        value *= std::polar(1.0, kTwoPi * f * s.decimation->dCorrection);
    return value;
}

}  // namespace

std::complex<double> EvaluateStage(const ResponseStage& stage, double dFrequency,
                                   const ResponseOptions& options) {
    return stage.dGain * FilterAt(stage, dFrequency, options);
}

std::complex<double> EvaluateResponse(const ChannelResponse& response, double dFrequency,
                                      const ResponseOptions& options, StageSelection which) {
    // The sensitivity counts as a gain, so Digital leaves it out and gives 1. Analog times Digital
    // therefore equals All here too, as it does with stages.
    if (response.stages.empty())
        return which == StageSelection::Digital || !response.sensitivity
                   ? Complex(1.0)
                   : Complex(response.sensitivity->dValue);
    Complex value = 1.0;
    for (const ResponseStage& s : response.stages) {
        const bool bDigital = IsDigital(s);
        if (which != StageSelection::Digital)
            value *= s.dGain;
        // For Analog and Digital the filter is taken only when the stage is of the selected kind,
        // while the gain above goes with Analog even for a digital stage.
        if (which == StageSelection::All || (which == StageSelection::Digital) == bDigital)
            value *= FilterAt(s, dFrequency, options);
    }
    return value;
}

void EvaluateResponseOnGrid(const ChannelResponse& response, double dFirst, double dStep,
                            std::size_t nCount, std::complex<double>* pOut,
                            const ResponseOptions& options, StageSelection which) {
    constexpr std::size_t kBlock = 64;
    // Without stages the response is the same at every frequency, so one evaluation fills the
    // whole grid.
    if (response.stages.empty()) {
        std::fill(pOut, pOut + nCount, EvaluateResponse(response, dFirst, options, which));
        return;
    }
    double f[kBlock], re[kBlock], im[kBlock], nr[kBlock], ni[kBlock], dr[kBlock], di[kBlock];
    for (std::size_t from = 0; from < nCount; from += kBlock) {
        const std::size_t nb = std::min(kBlock, nCount - from);
        for (std::size_t b = 0; b < nb; ++b) {
            // Computed from the index rather than by adding dStep repeatedly, so that rounding
            // errors do not build up along the grid.
            f[b] = dFirst + double(from + b) * dStep;
            re[b] = 1.0;
            im[b] = 0.0;
        }
        for (const ResponseStage& s : response.stages) {
            const bool bDigital = IsDigital(s);
            if (which != StageSelection::Digital)
                for (std::size_t b = 0; b < nb; ++b) {
                    re[b] *= s.dGain;
                    im[b] *= s.dGain;
                }
            if (!(which == StageSelection::All || (which == StageSelection::Digital) == bDigital))
                continue;
            const auto* pz = std::get_if<PolesZerosFilter>(&s.filter);
            if (!pz || pz->type == PzTransferType::Digital) {
                // Digital filters and coefficient filters of either kind go through FilterAt one
                // frequency at a time; only Laplace poles and zeros take the block path below.
                for (std::size_t b = 0; b < nb; ++b) {
                    const Complex v = Complex(re[b], im[b]) * FilterAt(s, f[b], options);
                    re[b] = v.real();
                    im[b] = v.imag();
                }
                continue;
            }
            // x = iω: (x − r) = (−Re r) + i (ω − Im r), multiplied into the block's products.
            const double toOmega = pz->type == PzTransferType::LaplaceRadians ? kTwoPi : 1.0;
            // Real and imaginary parts are kept in separate arrays with the frequencies in the
            // inner loop, so each root is a run of plain real arithmetic.
            auto multiplyOut = [&](const std::vector<Complex>& roots, double* pr, double* pi) {
                for (std::size_t b = 0; b < nb; ++b) {
                    pr[b] = 1.0;
                    pi[b] = 0.0;
                }
                for (const Complex& r : roots)
                    for (std::size_t b = 0; b < nb; ++b) {
                        const double xr = -r.real(), xi = toOmega * f[b] - r.imag();
                        // Held in a temporary because the imaginary part on the next line still
                        // needs the old pr[b].
                        const double tr = pr[b] * xr - pi[b] * xi;
                        pi[b] = pr[b] * xi + pi[b] * xr;
                        pr[b] = tr;
                    }
            };
            multiplyOut(pz->zeros, nr, ni);
            multiplyOut(pz->poles, dr, di);
            for (std::size_t b = 0; b < nb; ++b) {
                const double d2 = dr[b] * dr[b] + di[b] * di[b];
                Complex v;
                // The squared magnitude leaves the range of a double long before the product does:
                // a denominator near 1e160 squares to infinity, one near 1e-170 to 0.
                if (std::isfinite(d2) && d2 > 0 && std::isfinite(nr[b]) && std::isfinite(ni[b]))
                    v = pz->dNormalizationFactor * Complex((nr[b] * dr[b] + ni[b] * di[b]) / d2,
                                                           (ni[b] * dr[b] - nr[b] * di[b]) / d2);
                else
                    v = FilterAt(s, f[b], options);  // beyond the plain products' range
                const Complex w = Complex(re[b], im[b]) * v;
                re[b] = w.real();
                im[b] = w.imag();
            }
        }
        for (std::size_t b = 0; b < nb; ++b) pOut[from + b] = Complex(re[b], im[b]);
    }
}

std::optional<GroundUnit> ResponseGroundUnit(const ChannelResponse& response) {
    // The first stage with units decides: whatever parsing them gives is returned, and neither
    // later stages nor the sensitivity are tried.
    for (const ResponseStage& s : response.stages)
        if (!s.inputUnits.empty())
            return ParseGroundUnit(s.inputUnits);
    if (response.sensitivity)
        return ParseGroundUnit(response.sensitivity->inputUnits);
    return std::nullopt;
}

std::complex<double> MotionConversion(const GroundUnit& input, GroundMotion motion,
                                      double dFrequency) {
    // Relies on the motion enumerators being numbered in order of differentiation. A negative
    // order divides by s, so at 0 Hz the factor is not finite.
    const int nOrder = static_cast<int>(input.motion) - static_cast<int>(motion);
    const Complex s(0.0, kTwoPi * dFrequency);
    Complex factor = 1.0 / input.dToSi;
    for (int k = 0; k < nOrder; ++k) factor *= s;
    for (int k = 0; k > nOrder; --k) factor /= s;
    return factor;
}

double ResponseOutputRate(const ChannelResponse& response) {
    double rate = 0.0;
    // Each decimating stage overwrites the rate, so the last one counts: 1000 Hz entering with a
    // factor of 5 gives 200 Hz.
    for (const ResponseStage& s : response.stages)
        if (s.decimation)
            rate = s.decimation->dInputSampleRate / s.decimation->nFactor;
    return rate;
}

std::optional<double> SensitivityMismatch(const ChannelResponse& response,
                                          const ResponseOptions& options) {
    // A sensitivity of 0 would be the divisor below, so it counts as nothing to compare with.
    if (!response.sensitivity || response.stages.empty() || response.sensitivity->dValue == 0)
        return std::nullopt;
    const double value =
        std::abs(EvaluateResponse(response, response.sensitivity->dFrequency, options));
    // Magnitudes only, so a sign or phase difference does not show. 0.02 means the stages give 2 %
    // more than the stated sensitivity.
    return value / std::abs(response.sensitivity->dValue) - 1.0;
}

FlatBand FindFlatBand(const ChannelResponse& response, double dMaxFrequency) {
    constexpr double kLowest = 1e-5;
    constexpr int kPerDecade = 50;
    FlatBand band{kLowest, dMaxFrequency};
    // Written as a negation so that a NaN limit also returns here, with the band unsearched.
    if (!(dMaxFrequency > kLowest))
        return band;
    std::vector<double> f, a;
    // Rounded up so that the grid reaches the limit, where the min below clips it: for 50 Hz,
    // 334.9 becomes 335, and the last point, 50.1 Hz, is set to 50.
    const int n = static_cast<int>(std::ceil(std::log10(dMaxFrequency / kLowest) * kPerDecade));
    for (int k = 0; k <= n; ++k) {
        f.push_back(std::min(dMaxFrequency, kLowest * std::pow(10.0, double(k) / kPerDecade)));
        a.push_back(std::abs(EvaluateResponse(response, f.back())));
    }
    std::size_t ref = 0;
    double refValue = 0.0;
    // ref becomes the first grid point at or above the sensitivity's frequency, or the last point
    // if there is none; the reference value is taken at the exact frequency.
    if (response.sensitivity && response.sensitivity->dFrequency > 0) {
        while (ref + 1 < f.size() && f[ref] < response.sensitivity->dFrequency) ++ref;
        refValue = std::abs(EvaluateResponse(response, response.sensitivity->dFrequency));
    } else {
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k] > refValue) {
                refValue = a[k];
                ref = k;
            }
    }
    const double threshold = refValue / std::numbers::sqrt2;
    // Walks down from the reference and stops at the first point below the threshold, so a
    // separate band farther out is ignored. The edge is the last grid point still inside, about 5
    // % per step; without a crossing it stays at kLowest.
    for (std::size_t k = ref; k-- > 0;)
        if (a[k] < threshold) {
            band.dLow = f[k + 1];
            break;
        }
    // Starts at ref itself, which may lie above the sensitivity's frequency and already be below
    // the threshold. The guard keeps k - 1 from wrapping when ref is 0.
    for (std::size_t k = ref; k < a.size(); ++k)
        if (a[k] < threshold) {
            band.dHigh = f[k > 0 ? k - 1 : 0];
            break;
        }
    return band;
}

}  // namespace tremvik

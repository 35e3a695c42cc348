// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/Butterworth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace tremvik {

namespace {

using Complex = std::complex<double>;
using Roots = std::vector<Complex>;

// The exact comparison works because ComplexThenReal sets the imaginary part of nearly real roots
// to exactly 0, and the padding roots are added as exact zeros.
bool IsReal(const Complex& c) {
    return c.imag() == 0.0;
}

// Conjugate pairs as one root each (positive imaginary part, the pair averaged), sorted by
// real part and then by imaginary part within a run of equal real parts, followed by the
// real roots sorted by value; as SciPy's _cplxreal, whose order decides the pairing's ties.
Roots ComplexThenReal(Roots z) {
    if (z.empty())
        return z;
    // About 2.2e-14, applied relative to the size of a root, so that rounding in the transforms
    // does not turn a real root into a complex one.
    const double dTol = 100 * std::numeric_limits<double>::epsilon();
    std::stable_sort(z.begin(), z.end(), [](const Complex& a, const Complex& b) {
        if (a.real() != b.real())
            return a.real() < b.real();
        return std::abs(a.imag()) < std::abs(b.imag());
    });
    Roots real, positive, negative;
    for (const Complex& c : z) {
        // The test uses <= so that a root at the origin, where both sides are 0, counts as real.
        if (std::abs(c.imag()) <= dTol * std::abs(c))
            real.emplace_back(c.real(), 0.0);
        else if (c.imag() > 0)
            positive.push_back(c);
        else
            negative.push_back(c);
    }
    // Unmatched halves cannot come from a real filter; pair what there is.
    const std::size_t nPairs = std::min(positive.size(), negative.size());
    positive.resize(nPairs);
    negative.resize(nPairs);
    const auto byImag = [](const Complex& a, const Complex& b) {
        return std::abs(a.imag()) < std::abs(b.imag());
    };
    for (std::size_t nStart = 0; nStart < nPairs;) {
        std::size_t nStop = nStart + 1;
        // Each root is compared with its neighbour. Rounding can order the real parts of the two
        // halves differently, so within a run of nearly equal ones both lists are sorted again by
        // the size of the imaginary part; only then do positive[i] and negative[i] belong
        // together.
        while (nStop < nPairs && positive[nStop].real() - positive[nStop - 1].real() <=
                                     dTol * std::abs(positive[nStop - 1]))
            ++nStop;
        std::stable_sort(positive.begin() + nStart, positive.begin() + nStop, byImag);
        std::stable_sort(negative.begin() + nStart, negative.begin() + nStop, byImag);
        nStart = nStop;
    }
    Roots out;
    out.reserve(nPairs + real.size());
    for (std::size_t i = 0; i < nPairs; ++i)
        out.push_back((positive[i] + std::conj(negative[i])) / 2.0);
    out.insert(out.end(), real.begin(), real.end());
    return out;
}

std::size_t CountReal(const Roots& r) {
    return static_cast<std::size_t>(std::count_if(r.begin(), r.end(), IsReal));
}

// The pole nearest the unit circle, the first of equals.
std::size_t WorstPole(const Roots& p) {
    // Returns 0 for an empty list as well, so callers have to make sure that there is a pole.
    std::size_t nBest = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (std::abs(1 - std::abs(p[i])) < std::abs(1 - std::abs(p[nBest])))
            nBest = i;
    return nBest;
}

enum class Which { Real, Complex, Any };

// The root of from nearest to, of the kind asked; from.size() when there is none.
std::size_t Nearest(const Roots& from, const Complex& to, Which which) {
    // from.size() doubles as the mark for "none yet", and the strict < keeps the first of equally
    // near roots.
    std::size_t nBest = from.size();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if ((which == Which::Real && !IsReal(from[i])) ||
            (which == Which::Complex && IsReal(from[i])))
            continue;
        if (nBest == from.size() || std::abs(from[i] - to) < std::abs(from[nBest] - to))
            nBest = i;
    }
    return nBest;
}

Complex Take(Roots& r, std::size_t i) {
    const Complex c = r[i];
    r.erase(r.begin() + static_cast<std::ptrdiff_t>(i));
    return c;
}

// The real coefficients of the monic polynomial with these (at most two) roots, as numpy.poly.
std::vector<double> Poly(const Roots& roots) {
    // Multiplies by (x - r) for one root after another, highest power first: roots 0.5 and 0.25
    // give {1, -0.5} and then {1, -0.75, 0.125}. Dropping the imaginary parts at the end loses
    // nothing but rounding for real roots or a conjugate pair.
    std::vector<Complex> a{1.0};
    for (const Complex& r : roots) {
        std::vector<Complex> next(a.size() + 1, 0.0);
        for (std::size_t i = 0; i < a.size(); ++i) {
            next[i] += a[i];
            next[i + 1] += a[i] * -r;
        }
        a = std::move(next);
    }
    std::vector<double> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i].real();
    return out;
}

SosSection Section(const Roots& z, const Roots& p) {
    SosSection s{};
    const std::vector<double> b = Poly(z);
    const std::vector<double> a = Poly(p);
    // Shorter polynomials are aligned to the right, so missing high powers stay 0: a single zero z
    // gives {0, 1, -z}, and no zeros give {0, 0, 1}. Two poles fill all three places, which makes
    // a0 equal to 1.
    std::copy(b.begin(), b.end(), s.begin() + static_cast<std::ptrdiff_t>(3 - b.size()));
    std::copy(a.begin(), a.end(), s.begin() + static_cast<std::ptrdiff_t>(6 - a.size()));
    return s;
}

// The product of (dShift + dSign * c) over the roots; it is 1 for an empty list, so a filter
// without zeros needs no special case in the gains.
Complex Product(const Roots& r, const Complex& dShift, double dSign) {
    Complex prod = 1.0;
    for (const Complex& c : r) prod *= dShift + dSign * c;
    return prod;
}

}  // namespace

Zpk ButterworthPrototype(int nOrder) {
    Zpk zpk;
    // The step of 2 gives nOrder poles symmetric about the real axis: order 4 uses m = -3, -1, 1,
    // 3, and order 1 only m = 0, the pole -1. The angles stay within a quarter turn, so after the
    // negation each pole lies in the left half-plane.
    for (int m = -nOrder + 1; m < nOrder; m += 2) {
        const double dTheta = (std::numbers::pi * m) / (2.0 * nOrder);
        zpk.p.push_back(-std::exp(Complex(0.0, dTheta)));
    }
    return zpk;
}

Zpk LowPassToLowPass(const Zpk& zpk, double dWo) {
    Zpk out;
    const auto nDegree = static_cast<int>(zpk.p.size() - zpk.z.size());
    for (const Complex& c : zpk.z) out.z.push_back(dWo * c);
    for (const Complex& c : zpk.p) out.p.push_back(dWo * c);
    // Scaling the roots by dWo changes the gain at zero frequency by dWo for each pole in excess
    // of the zeros; this factor makes up for it.
    out.k = zpk.k * std::pow(dWo, nDegree);
    return out;
}

Zpk LowPassToHighPass(const Zpk& zpk, double dWo) {
    Zpk out;
    const std::size_t nDegree = zpk.p.size() - zpk.z.size();
    for (const Complex& c : zpk.z) out.z.push_back(dWo / c);
    for (const Complex& c : zpk.p) out.p.push_back(dWo / c);
    // The substitution s -> dWo / s moves the zeros at infinity to the origin, one for each excess
    // pole. They are what blocks zero frequency.
    out.z.insert(out.z.end(), nDegree, 0.0);
    // Carries the prototype's gain at zero frequency over to infinite frequency. The quotient is
    // real for conjugate pairs, apart from rounding.
    out.k = zpk.k * (Product(zpk.z, 0.0, -1.0) / Product(zpk.p, 0.0, -1.0)).real();
    return out;
}

Zpk LowPassToBandPass(const Zpk& zpk, double dWo, double dBw) {
    Zpk out;
    const auto nDegree = static_cast<int>(zpk.p.size() - zpk.z.size());
    // Each root becomes two whose product is dWo squared, so the order doubles: 4 prototype poles
    // give 8. The square root is complex, so a negative radicand is no problem.
    const auto shift = [&](const Roots& in, Roots& to) {
        Roots scaled;
        for (const Complex& c : in) scaled.push_back(c * dBw / 2.0);
        for (const Complex& c : scaled) to.push_back(c + std::sqrt(c * c - dWo * dWo));
        for (const Complex& c : scaled) to.push_back(c - std::sqrt(c * c - dWo * dWo));
    };
    shift(zpk.z, out.z);
    shift(zpk.p, out.p);
    // Of the zeros at infinity, as many as there are excess poles go to the origin; the rest are
    // left to BilinearZpk.
    out.z.insert(out.z.end(), static_cast<std::size_t>(nDegree), 0.0);
    out.k = zpk.k * std::pow(dBw, nDegree);
    return out;
}

Zpk BilinearZpk(const Zpk& zpk, double dFs) {
    Zpk out;
    const double dFs2 = 2.0 * dFs;
    const std::size_t nDegree = zpk.p.size() - zpk.z.size();
    // Maps the left half-plane into the unit circle, so stable poles stay stable. A zero at the
    // origin lands on 1, which is zero frequency.
    for (const Complex& c : zpk.z) out.z.push_back((dFs2 + c) / (dFs2 - c));
    for (const Complex& c : zpk.p) out.p.push_back((dFs2 + c) / (dFs2 - c));
    // Zeros at infinity become -1, the Nyquist frequency. Afterwards there are as many zeros as
    // poles.
    out.z.insert(out.z.end(), nDegree, -1.0);
    out.k = zpk.k * (Product(zpk.z, dFs2, -1.0) / Product(zpk.p, dFs2, -1.0)).real();
    return out;
}

Sos ZpkToSos(const Zpk& zpk) {
    if (zpk.z.empty() && zpk.p.empty())
        return {SosSection{zpk.k, 0, 0, 1, 0, 0}};
    Roots z = zpk.z;
    Roots p = zpk.p;
    if (z.size() < p.size())
        z.insert(z.end(), p.size() - z.size(), 0.0);
    if (p.size() < z.size())
        p.insert(p.end(), z.size() - p.size(), 0.0);
    const std::size_t nSections = (p.size() + 1) / 2;
    // An odd count gets a pole and a zero at the origin, which cancel each other: 5 poles become 6
    // and fill three sections.
    if (p.size() % 2 == 1) {
        p.emplace_back(0.0);
        z.emplace_back(0.0);
    }
    // From here on a conjugate pair counts as one entry, so the list sizes below are not numbers
    // of roots.
    z = ComplexThenReal(z);
    p = ComplexThenReal(p);

    Sos sos(nSections);
    // Fills the sections from the last to the first. The pole nearest the unit circle is taken
    // first in each round, which puts the sharpest resonances at the end of the cascade.
    for (std::size_t si = nSections; si-- > 0 && !p.empty();) {
        const Complex p1 = Take(p, WorstPole(p));
        if (IsReal(p1) && CountReal(p) == 0) {
            // The last real pole: a first-order section with the nearest real zero.
            const std::size_t i = Nearest(z, p1, Which::Real);
            const Complex z1 = i < z.size() ? Take(z, i) : Complex(0.0);
            sos[si] = Section({z1, 0.0}, {p1, 0.0});
        } else if (p.size() + 1 == z.size() && !IsReal(p1) && CountReal(p) == 1 &&
                   CountReal(z) == 1) {
            // Keeps the one real zero for the one real pole left.
            const Complex z1 = Take(z, Nearest(z, p1, Which::Complex));
            sos[si] = Section({z1, std::conj(z1)}, {p1, std::conj(p1)});
        } else {
            Complex p2 = std::conj(p1);
            // A complex pole is completed by its conjugate. A real one needs a second real pole,
            // again the one nearest the unit circle; index leads from the list of real poles back
            // to the position in p.
            if (IsReal(p1)) {
                Roots real;
                std::vector<std::size_t> index;
                for (std::size_t i = 0; i < p.size(); ++i)
                    if (IsReal(p[i])) {
                        real.push_back(p[i]);
                        index.push_back(i);
                    }
                p2 = Take(p, index[WorstPole(real)]);
            }
            if (z.empty()) {
                sos[si] = Section({}, {p1, p2});
                continue;
            }
            const Complex z1 = Take(z, Nearest(z, p1, Which::Any));
            // A complex zero brings its conjugate along and fills the numerator. A real zero is
            // joined by the next nearest real zero, or stands alone if there is none.
            if (!IsReal(z1)) {
                sos[si] = Section({z1, std::conj(z1)}, {p1, p2});
            } else if (const std::size_t i = Nearest(z, p1, Which::Real); i < z.size()) {
                const Complex z2 = Take(z, i);
                sos[si] = Section({z1, z2}, {p1, p2});
            } else {
                sos[si] = Section({z1}, {p1, p2});
            }
        }
    }
    // Only the numerator of the first section carries the gain, so it is applied exactly once in
    // the cascade.
    for (int i = 0; i < 3; ++i) sos[0][static_cast<std::size_t>(i)] *= zpk.k;
    return sos;
}

ButterworthDesign CheckButterworth(const ButterworthSettings& wanted, double dSamplingRate) {
    ButterworthDesign d;
    const bool bBand = wanted.kind == ButterworthKind::BandPass;
    if (wanted.nOrder < kMinButterworthOrder || wanted.nOrder > kMaxButterworthOrder) {
        d.error = ButterworthError::Order;
        return d;
    }
    // The isfinite tests are needed because a NaN would pass the comparisons. dHigh is looked at
    // only for a band-pass, so its value does not matter for the other kinds.
    if (!std::isfinite(wanted.dLow) || wanted.dLow <= 0 ||
        (bBand && (!std::isfinite(wanted.dHigh) || wanted.dHigh <= wanted.dLow))) {
        d.error = ButterworthError::Corners;
        return d;
    }
    if (dSamplingRate > 0) {
        // The lower corner is tested first and is therefore the one reported if both are too high.
        // At 100 Hz a corner of 50 gives exactly 1 and is refused, while 49.9 passes.
        for (double dCorner : {wanted.dLow, bBand ? wanted.dHigh : wanted.dLow})
            if (2 * dCorner / dSamplingRate >= 1) {
                d.error = ButterworthError::Nyquist;
                d.dBadCorner = dCorner;
                return d;
            }
    }
    return d;
}

ButterworthDesign DesignButterworth(const ButterworthSettings& wanted, double dSamplingRate) {
    ButterworthDesign d = CheckButterworth(wanted, dSamplingRate);
    if (d.error != ButterworthError::None)
        return d;
    // CheckButterworth lets a missing rate through, but the warping divides by it. The negated
    // comparison also catches NaN.
    if (!(dSamplingRate > 0)) {
        d.error = ButterworthError::Nyquist;
        d.dBadCorner = wanted.dLow;
        return d;
    }
    // Prewarped as SciPy does it, on corners normalised to the Nyquist frequency and fs = 2.
    const double dFs = 2.0;
    const auto warp = [&](double dHz) {
        const double dWn = 2 * dHz / dSamplingRate;
        // Bends the corner so that the bilinear transform puts it back in the right place: 25 Hz
        // at a rate of 100 gives dWn = 0.5 and 4 * tan(pi / 4) = 4, which BilinearZpk maps to i, a
        // quarter of the sampling rate.
        return 2 * dFs * std::tan(std::numbers::pi * dWn / dFs);
    };
    const Zpk prototype = ButterworthPrototype(wanted.nOrder);
    Zpk analog;
    switch (wanted.kind) {
        case ButterworthKind::LowPass:
            analog = LowPassToLowPass(prototype, warp(wanted.dLow));
            break;
        case ButterworthKind::HighPass:
            analog = LowPassToHighPass(prototype, warp(wanted.dLow));
            break;
        case ButterworthKind::BandPass: {
            const double dLow = warp(wanted.dLow);
            const double dHigh = warp(wanted.dHigh);
            // Centre and width are formed from the warped corners, the centre as their geometric
            // mean, so that both edges land on the wanted frequencies.
            analog = LowPassToBandPass(prototype, std::sqrt(dLow * dHigh), dHigh - dLow);
            break;
        }
    }
    // The bilinear step has to use the same dFs as warp; with another value the corners would
    // move.
    d.sos = ZpkToSos(BilinearZpk(analog, dFs));
    return d;
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A day at 100 samples per second on three channels (HHZ, HHN, HHE): Gaussian noise about an
// offset, and three events whose P starts at a known sample with a peak amplitude of `dSnr`
// times the noise's RMS on every channel, an S twice as large 8 s later, both decaying.
// Deterministic: the same numbers on every machine.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace tremvik::test {

// splitmix64: the same stream everywhere, unlike the standard distributions.
class NoiseStream {
public:
    explicit NoiseStream(std::uint64_t nSeed) : m_n(nSeed) {}

    double Uniform() {  // in (0, 1)
        std::uint64_t z = (m_n += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;
    }

    double Gaussian() {  // Box-Muller, both values used
        if (m_bHeld) {
            m_bHeld = false;
            return m_dHeld;
        }
        const double r = std::sqrt(-2.0 * std::log(Uniform()));
        const double a = 2.0 * std::numbers::pi * Uniform();
        m_dHeld = r * std::sin(a);
        m_bHeld = true;
        return r * std::cos(a);
    }

private:
    std::uint64_t m_n;
    bool m_bHeld = false;
    double m_dHeld = 0.0;
};

struct SyntheticDay {
    static constexpr double kRate = 100.0;
    static constexpr std::size_t kSamples = 24u * 3600u * 100u;
    static constexpr double kNoise = 200.0;  // RMS counts
    static constexpr std::int32_t kOffset = 5000;
    static constexpr std::size_t kSMinusP = 800;  // samples
    static constexpr std::array<std::size_t, 3> kOnsets = {1123337, 3961408, 6809901};
    std::array<std::vector<std::int32_t>, 3> aChannel;
    std::array<std::string, 3> aCode = {"XX.TRV..HHZ", "XX.TRV..HHN", "XX.TRV..HHE"};

    std::array<std::span<const std::int32_t>, 3> Spans() const {
        return {aChannel[0], aChannel[1], aChannel[2]};
    }
};

// One phase from sample nOnset: a peak of dPeak counts, decaying over dDecay seconds.
inline void AddPhase(std::vector<double>& x, std::size_t nOnset, double dPeak, double dHertz,
                     double dDecay, double dPhase) {
    const std::size_t nEnd =
        std::min(x.size(), nOnset + static_cast<std::size_t>(8 * dDecay * SyntheticDay::kRate));
    for (std::size_t i = nOnset; i < nEnd; ++i) {
        const double t = static_cast<double>(i - nOnset) / SyntheticDay::kRate;
        x[i] +=
            dPeak * std::exp(-t / dDecay) * std::sin(2 * std::numbers::pi * dHertz * t + dPhase);
    }
}

inline SyntheticDay MakeSyntheticDay(double dSnr = 5.0,
                                     std::size_t nSamples = SyntheticDay::kSamples) {
    SyntheticDay day;
    for (int c = 0; c < 3; ++c) {
        NoiseStream noise(0x5eed0000u + static_cast<std::uint64_t>(c));
        std::vector<double> x(nSamples);
        for (double& v : x) v = SyntheticDay::kNoise * noise.Gaussian();
        for (std::size_t e = 0; e < SyntheticDay::kOnsets.size(); ++e) {
            const std::size_t nOnset = SyntheticDay::kOnsets[e];
            if (nOnset >= nSamples)
                continue;
            const double dPeak = dSnr * SyntheticDay::kNoise;
            AddPhase(x, nOnset, dPeak, 4.0 + c, 20.0, 1.1 + 0.3 * static_cast<double>(e));
            AddPhase(x, nOnset + SyntheticDay::kSMinusP, 2 * dPeak, 2.0 + 0.5 * c, 15.0, 0.4);
        }
        day.aChannel[c].resize(nSamples);
        for (std::size_t i = 0; i < nSamples; ++i)
            day.aChannel[c][i] =
                SyntheticDay::kOffset + static_cast<std::int32_t>(std::lround(x[i]));
    }
    return day;
}

// The day at a signal-to-noise ratio of 5, made once for the whole test program.
inline const SyntheticDay& SyntheticDayAtSnr5() {
    static const SyntheticDay day = MakeSyntheticDay(5.0);
    return day;
}

}  // namespace tremvik::test

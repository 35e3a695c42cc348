// SPDX-License-Identifier: GPL-3.0-or-later
// Writes synthetic native recorder files ("HEADER1"): the shipped sample of a local
// earthquake, and long recordings for the benchmarks. Deterministic: a fixed seed.
//
//   make_samples local-event OUT.r01     3 minutes at 100 samples/s, an event at 0:40
//   make_samples long OUT.r01 [MINUTES] [RATE]   noise with events, default 30 min, 1000/s
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int32_t kZeroLevel = 8388608;

struct Recording {
    std::string station;
    int nDay, nMonth, nYear, nHour, nMinute, nSecond;
    std::uint16_t nRate;
    std::uint32_t nInstants;
    std::array<std::vector<std::int32_t>, 3> channels;  // counts around 0
};

// Roughly normal noise from integer arithmetic only (sum of 12 uniforms).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_gen(seed) {}
    double Next() {
        std::uint64_t sum = 0;
        for (int i = 0; i < 12; ++i) sum += m_gen() >> 8;
        return static_cast<double>(sum) / double(1u << 24) - 6.0;
    }

private:
    std::mt19937 m_gen;
};

// A wave train starting at t0: a fast rise, then exponential decay, at frequency f.
double Arrival(double t, double t0, double amplitude, double f, double decay, double phase) {
    if (t < t0)
        return 0.0;
    const double dt = t - t0;
    const double rise = 1.0 - std::exp(-dt / 0.15);
    // Two close frequencies beat a little, as real wave trains do.
    const double carrier =
        std::sin(2 * kPi * f * dt + phase) + 0.45 * std::sin(2 * kPi * f * 1.37 * dt + 2 * phase);
    return amplitude * rise * std::exp(-dt / decay) * carrier;
}

void AddEvent(Recording& r, double tP, double tS, double scale, Noise& noise) {
    // Vertical (channel 1) sees most of the P; the horizontals most of the S.
    const double aP[3] = {5200 * scale, 2100 * scale, 1700 * scale};
    const double aS[3] = {7000 * scale, 21000 * scale, 17500 * scale};
    const double phase[3] = {0.0, 1.1, 2.3};
    // Nothing of the event is left 150 s after the S arrival.
    const std::uint32_t nFirst = static_cast<std::uint32_t>(tP * r.nRate);
    const std::uint32_t nLast =
        std::min<std::uint32_t>(r.nInstants, static_cast<std::uint32_t>((tS + 150) * r.nRate));
    for (int ch = 0; ch < 3; ++ch) {
        double coda = 0.0;
        for (std::uint32_t i = nFirst; i < nLast; ++i) {
            const double t = double(i) / r.nRate;
            double v = Arrival(t, tP, aP[ch], 9.0, 2.2, phase[ch]) +
                       Arrival(t, tS, aS[ch], 4.2, 3.5, phase[ch] + 0.7);
            // Scattered coda: filtered noise under a slowly decaying envelope after S.
            coda = 0.82 * coda + noise.Next();
            if (t >= tS)
                v += 2600 * scale * coda * std::exp(-(t - tS) / 22.0) * (1 - std::exp(-(t - tS)));
            r.channels[ch][i] += static_cast<std::int32_t>(std::lround(v));
        }
    }
}

void AddNoise(Recording& r, double amplitude, Noise& noise) {
    for (int ch = 0; ch < 3; ++ch) {
        double low = 0.0;
        for (std::uint32_t i = 0; i < r.nInstants; ++i) {
            low = 0.995 * low + 0.1 * noise.Next();  // microseism drift
            r.channels[ch][i] +=
                static_cast<std::int32_t>(std::lround(amplitude * (noise.Next() + 3.0 * low)));
        }
    }
}

bool Write(const Recording& r, const char* path) {
    std::vector<std::uint8_t> b(128, 0);
    std::memcpy(b.data(), "HEADER1", 8);
    std::memcpy(b.data() + 8, r.station.data(), std::min<std::size_t>(r.station.size(), 8));
    std::memcpy(b.data() + 17, "0203", 4);
    std::memcpy(b.data() + 22, "0118", 4);
    char szDate[16];
    std::snprintf(szDate, sizeof szDate, "%02d%02d%02d", r.nDay, r.nMonth, r.nYear);
    std::memcpy(b.data() + 27, szDate, 6);
    char szTime[16];
    std::snprintf(szTime, sizeof szTime, "%02d%02d%02d", r.nHour, r.nMinute, r.nSecond);
    std::memcpy(b.data() + 34, szTime, 6);
    std::memcpy(b.data() + 41, "N61.2176500", 11);
    std::memcpy(b.data() + 53, "E007.1049200", 12);
    b[65] = 3;
    b[66] = r.nRate & 0xFF;
    b[67] = r.nRate >> 8;
    b[70] = 12480 & 0xFF;
    b[71] = 12480 >> 8;
    b.reserve(128 + std::size_t{r.nInstants} * 9);
    for (std::uint32_t i = 0; i < r.nInstants; ++i)
        for (int ch = 0; ch < 3; ++ch) {
            const std::int64_t v =
                std::clamp<std::int64_t>(std::int64_t{kZeroLevel} + r.channels[ch][i], 0, 16777215);
            b.push_back(static_cast<std::uint8_t>(v));
            b.push_back(static_cast<std::uint8_t>(v >> 8));
            b.push_back(static_cast<std::uint8_t>(v >> 16));
        }
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return false;
    }
    const bool bOk = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && bOk;
}

Recording Make(const char* station, std::uint16_t nRate, std::uint32_t nSeconds) {
    Recording r{station, 12, 6, 23, 14, 22, 5, nRate, nRate * nSeconds, {}};
    for (auto& c : r.channels) c.assign(r.nInstants, 0);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (argc < 3 || (what != "local-event" && what != "long")) {
        std::fprintf(stderr,
                     "usage: make_samples local-event OUT.r01\n"
                     "       make_samples long OUT.r01 [MINUTES] [RATE]\n");
        return 2;
    }
    Noise noise(20230612);
    if (what == "local-event") {
        Recording r = Make("VIK01", 100, 180);
        AddNoise(r, 60.0, noise);
        AddEvent(r, 40.0, 47.6, 1.0, noise);
        return Write(r, argv[2]) ? 0 : 1;
    }
    const int nMinutes = argc > 3 ? std::atoi(argv[3]) : 30;
    const int nRate = argc > 4 ? std::atoi(argv[4]) : 1000;
    if (nMinutes <= 0 || nRate <= 0 || nRate > 65535) {
        std::fprintf(stderr, "make_samples: bad length or rate\n");
        return 2;
    }
    Recording r = Make("VIK02", static_cast<std::uint16_t>(nRate), 60u * nMinutes);
    AddNoise(r, 60.0, noise);
    for (int k = 0; k < nMinutes / 5; ++k)
        AddEvent(r, 60.0 + 300.0 * k, 66.0 + 300.0 * k, 0.3 + 0.2 * (k % 4), noise);
    return Write(r, argv[2]) ? 0 : 1;
}

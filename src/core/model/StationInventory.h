// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tremvik {

// Times are UTC microseconds since 1970; an open span end is the extreme value.
inline constexpr std::int64_t kOpenStartMicros = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kOpenEndMicros = std::numeric_limits<std::int64_t>::max();

enum class PzTransferType { LaplaceRadians, LaplaceHertz, Digital };

// A0 * prod(s - z) / prod(s - p); zeros and poles in the unit of the type.
struct PolesZerosFilter {
    PzTransferType type = PzTransferType::LaplaceRadians;
    double dNormalizationFactor = 1.0;
    double dNormalizationFrequency = 0.0;
    std::vector<std::complex<double>> zeros;
    std::vector<std::complex<double>> poles;
    bool operator==(const PolesZerosFilter&) const = default;
};

enum class CoefficientsType { AnalogRadians, AnalogHertz, Digital };

// Digital: sum b_k z^-k / sum a_k z^-k; analog: sum b_k s^k / sum a_k s^k. An empty
// denominator is 1.
struct CoefficientsFilter {
    CoefficientsType type = CoefficientsType::Digital;
    std::vector<double> adNumerator;
    std::vector<double> adDenominator;
    bool operator==(const CoefficientsFilter&) const = default;
};

enum class FirSymmetry { None, Odd, Even };

struct FirStageFilter {
    FirSymmetry symmetry = FirSymmetry::None;
    std::vector<double> adListed;        // as the file lists them
    std::vector<double> adCoefficients;  // all taps, the symmetric half unfolded
    bool operator==(const FirStageFilter&) const = default;
};

struct Decimation {
    double dInputSampleRate = 0.0;
    int nFactor = 1;
    int nOffset = 0;
    double dDelay = 0.0;       // seconds
    double dCorrection = 0.0;  // seconds the data's times were already shifted by
    bool operator==(const Decimation&) const = default;
};

struct ResponseStage {
    int nNumber = 0;
    std::string inputUnits;  // empty for a stage of gain alone
    std::string outputUnits;
    std::variant<std::monostate, PolesZerosFilter, CoefficientsFilter, FirStageFilter> filter;
    std::optional<Decimation> decimation;
    double dGain = 1.0;
    double dGainFrequency = 0.0;
    bool operator==(const ResponseStage&) const = default;
};

// A stage that works on samples (a digital pole-zero or coefficient filter, or a FIR): it
// needs a decimation, and its response depends on the input rate.
inline bool IsDigital(const ResponseStage& s) {
    if (const auto* pz = std::get_if<PolesZerosFilter>(&s.filter))
        return pz->type == PzTransferType::Digital;
    if (const auto* cf = std::get_if<CoefficientsFilter>(&s.filter))
        return cf->type == CoefficientsType::Digital;
    return std::holds_alternative<FirStageFilter>(s.filter);
}

struct InstrumentSensitivity {
    double dValue = 0.0;
    double dFrequency = 0.0;
    std::string inputUnits;
    std::string outputUnits;
    bool operator==(const InstrumentSensitivity&) const = default;
};

struct ChannelResponse {
    std::optional<InstrumentSensitivity> sensitivity;
    std::vector<ResponseStage> stages;
    bool operator==(const ChannelResponse&) const = default;
};

struct StationChannel {
    std::string file;  // the file it was read from, for messages
    std::string network;
    std::string station;
    std::string location;
    std::string channel;
    std::int64_t nStartMicros = kOpenStartMicros;
    std::int64_t nEndMicros = kOpenEndMicros;
    double dSampleRate = 0.0;  // 0 when the file gives none
    double dLatitude = std::numeric_limits<double>::quiet_NaN();
    double dLongitude = std::numeric_limits<double>::quiet_NaN();
    double dElevation = std::numeric_limits<double>::quiet_NaN();
    double dDepth = std::numeric_limits<double>::quiet_NaN();
    std::optional<ChannelResponse> response;
    // Why the response cannot be used, as "FILE: NET.STA.LOC.CHA: fault"; empty when it can.
    std::string fault;
};

struct StationRecord {
    std::string code;
    std::int64_t nStartMicros = kOpenStartMicros;
    std::int64_t nEndMicros = kOpenEndMicros;
    double dLatitude = std::numeric_limits<double>::quiet_NaN();
    double dLongitude = std::numeric_limits<double>::quiet_NaN();
    double dElevation = std::numeric_limits<double>::quiet_NaN();
    std::vector<StationChannel> channels;
};

struct NetworkRecord {
    std::string code;
    std::vector<StationRecord> stations;
};

struct StationInventory {
    std::vector<NetworkRecord> networks;
};

// "NET.STA.LOC.CHA" of the channel (an empty location gives "NET.STA..CHA").
std::string ChannelCode(const StationChannel& channel);

}  // namespace tremvik

#include "core/view/TimeAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

constexpr long long kMsPerDay = 24LL * 3600 * 1000;

}  // namespace

long long TimeTickStepMs(double dMsPerPixel, int nMinPixels) {
    const double dMinStep = dMsPerPixel * std::max(nMinPixels, 1);
    for (long long nPower = 1; nPower <= 1'000'000'000'000'000LL; nPower *= 10)
        for (long long nFactor : {1, 2, 5})
            if (static_cast<double>(nFactor * nPower) >= dMinStep)
                return nFactor * nPower;
    return 1'000'000'000'000'000LL;
}

std::string TimeTickLabel(long long nMs, long long nStepMs) {
    const long long nOfDay = ((nMs % kMsPerDay) + kMsPerDay) % kMsPerDay;
    const long long nSeconds = nOfDay / 1000;
    char sz[32];
    if (nStepMs < 1000)
        std::snprintf(sz, sizeof sz, "%02lld:%02lld:%02lld.%03lld", nSeconds / 3600,
                      nSeconds / 60 % 60, nSeconds % 60, nOfDay % 1000);
    else
        std::snprintf(sz, sizeof sz, "%02lld:%02lld:%02lld", nSeconds / 3600, nSeconds / 60 % 60,
                      nSeconds % 60);
    return sz;
}

double MsPerPixel(const TremvikState& state) {
    const ViewState& view = state.view;
    const double dRate = std::max<double>(state.Recording().nSamplingRate, 1.0);
    return 1000.0 / dRate * std::max(view.nDecimation, 1) / std::max(view.nMagnification, 1);
}

long long StartOfRecordingMs(const TremvikState& state) {
    const RecordingInfo& rec = state.Recording();
    // From the midnight of the start's day, so that ticks fall on whole clock times.
    const std::int64_t nMs = MillisecondsOf(rec.start);
    return nMs - FloorDiv(nMs, kMsPerDay) * kMsPerDay;
}

std::vector<TimeTick> TimeAxisTicks(const TremvikState& state, int nWidth) {
    std::vector<TimeTick> ticks;
    const ViewState& view = state.view;
    const RecordingInfo& rec = state.Recording();
    if (!state.bRecordingLoaded || rec.nSamplingRate == 0 || rec.nSamples == 0 || nWidth <= 0)
        return ticks;
    const double dRate = rec.nSamplingRate;
    const double dDecimation = std::max(view.nDecimation, 1);
    const double dMagnification = std::max(view.nMagnification, 1);
    // The sample at column 0, as SampleAtX has it.
    const double dFirst = static_cast<double>(view.nScrollPos / PointsPerBlock(view)) * dDecimation;
    const double dLast =
        std::min<double>(rec.nSamples - 1, dFirst + (nWidth - 1) * dDecimation / dMagnification);
    if (dLast < dFirst)
        return ticks;

    const long long nStep = TimeTickStepMs(MsPerPixel(state));
    const long long nStart = StartOfRecordingMs(state);
    const double dFromMs = nStart + dFirst * 1000.0 / dRate;
    const double dToMs = nStart + dLast * 1000.0 / dRate;
    for (long long t = static_cast<long long>(std::ceil(dFromMs / nStep)) * nStep; t <= dToMs;
         t += nStep) {
        const double dSample = (t - nStart) * dRate / 1000.0;
        const int x =
            static_cast<int>(std::lround((dSample - dFirst) * dMagnification / dDecimation));
        if (x < 0 || x >= nWidth)
            continue;
        ticks.push_back({x, t, TimeTickLabel(t, nStep)});
    }
    return ticks;
}

}  // namespace tremvik

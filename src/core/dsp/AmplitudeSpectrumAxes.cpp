#include "core/dsp/AmplitudeSpectrumAxes.h"

#include <algorithm>
#include <cmath>

#include "core/shell/SettingsPaths.h"

namespace tremvik {

void ReadSpectrumAxes(SpectrumWindowState& s) {
    SettingsPaths registry;
    std::uint32_t nValue = 0;
    s.bLogFrequency =
        registry.ReadNumber(RegKey::Spectrum, kSpectrumLogFrequency, nValue) && nValue != 0;
    nValue = 0;
    s.bDecibels = registry.ReadNumber(RegKey::Spectrum, kSpectrumDecibels, nValue) && nValue != 0;
}

void StoreSpectrumAxes(const SpectrumWindowState& s) {
    SettingsPaths registry;
    registry.WriteNumber(RegKey::Spectrum, kSpectrumLogFrequency, s.bLogFrequency ? 1 : 0);
    registry.WriteNumber(RegKey::Spectrum, kSpectrumDecibels, s.bDecibels ? 1 : 0);
}

SpectrumSpan ViewSpan(const SpectrumWindowState& s) {
    const double dHalf = s.nPoints / 2;
    const double dFirst = s.view.nFirstBin;
    const double dLast = dFirst + double(kSpectrumColumns) * s.view.nStep;
    if (!s.bLogFrequency)
        return {dFirst, dLast};
    const double dLogFirst = std::max(dFirst, 1.0);
    return {dLogFirst, std::max(std::min(dLast, dHalf), dLogFirst * 2)};
}

double ColumnBin(const SpectrumWindowState& s, double x) {
    const SpectrumSpan span = ViewSpan(s);
    const double dFraction = x / kSpectrumColumns;
    if (!s.bLogFrequency)
        return span.dFirst + dFraction * (span.dLast - span.dFirst);
    return span.dFirst * std::pow(span.dLast / span.dFirst, dFraction);
}

double BinFrequency(const SpectrumWindowState& s, double dBin) {
    return s.nPoints == 0 ? 0.0 : dBin * s.nSamplingRate / s.nPoints;
}

}  // namespace tremvik

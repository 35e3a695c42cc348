// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/StaLtaTrigger.h"

#include <algorithm>
#include <utility>

#include "core/base/ParallelWork.h"

namespace tremvik {

namespace {

// The recursion's state over x, the samples less an offset, from sample 1 on. Advance only
// moves the averages on, for the samples whose ratio is 0 anyway. Shared by the array and the
// streamed forms so that both give the same bits.
class StaLta {
public:
    StaLta(std::size_t nSta, std::size_t nLta)
        : m_dCsta(1.0 / static_cast<double>(nSta)),
          m_dClta(1.0 / static_cast<double>(nLta)),
          m_dIcsta(1.0 - m_dCsta),
          m_dIclta(1.0 - m_dClta) {}

    void Advance(double x) {
        const double dSquare = x * x;
        m_dSta = m_dCsta * dSquare + m_dIcsta * m_dSta;
        m_dLta = m_dClta * dSquare + m_dIclta * m_dLta;
    }

    // The ratios of x[i] - dOffset from i on, until bStop(i, ratio) or the end; returns where
    // it stopped (n at the end) with that ratio, and the largest ratio before it. Not inlined
    // and with the state in locals, the loop keeps the state in registers.
    struct Run {
        std::size_t i;
        double dRatio;
        double dLargest;
    };
    template <typename T, typename Stop>
    [[gnu::noinline]] Run RunUntil(const T* x, std::size_t i, std::size_t n, double dOffset,
                                   Stop bStop) {
        const double dCsta = m_dCsta, dClta = m_dClta, dIcsta = m_dIcsta, dIclta = m_dIclta;
        double dSta = m_dSta, dLta = m_dLta, dRatio = 0.0, dLargest = 0.0;
        for (; i < n; ++i) {
            const double d = static_cast<double>(x[i]) - dOffset;
            const double dSquare = d * d;
            dSta = dCsta * dSquare + dIcsta * dSta;
            dLta = dClta * dSquare + dIclta * dLta;
            dRatio = dLta > 0.0 ? dSta / dLta : 0.0;
            if (bStop(i, dRatio))
                break;
            dLargest = std::max(dLargest, dRatio);
        }
        m_dSta = dSta;
        m_dLta = dLta;
        return {i, dRatio, dLargest};
    }

private:
    double m_dCsta, m_dClta, m_dIcsta, m_dIclta;
    double m_dSta = 0.0;
    double m_dLta = 0.0;
};

// trigger_onset as a state machine over the ratios, one sample at a time.
class Onsets {
public:
    Onsets(double dOn, double dOff) : m_dOn(dOn), m_dOff(dOff) {}

    void Add(std::size_t i, double dRatio) {
        if (m_bOn) {
            if (dRatio > m_dOff) {
                m_current.dPeak = std::max(m_current.dPeak, dRatio);
                return;
            }
            m_current.nOff = i - 1;
            m_aTrigger.push_back(m_current);
            m_bOn = false;
        } else if (dRatio > m_dOn) {
            m_current = Trigger{.nOn = i, .nOff = i, .dPeak = dRatio};
            m_bOn = true;
        }
    }

    std::vector<Trigger> Finish(std::size_t nSamples) {
        if (m_bOn) {
            m_current.nOff = nSamples - 1;
            m_aTrigger.push_back(m_current);
            m_bOn = false;
        }
        return std::move(m_aTrigger);
    }

private:
    double m_dOn, m_dOff;
    bool m_bOn = false;
    Trigger m_current;
    std::vector<Trigger> m_aTrigger;
};

double MeanOf(std::span<const std::int32_t> x) {
    std::int64_t nSum = 0;  // exact: 2^31 per sample leaves room for 2^32 samples
    for (std::int32_t v : x) nSum += v;
    return x.empty() ? 0.0 : static_cast<double>(nSum) / static_cast<double>(x.size());
}

double MeanOf(std::span<const double> x) {
    double dSum = 0.0;
    for (double v : x) dSum += v;
    return x.empty() ? 0.0 : dSum / static_cast<double>(x.size());
}

template <typename T>
std::vector<Trigger> StreamedTriggers(std::span<const T> x, std::size_t nSta, std::size_t nLta,
                                      double dOn, double dOff) {
    Onsets onsets(dOn, dOff);
    const std::size_t n = x.size();
    if (n == 0 || nSta == 0 || nLta == 0)
        return onsets.Finish(n);
    const double dMean = MeanOf(x);
    StaLta recursion(nSta, nLta);
    // The first nLta ratios are 0: nothing to divide, and no trigger unless 0 is above dOn.
    const std::size_t nWarm = std::min(n, nLta);
    for (std::size_t i = 0; i < nWarm; ++i) {
        if (i > 0)
            recursion.Advance(static_cast<double>(x[i]) - dMean);
        onsets.Add(i, 0.0);
    }
    // Then the state machine's two states as loops of their own, the state in registers.
    std::vector<Trigger> triggers = onsets.Finish(nWarm);
    bool bOn = !triggers.empty() && triggers.back().nOff == nWarm - 1;
    Trigger current;
    if (bOn) {
        current = triggers.back();
        triggers.pop_back();
    }
    const auto bAboveOn = [dOn](std::size_t, double d) { return d > dOn; };
    const auto bNotAboveOff = [dOff](std::size_t, double d) { return !(d > dOff); };
    for (std::size_t i = nWarm; i < n;) {
        if (!bOn) {
            const auto run = recursion.RunUntil(x.data(), i, n, dMean, bAboveOn);
            if (run.i == n)
                break;
            current = Trigger{.nOn = run.i, .nOff = run.i, .dPeak = run.dRatio};
            i = run.i + 1;
        }
        const auto run = recursion.RunUntil(x.data(), i, n, dMean, bNotAboveOff);
        current.dPeak = std::max(current.dPeak, run.dLargest);
        current.nOff = run.i - 1;
        triggers.push_back(current);
        bOn = run.i < n && run.dRatio > dOn;  // only when dOff is not below dOn
        if (bOn)
            current = Trigger{.nOn = run.i, .nOff = run.i, .dPeak = run.dRatio};
        i = run.i + 1;
    }
    if (bOn) {
        current.nOff = n - 1;
        triggers.push_back(current);
    }
    return triggers;
}

template <typename T>
std::vector<Trigger> Detect(std::span<const std::span<const T>> channels, double dRate,
                            const TriggerParameters& params) {
    if (channels.empty())
        return {};
    TriggerParameters checked = params;
    checked.nCoincidence = std::min<int>(params.nCoincidence, static_cast<int>(channels.size()));
    if (ValidateTriggerParameters(checked, dRate, channels[0].size(), channels.size()))
        return {};
    const StaLtaLengths lengths = LengthsInSamples(params, dRate);
    std::vector<std::vector<Trigger>> aChannel(channels.size());
    RunChunks(channels.size(), [&](std::size_t c) {
        aChannel[c] =
            StreamedTriggers(channels[c], lengths.nSta, lengths.nLta, params.dOn, params.dOff);
    });
    return CoincidenceTriggers(aChannel, static_cast<std::size_t>(checked.nCoincidence));
}

}  // namespace

std::vector<double> RecursiveStaLta(std::span<const double> x, std::size_t nSta, std::size_t nLta) {
    std::vector<double> ratio(x.size(), 0.0);
    if (nSta == 0 || nLta == 0)
        return ratio;
    StaLta recursion(nSta, nLta);
    const std::size_t nWarm = std::min(x.size(), nLta);
    for (std::size_t i = 1; i < nWarm; ++i) recursion.Advance(x[i]);
    recursion.RunUntil(x.data(), nWarm, x.size(), 0.0, [&](std::size_t i, double dRatio) {
        ratio[i] = dRatio;
        return false;
    });
    return ratio;
}

std::vector<Trigger> TriggerOnset(std::span<const double> ratio, double dOn, double dOff) {
    Onsets onsets(dOn, dOff);
    for (std::size_t i = 0; i < ratio.size(); ++i) onsets.Add(i, ratio[i]);
    return onsets.Finish(ratio.size());
}

std::vector<Trigger> ChannelTriggers(std::span<const std::int32_t> x, std::size_t nSta,
                                     std::size_t nLta, double dOn, double dOff) {
    return StreamedTriggers(x, nSta, nLta, dOn, dOff);
}

std::vector<Trigger> ChannelTriggers(std::span<const double> x, std::size_t nSta, std::size_t nLta,
                                     double dOn, double dOff) {
    return StreamedTriggers(x, nSta, nLta, dOn, dOff);
}

std::vector<Trigger> CoincidenceTriggers(std::span<const std::vector<Trigger>> channels,
                                         std::size_t nRequired) {
    nRequired = std::max<std::size_t>(nRequired, 1);
    std::vector<Trigger> all;
    for (const std::vector<Trigger>& triggers : channels)
        all.insert(all.end(), triggers.begin(), triggers.end());
    std::sort(all.begin(), all.end(),
              [](const Trigger& a, const Trigger& b) { return a.nOn < b.nOn; });

    std::vector<Trigger> events;
    // Steps of the number of channels on: +1 at an ON, -1 just after an OFF. A channel's own
    // triggers never overlap, so the count is the number of channels on.
    std::vector<std::pair<std::size_t, int>> steps;
    for (std::size_t i = 0; i < all.size();) {
        Trigger event = all[i];
        steps.clear();
        std::size_t j = i;
        for (; j < all.size() && all[j].nOn <= event.nOff; ++j) {
            event.nOff = std::max(event.nOff, all[j].nOff);
            event.dPeak = std::max(event.dPeak, all[j].dPeak);
            steps.emplace_back(all[j].nOn, +1);
            steps.emplace_back(all[j].nOff + 1, -1);
        }
        std::sort(steps.begin(), steps.end());  // at one sample the -1 comes first
        int nOn = 0, nMost = 0;
        for (const auto& step : steps) nMost = std::max(nMost, nOn += step.second);
        event.nChannels = nMost;
        if (static_cast<std::size_t>(nMost) >= nRequired)
            events.push_back(event);
        i = j;
    }
    return events;
}

std::vector<Trigger> DetectTriggers(std::span<const std::span<const std::int32_t>> channels,
                                    double dRate, const TriggerParameters& params) {
    return Detect(channels, dRate, params);
}

std::vector<Trigger> DetectTriggers(std::span<const std::span<const double>> channels, double dRate,
                                    const TriggerParameters& params) {
    return Detect(channels, dRate, params);
}

}  // namespace tremvik

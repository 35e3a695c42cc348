// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/Progress.h"

#include <algorithm>
#include <atomic>

namespace tremvik {

namespace detail {

struct ProgressTrack {
    ProgressListener* pListener = nullptr;
    double dFrom = 0.0, dTo = 1.0;  // the current part
    double dLast = 0.0;             // the last fraction told, so that none falls
};

thread_local ProgressTrack* t_pTrack = nullptr;

}  // namespace detail

namespace {

thread_local ProgressListener* t_pListener = nullptr;
std::atomic<bool> g_bCancel{false};
std::atomic<int> g_nRunning{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

double FractionOf(const detail::ProgressTrack& track, std::uint64_t nDone, std::uint64_t nTotal) {
    const double dPart = nTotal == 0 ? 1.0 : std::min(1.0, double(nDone) / double(nTotal));
    return std::max(track.dLast, track.dFrom + (track.dTo - track.dFrom) * dPart);
}

}  // namespace

void SetProgressListener(ProgressListener* pListener) {
    t_pListener = pListener;
}

ProgressListener* ThreadProgressListener() {
    return t_pListener;
}

void RequestCancel() {
    if (g_nRunning.load(std::memory_order_relaxed) > 0)
        g_bCancel.store(true, std::memory_order_relaxed);
}

bool CancelRequested() {
    return g_bCancel.load(std::memory_order_relaxed);
}

bool StepRunning() {
    return g_nRunning.load(std::memory_order_relaxed) > 0;
}

void detail::Report(ProgressTrack& track, std::uint64_t nDone, std::uint64_t nTotal) {
    if (!Note(track, nDone, nTotal))
        throw StepCancelled();
}

bool detail::Note(ProgressTrack& track, std::uint64_t nDone, std::uint64_t nTotal) {
    track.dLast = FractionOf(track, nDone, nTotal);
    track.pListener->StepProgressed(track.dLast);
    return !g_bCancel.load(std::memory_order_relaxed);
}

void ThrowIfCancelled() {
    if (detail::t_pTrack && g_bCancel.load(std::memory_order_relaxed))
        throw StepCancelled();
}

ProgressStep::ProgressStep(std::string_view name) {
    if (detail::t_pTrack || !t_pListener)
        return;  // a part of the running step, or nobody listens
    m_pOwned = new detail::ProgressTrack{t_pListener};
    // Cleared before the step counts as running, so that a cancel from a signal handler
    // that sees it running is never lost.
    g_bCancel.store(false, std::memory_order_relaxed);
    g_nRunning.fetch_add(1);
    detail::t_pTrack = m_pOwned;
    m_pOwned->pListener->StepStarted(name);
    m_pOwned->pListener->StepProgressed(0.0);
}

ProgressStep::~ProgressStep() {
    if (!m_pOwned)
        return;
    // Asked to stop: whether or not the work saw it in time, the listener takes it as
    // cancelled (the shell then ends the run).
    const bool bCancelled = g_bCancel.load(std::memory_order_relaxed);
    ProgressListener* pListener = m_pOwned->pListener;
    if (!bCancelled)
        pListener->StepProgressed(1.0);
    detail::t_pTrack = nullptr;
    delete m_pOwned;
    if (g_nRunning.fetch_sub(1) == 1)
        g_bCancel.store(false, std::memory_order_relaxed);
    pListener->StepEnded(bCancelled);
}

void ProgressStep::Rename(std::string_view name) {
    if (m_pOwned)
        m_pOwned->pListener->StepStarted(name);
}

ProgressPart::ProgressPart(double dFrom, double dTo) {
    detail::ProgressTrack* pTrack = detail::t_pTrack;
    if (!pTrack)
        return;
    m_dFrom = pTrack->dFrom;
    m_dTo = pTrack->dTo;
    const double dSpan = m_dTo - m_dFrom;
    pTrack->dFrom = m_dFrom + dSpan * std::clamp(dFrom, 0.0, 1.0);
    pTrack->dTo = m_dFrom + dSpan * std::clamp(dTo, 0.0, 1.0);
}

ProgressPart::~ProgressPart() {
    detail::ProgressTrack* pTrack = detail::t_pTrack;
    if (!pTrack)
        return;
    pTrack->dFrom = m_dFrom;
    pTrack->dTo = m_dTo;
}

}  // namespace tremvik

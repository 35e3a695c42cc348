// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace tremvik {

// Who shows the long steps of a thread: the window's progress dialog, the shell's progress
// line, a test. Called on the step's own thread only.
class ProgressListener {
public:
    virtual ~ProgressListener() = default;
    // A step began, or (Rename) its name changed.
    virtual void StepStarted(std::string_view name) = 0;
    // The fraction done, 0 to 1, never falling within a step. Called often (every chunk of
    // the work): a listener that redraws keeps its own clock. It may call RequestCancel.
    virtual void StepProgressed(double dFraction) = 0;
    // The step ended: done, or asked to stop (bCancelled; its owner left its state as it was,
    // or finished the work when the request came too late to stop it).
    virtual void StepEnded(bool bCancelled) = 0;
};

// The listener of the calling thread's steps; nullptr (the default): nobody listens, and a
// step costs one thread-local pointer test per report.
void SetProgressListener(ProgressListener* pListener);
ProgressListener* ThreadProgressListener();

// Asks the running step to stop. Any thread; lock-free, so a signal handler may call it.
// Without a running step it does nothing.
void RequestCancel();
// True once the running step was asked to stop; for the threads that share a step's work,
// which leave the rest undone (the step's own thread then throws StepCancelled).
bool CancelRequested();
// True while a listened step runs on some thread (for a signal handler).
bool StepRunning();

// Thrown on the step's own thread by ReportProgress and ThrowIfCancelled once the step was
// asked to stop. Whoever owns the state the step would change catches it and leaves that
// state as it was.
class StepCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// Status pane 0 after a cancelled step.
inline constexpr std::string_view kCancelledStatus = "Cancelled.";

namespace detail {
struct ProgressTrack;
extern thread_local ProgressTrack* t_pTrack;
void Report(ProgressTrack& track, std::uint64_t nDone, std::uint64_t nTotal);
bool Note(ProgressTrack& track, std::uint64_t nDone, std::uint64_t nTotal);
}  // namespace detail

// A long step of the calling thread, for as long as the object lives ("Reading day.mseed",
// "Filtering"). A step begun inside another is a part of it: the outer step's name stays
// and the inner one's fractions fill the outer one's current part.
class ProgressStep {
public:
    explicit ProgressStep(std::string_view name);
    ~ProgressStep();
    ProgressStep(const ProgressStep&) = delete;
    ProgressStep& operator=(const ProgressStep&) = delete;
    // A new name for the outermost step (the next file of a load).
    void Rename(std::string_view name);

private:
    detail::ProgressTrack* m_pOwned = nullptr;  // set for the outermost step only
};

// The stretch [dFrom, dTo) of the current part of the running step, for as long as the object
// lives: reports made meanwhile fill only that stretch. Nothing without a listened step.
class ProgressPart {
public:
    ProgressPart(double dFrom, double dTo);
    ~ProgressPart();
    ProgressPart(const ProgressPart&) = delete;
    ProgressPart& operator=(const ProgressPart&) = delete;

private:
    double m_dFrom = 0.0, m_dTo = 1.0;  // the enclosing part's stretch, restored at the end
};

// nDone of nTotal of the current part is done; throws StepCancelled when the step was asked
// to stop. Call it every few thousand samples: without a listened step it is one test.
inline void ReportProgress(std::uint64_t nDone, std::uint64_t nTotal) {
    if (detail::t_pTrack)
        detail::Report(*detail::t_pTrack, nDone, nTotal);
}

// As ReportProgress, for code that must not throw (a job shared between threads): false once
// the step was asked to stop, and the caller leaves the rest undone.
inline bool NoteProgress(std::uint64_t nDone, std::uint64_t nTotal) {
    return !detail::t_pTrack || detail::Note(*detail::t_pTrack, nDone, nTotal);
}

// Throws StepCancelled when the running step of this thread was asked to stop.
void ThrowIfCancelled();

}  // namespace tremvik

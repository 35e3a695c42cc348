#pragma once

#include <string>
#include <vector>

namespace tremvik {

struct TremvikState;

// One tick of the time axis: its window column, its time (milliseconds since the start of the
// recording's first day, so past midnight it exceeds a day) and its label.
struct TimeTick {
    int nX = 0;
    long long nMs = 0;
    std::string label;
};

// Ticks lie at least this many pixels apart.
inline constexpr int kMinTickSpacing = 80;

// The smallest step of 1, 2 or 5 times a power of ten milliseconds (1 ms at least) whose
// ticks lie at least nMinPixels apart at dMsPerPixel milliseconds per pixel column.
long long TimeTickStepMs(double dMsPerPixel, int nMinPixels = kMinTickSpacing);

// "hh:mm:ss" of a time nMs after the first day's midnight, on the clock (so 24:00:00 is
// 00:00:00), with ".mmm" added when the step is below a second.
std::string TimeTickLabel(long long nMs, long long nStepMs);

// Milliseconds per pixel column at the current zoom.
double MsPerPixel(const TremvikState& state);

// The recording's start as milliseconds after its day's midnight.
long long StartOfRecordingMs(const TremvikState& state);

// The ticks over window columns 0 .. nWidth - 1 that fall within the recording, left to
// right, placed by the same mapping as SampleAtX (a tick lies within one plotted block of
// its time).
std::vector<TimeTick> TimeAxisTicks(const TremvikState& state, int nWidth);

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/Instant.h"
#include "core/base/TimeWindow.h"
#include "core/model/FigureStyle.h"
#include "core/model/FilterSettings.h"
#include "core/model/TraceUnits.h"

namespace tremvik {

// How the program was asked to run.
enum class RunForm {
    Window,          // the main window; files (if any) are opened as File > Open would
    Companion,       // the main window started by the companion: "dat" or "evn" first
    Render,          // --render OUT.png
    RenderSpectrum,  // --render-spectrum OUT.png
    Header,          // --header
    Samples,         // --samples
    Spectrum,        // --spectrum
    Info,            // --info
    SavePicks,       // --save-picks OUT.xml|OUT.txt dat|evn POSITION...
    Magnitude,       // --magnitude --stationxml FILE --p T --s T FILE...
    Triggers,        // --triggers FILE...
    Help,
    Version,
    Error,  // `error` says what is wrong
};

struct ScreenSize {
    int nWidth = 0;
    int nHeight = 0;
};

struct CommandLineOptions {
    RunForm form = RunForm::Window;
    std::optional<ScreenSize> screen;         // --screen WxH
    std::vector<std::string> companionArgs;   // the eleven positions, from "dat"/"evn" on
    std::vector<std::string> files;           // the data files of every other form
    std::string outPath;                      // --render, --render-spectrum, --save-picks
    std::string zoom;                         // --zoom all|normal; empty: as after loading
    int nYZoom = 0;                           // --yzoom N
    int nXZoom = 0;                           // --xzoom N: N "+" steps (negative: "-")
    bool bFilter = false;                     // --filter (or --filter-with)
    std::optional<FilterSettings> runFilter;  // --filter-with FILTER
    bool bPlotOnly = false;                   // --plot-only
    bool bNoTimeAxis = false;                 // --no-time-axis
    bool bSeparateScales = false;             // --separate-scales
    bool bSpectrogram = false;                // --spectrogram
    bool bSpectrogramUnder = false;           // --spectrogram-under
    bool bHex = false;                        // --hex
    bool bCsv = false;                        // --csv
    bool bLogFrequency = false;               // --log-frequency (--linear-frequency: false)
    bool bDecibels = false;                   // --decibels (--linear-amplitude: false)
    // --style print|screen and --title TEXT: --render writes the figure of the plot area, as
    // File > Export Image... does, in that style (Screen when left out) and with that title.
    std::optional<FigureStyle> style;
    std::optional<std::string> title;
    std::optional<long long> from, to;    // --from A --to B, sample indexes
    std::vector<std::string> channels;    // --channels CODE[,CODE...], ? and * allowed
    std::vector<std::string> stationXml;  // --stationxml FILE, repeatable
    std::optional<TraceUnits> units;      // --units NAME; counts when left out
    std::optional<Instant> pickP, pickS;  // --p T --s T (ISO 8601 UTC)
    std::string sdsRoot;                  // --sds ROOT: an SDS archive's folder
    std::vector<std::string> streams;     // --stream CODE[,CODE...] of the archive
    // --start T, --end T: the time the recording is cut to (an open end: the file's own).
    std::optional<TimeWindow> window;
    // --triggers: what is left out takes Detect Events' defaults.
    std::optional<double> sta, lta, on, off;  // --sta S --lta S (seconds), --on R --off R
    std::optional<int> coincidence;           // --coincidence N
    bool bVerticalOnly = false;               // --vertical
    std::string error;
};

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/base/DecimalText.h"
#include "core/base/TimeWindow.h"
#include "core/commands/SavePicksCommand.h"
#include "core/dsp/ApplyUnits.h"
#include "core/dsp/FilterText.h"
#include "core/view/ImageFormat.h"

namespace tremvik {

#ifndef TREMVIK_VERSION
// Turns the argument list into one CommandLineOptions, holds the help and version texts, and reads
// the companion's positions by index. ParseCommandLine takes leading --screen options, lets the
// first other word choose the run form, walks the rest against what OptionsOf allows for that
// form, and last checks how the options combine. The first bad argument ends the parse through
// Error, whose result carries the form Error and a message; nothing is printed here. The
// companion's words are passed on unread in companionArgs, and ParseCompanionPositions gives such
// positions their meaning.
#define TREMVIK_VERSION "unknown"
#endif

namespace {

constexpr std::size_t kMaxArgumentBytes = 259;  // a 260-byte buffer with its NUL
// Beyond this the window's pixel arithmetic and its picture's memory have no sane bound.
constexpr int kMaxScreenPixels = 16384;

// Splits at the first x or X and writes size only once both halves pass: 1280x1024 gives 1280 and
// 1024, while 0x600 and 800x20000 are refused and leave size as it was.
bool ParseScreen(const std::string& text, ScreenSize& size) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const std::string_view view(text);
    const auto w = WholeDecimalText(view.substr(0, x));
    const auto h = WholeDecimalText(view.substr(x + 1));
    // The range is tested before the casts to int below, so a huge number is refused rather than
    // cut down to one that fits.
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenPixels || *h > kMaxScreenPixels)
        return false;
    size = {static_cast<int>(*w), static_cast<int>(*h)};
    return true;
}

// The whole text must be one finite number in the form from_chars reads: 2.5 passes, while 2.5s, a
// leading + or blank, and inf do not. value may already be overwritten when this returns false, so
// use it only after true.
bool ParseNumber(const std::string& text, double& value) {
    const char* pEnd = text.data() + text.size();
    auto r = std::from_chars(text.data(), pEnd, value);
    return !text.empty() && r.ec == std::errc() && r.ptr == pEnd && std::isfinite(value);
}

// Leaves value untouched when the text is no whole decimal number. Limits are the caller's part,
// since each option has its own.
bool ParseInteger(const std::string& text, long long& value) {
    const auto n = WholeDecimalText(text);
    if (n)
        value = *n;
    return n.has_value();
}

// Comma-separated codes; empty when there is none.
std::vector<std::string> CodeList(const std::string& text) {
    std::vector<std::string> codes;
    // Traced for A,,B: the pass at 0 takes A, the pass at 2 meets a comma at once and adds
    // nothing, and the pass at 3 takes B up to the end of the text. Blanks around a code are kept.
    for (std::size_t nAt = 0; nAt <= text.size();) {
        // npos becomes the text's size, so the last code needs no comma behind it; nAt then lands
        // one past the size and ends the loop.
        const std::size_t nComma = std::min(text.find(',', nAt), text.size());
        if (nComma > nAt)
            codes.push_back(text.substr(nAt, nComma - nAt));
        nAt = nComma + 1;
    }
    return codes;
}

// Starts from fresh options, so whatever was parsed before the error is dropped and the caller
// gets just the form and the message.
CommandLineOptions Error(std::string text) {
    CommandLineOptions o;
    o.form = RunForm::Error;
    o.error = std::move(text);
    return o;
}

// Which options each form accepts besides --screen.
struct FormOptions {
    // Some flags open a pair of options: bZoom covers --zoom and --xzoom, bFilter --filter and
    // --filter-with, bHex --hex and --csv, bRange --from and --to.
    bool bZoom = false, bYZoom = false, bFilter = false, bHex = false, bRange = false;
    bool bFrom = false;     // --from alone
    // --spectrogram, --spectrogram-under and --separate-scales hang on this flag too.
    bool bPicture = false;  // --plot-only, --no-time-axis, --style, --title
    bool bAxes = false;     // --log-frequency, --decibels
    bool bUnits = false;    // --units
    bool bPicks = false;    // --p, --s
    bool bFigure = false;   // --style, --title
    bool bTrigger = false;  // --sta, --lta, --on, --off, --coincidence, --vertical
};

// Options without a flag, such as --channels, --sds, --start and --stationxml, are tested by name
// alone in ParseCommandLine and so pass in every form that reaches its option loop.
FormOptions OptionsOf(RunForm form) {
    switch (form) {
        // bFrom without bRange: the picture takes a sample for its left edge but no end, so --to
        // is turned away.
        case RunForm::Render:
            return {.bZoom = true,
                    .bYZoom = true,
                    .bFilter = true,
                    .bFrom = true,
                    .bPicture = true,
                    .bUnits = true};
        // bFigure in place of bPicture admits --style and --title while keeping out the options of
        // the trace plot, such as --plot-only and --spectrogram.
        case RunForm::RenderSpectrum:
            return {
                .bFilter = true, .bRange = true, .bAxes = true, .bUnits = true, .bFigure = true};
        case RunForm::Spectrum:
            return {.bFilter = true, .bRange = true, .bUnits = true};
        case RunForm::Samples:
            return {.bFilter = true, .bHex = true, .bRange = true, .bUnits = true};
        case RunForm::Magnitude:
            return {.bFilter = true, .bPicks = true};
        case RunForm::Triggers:
            return {.bFilter = true, .bTrigger = true};
        // The window, --header and --info end here: they get only the options that need no flag.
        default:
            return {};
    }
}

}  // namespace

// The list comes without the program's name, since its first element is already read as an option
// or a file. The form has to be settled before the option loop, because it decides which options
// the loop accepts; checks that need two options wait until after it, as options may come in any
// order.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineOptions o;
    std::size_t i = 0;
    // k is moved onto the size when that is a word of its own, so the caller's usual ++ steps past
    // both words; with --screen=WxH it stays put. o.screen is set only after the size has parsed.
    auto takeScreen = [&](std::size_t& k) -> bool {
        // --screen WxH or --screen=WxH
        std::string value;
        if (args[k].rfind("--screen=", 0) == 0) {
            // 9 is the length of --screen=, so --screen=800x600 leaves 800x600.
            value = args[k].substr(9);
        } else {
            if (k + 1 >= args.size())
                return false;
            value = args[++k];
        }
        ScreenSize size;
        if (!ParseScreen(value, size))
            return false;
        o.screen = size;
        return true;
    };
    auto isScreen = [&](std::size_t k) {
        // rfind from position 0 can match only at the very start, which makes it a prefix test.
        return args[k] == "--screen" || args[k].rfind("--screen=", 0) == 0;
    };

    // A repeated --screen is accepted, and the last one counts.
    while (i < args.size() && isScreen(i)) {
        if (!takeScreen(i))
            return Error("--screen needs a size such as 1280x1024, 1 to 16384 pixels each way");
        ++i;
    }
    // With no arguments, or nothing but --screen, the form stays at its default.
    if (i >= args.size())
        return o;

    const std::string& first = args[i];
    // Tested before any option, so the companion's words, negative numbers included, are never
    // taken for options. Everything from dat or evn on is kept, with that word itself as position
    // 0.
    if (first == "dat" || first == "evn") {
        o.form = RunForm::Companion;
        o.companionArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
        return o;
    }
    if (first == "--help" || first == "-h") {
        o.form = RunForm::Help;
        return o;
    }
    if (first == "--version") {
        o.form = RunForm::Version;
        return o;
    }

    // This form returns from its own branch and never reaches the option loop, so apart from
    // --screen no option may stand between the name and dat or evn.
    if (first == "--save-picks") {
        o.form = RunForm::SavePicks;
        // dat and evn are refused as the name: in --save-picks dat 3 the name was left out, and
        // dat already belongs to the positions.
        if (++i >= args.size() || args[i].empty() || args[i][0] == '-' || args[i] == "dat" ||
            args[i] == "evn")
            return Error("--save-picks needs the name of the .xml or .txt file to write");
        o.outPath = args[i++];
        // The extension is settled while parsing, so a name of the wrong type fails before any
        // work on the picks begins.
        if (!PickFileFormatOf(o.outPath))
            return Error("--save-picks writes QuakeML (.xml) or HYPO71 phase lines (.txt), not " +
                         o.outPath);
        for (; i < args.size() && isScreen(i); ++i)
            if (!takeScreen(i))
                return Error("--screen needs a size such as 1280x1024");
        // i now stands on the first word that is no --screen, and that word has to open the
        // positions.
        if (i >= args.size() || (args[i] != "dat" && args[i] != "evn"))
            return Error("--save-picks needs dat or evn and the companion's positions");
        o.companionArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
        return o;
    }
    // Both picture forms take the output name as their next word. From there on they differ here
    // in the options allowed and in the companion's positions, which only --render accepts.
    if (first == "--render" || first == "--render-spectrum") {
        o.form = first == "--render" ? RunForm::Render : RunForm::RenderSpectrum;
        // A leading dash means that the name was forgotten: --render --zoom all must not write a
        // picture called --zoom. A file whose name does start with a dash can be given with its
        // folder, as ./-a.png.
        if (++i >= args.size() || args[i].empty() || args[i][0] == '-')
            return Error(first + " needs the name of the PNG, SVG or PDF file to write");
        o.outPath = args[i++];
        if (!ImageFormatOfPath(o.outPath))
            return Error(UnknownImageTypeMessage(o.outPath));
    } else if (first == "--header") {
        o.form = RunForm::Header;
        ++i;
    } else if (first == "--samples") {
        o.form = RunForm::Samples;
        ++i;
    } else if (first == "--spectrum") {
        o.form = RunForm::Spectrum;
        ++i;
    } else if (first == "--info") {
        o.form = RunForm::Info;
        ++i;
    } else if (first == "--triggers") {
        o.form = RunForm::Triggers;
        ++i;
    } else if (first == "--magnitude") {
        o.form = RunForm::Magnitude;
        ++i;
    }

    // A first word that chose no form has not been used up: i still points at it, and the loop
    // reads it as a file or an option of the window.
    const FormOptions allowed = OptionsOf(o.form);
    // Decides two things below: whether a later --screen is taken, and whether a data source must
    // be named.
    const bool bHeadless = o.form != RunForm::Window;
    // Collected apart from o.window because the two may come in either order or alone; they are
    // joined after the loop.
    std::optional<Instant> start, end;
    bool bOptionsEnded = false;
    for (; i < args.size(); ++i) {
        // Stays bound to the option's name while value() moves i on, so the messages and the
        // comparisons after a value still see the option and not its value.
        const std::string& a = args[i];
        // --render of what the companion would show: its positions, "-1" included, to the end.
        if (o.form == RunForm::Render && o.files.empty() && (a == "dat" || a == "evn")) {
            // Happens only before the first file: in --render out.png a.mseed dat, the last word
            // is one more file name. Options have to stand before dat or evn, as nothing behind it
            // is parsed.
            o.companionArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // A lone - and an empty argument count as file names, and so does a word with a leading
        // dash once -- has been seen.
        if (bOptionsEnded || a.empty() || a[0] != '-' || a == "-") {
            o.files.push_back(a);
            continue;
        }
        // Hands out the next word whatever it looks like: --xzoom -2 needs its dash to pass, and
        // --title --hex makes --hex the title. The result is null at the end of the list, so each
        // option has to test it before use.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (a == "--") {
            bOptionsEnded = true;
        } else if (isScreen(i) && bHeadless) {
            // Only the headless forms take --screen here; in the window form a late one falls
            // through to the message about words that must come first.
            if (!takeScreen(i))
                return Error("--screen needs a size such as 1280x1024, 1 to 16384 pixels each way");
        } else if (a == "--zoom" && allowed.bZoom) {
            const std::string* v = value();
            if (!v || (*v != "all" && *v != "normal"))
                return Error("--zoom needs all or normal");
            o.zoom = *v;
        } else if (a == "--yzoom" && allowed.bYZoom) {
            const std::string* v = value();
            long long n = 0;
            // A missing word, a text that is no number and a number out of range share one
            // message. The limits also keep the cast to int below exact.
            if (!v || !ParseInteger(*v, n) || n < -1000 || n > 1000)
                return Error("--yzoom needs a whole number of zoom steps");
            o.nYZoom = static_cast<int>(n);
        } else if (a == "--xzoom" && allowed.bZoom) {
            const std::string* v = value();
            long long n = 0;
            // -64 and 64 themselves still pass; 65 does not.
            if (!v || !ParseInteger(*v, n) || n < -64 || n > 64)
                return Error("--xzoom needs a whole number of zoom steps");
            o.nXZoom = static_cast<int>(n);
        } else if (a == "--plot-only" && allowed.bPicture) {
            o.bPlotOnly = true;
        } else if (a == "--no-time-axis" && allowed.bPicture) {
            o.bNoTimeAxis = true;
        } else if (a == "--spectrogram" && allowed.bPicture) {
            o.bSpectrogram = true;
        } else if (a == "--spectrogram-under" && allowed.bPicture) {
            // Sets both flags, as a spectrogram under the trace is still a spectrogram;
            // --spectrogram need not be given as well.
            o.bSpectrogram = o.bSpectrogramUnder = true;
        } else if (a == "--separate-scales" && allowed.bPicture) {
            o.bSeparateScales = true;
        } else if (a == "--style" && (allowed.bPicture || allowed.bFigure)) {
            const std::string* v = value();
            if (!v || (*v != "print" && *v != "screen"))
                return Error("--style needs print or screen");
            // The test above leaves only print and screen, so whatever is not print here is
            // screen.
            o.style = *v == "print" ? FigureStyle::Print : FigureStyle::Screen;
        } else if (a == "--title" && (allowed.bPicture || allowed.bFigure)) {
            const std::string* v = value();
            // Only a missing word is an error. An empty one is accepted and asks for a figure
            // without a title line.
            if (!v)
                return Error("--title needs the text of the figure's title line");
            o.title = *v;
        } else if (a == "--channels") {
            const std::string* v = value();
            // A value of nothing but commas gives an empty list and fails like a missing one. A
            // second --channels replaces the first list, and the number of codes is not limited
            // here.
            if (!v || (o.channels = CodeList(*v)).empty())
                return Error("--channels needs channel codes such as XX.VIK01.00.HH?");
        } else if (a == "--sds") {
            const std::string* v = value();
            // An empty folder name has to fail here, because the checks after the loop read an
            // empty sdsRoot as --sds not given.
            if (!v || v->empty())
                return Error("--sds needs the folder of an SDS archive");
            o.sdsRoot = *v;
        } else if (a == "--stream") {
            const std::string* v = value();
            // The later list wins, as with --channels. Whether --sds came too is tested after the
            // loop, so the two may stand in either order.
            if (!v || (o.streams = CodeList(*v)).empty())
                return Error("--stream needs stream codes such as XX.VIK01.00.HH?");
        } else if (a == "--start" || a == "--end") {
            const std::string* v = value();
            // A missing word and an unreadable time both leave t empty, so one test covers them.
            const std::optional<Instant> t = v ? InstantFromTypedText(*v) : std::nullopt;
            if (!t)
                return Error(a + " needs a time in ISO 8601, UTC, such as 2026-05-03T13:40:00Z");
            (a == "--start" ? start : end) = *t;
        } else if (a == "--stationxml") {
            const std::string* v = value();
            if (!v || v->empty())
                return Error("--stationxml needs the name of a StationXML file");
            // Appends where most options overwrite, so the responses may be spread over several
            // files.
            o.stationXml.push_back(*v);
        } else if (a == "--units" && allowed.bUnits) {
            const std::string* v = value();
            // An unknown name leaves o.units empty just as a missing word does, and empty is the
            // error.
            o.units = v ? TraceUnitsOfName(*v) : std::nullopt;
            if (!o.units)
                return Error(
                    "--units needs counts, velocity, displacement, acceleration or wood-anderson");
        } else if ((a == "--p" || a == "--s") && allowed.bPicks) {
            const std::string* v = value();
            // Read with InstantFromIso and not with the InstantFromTypedText of --start and --end,
            // so do not expect the two pairs to accept the same texts.
            const std::optional<Instant> t = v ? InstantFromIso(*v) : std::nullopt;
            if (!t)
                return Error(a + " needs a UTC time such as 2024-05-01T12:00:03.250Z");
            (a == "--p" ? o.pickP : o.pickS) = t;
        } else if (a == "--filter" && allowed.bFilter) {
            // Leaves runFilter alone: a filter given with --filter-with still stands, whichever of
            // the two options comes last.
            o.bFilter = true;
        } else if (a == "--filter-with" && allowed.bFilter) {
            const std::string* v = value();
            o.runFilter = v ? ParseFilterText(*v) : std::nullopt;
            if (!o.runFilter)
                return Error("--filter-with needs " + std::string(kFilterTextRule));
            // Switched on here too, so that bFilter alone tells whether to filter and runFilter
            // only with what.
            o.bFilter = true;
        } else if (a == "--hex" && allowed.bHex) {
            o.bHex = true;
        } else if (a == "--csv" && allowed.bHex) {
            o.bCsv = true;
        } else if ((a == "--log-frequency" || a == "--linear-frequency") && allowed.bAxes) {
            // The two names are one switch, and the last one on the line decides; the same goes
            // for the amplitude pair below.
            o.bLogFrequency = a == "--log-frequency";
        } else if ((a == "--decibels" || a == "--linear-amplitude") && allowed.bAxes) {
            o.bDecibels = a == "--decibels";
        } else if ((a == "--sta" || a == "--lta" || a == "--on" || a == "--off") &&
                   allowed.bTrigger) {
            const std::string* v = value();
            double d = 0.0;
            // ParseNumber has to refuse NaN beforehand: NaN compares false with everything, so d
            // <= 0.0 alone would let it through.
            if (!v || !ParseNumber(*v, d) || d <= 0.0)
                return Error(a + (a == "--sta" || a == "--lta"
                                      ? " needs a length in seconds above 0"
                                      : " needs a ratio above 0"));
            (a == "--sta" ? o.sta : a == "--lta" ? o.lta : a == "--on" ? o.on : o.off) = d;
        } else if (a == "--coincidence" && allowed.bTrigger) {
            const std::string* v = value();
            long long n = 0;
            // Whether the recording has that many channels cannot be told yet, so only the fixed
            // range is checked.
            if (!v || !ParseInteger(*v, n) || n < 1 || n > 3)
                return Error("--coincidence needs a number of channels, 1 to 3");
            o.coincidence = static_cast<int>(n);
        } else if (a == "--vertical" && allowed.bTrigger) {
            o.bVerticalOnly = true;
        } else if ((a == "--from" || a == "--to") &&
                   (allowed.bRange || (a == "--from" && allowed.bFrom))) {
            const std::string* v = value();
            long long n = 0;
            // Only the lower limit is checked, since the recording's length is not known while
            // parsing.
            if (!v || !ParseInteger(*v, n) || n < 0)
                return Error(a + " needs a sample index (0 or more)");
            (a == "--from" ? o.from : o.to) = n;
        } else if (a == "--help" || a == "--version" || a == "--render" ||
                   a == "--render-spectrum" || a == "--header" || a == "--samples" ||
                   a == "--spectrum" || a == "--info" || a == "--save-picks" ||
                   a == "--magnitude" || a == "--triggers" || isScreen(i)) {
            // A known word in the wrong place gets a message of its own instead of being called
            // unknown.
            return Error(a + " must come first (only --screen may stand before it)");
        } else {
            // An option that exists but does not belong to this form ends here too, such as --hex
            // with --render.
            return Error("unknown option " + a);
        }
    }

    // Has to wait for the end of the loop, since either of the two may come first.
    if (o.bCsv && o.bHex)
        return Error("--csv and --hex exclude each other");
    // Equal indices pass, as in --from 100 --to 100. With one of them left out there is nothing to
    // compare.
    if (o.from && o.to && *o.from > *o.to)
        return Error("--from must not be after --to");
    if (!o.streams.empty() && o.sdsRoot.empty())
        return Error("--stream names the streams of an archive: give its folder with --sds");
    if (!o.sdsRoot.empty()) {
        // All three are required: the streams say what to read and the two times how much of it. A
        // window with one open side, which files may have, is refused for an archive.
        if (o.streams.empty() || !start || !end)
            return Error("--sds needs --stream, --start and --end");
        // companionArgs can be filled at this point only by --render with dat or evn; the other
        // two forms that set it have already returned.
        if (!o.files.empty() || !o.companionArgs.empty())
            return Error("--sds opens an archive: give no data files with it");
        if (!o.channels.empty())
            return Error("--sds takes its codes from --stream, not --channels");
    }
    if (start || end) {
        // A side left out gets its open bound, so --start alone sets no end. Without either option
        // o.window is not touched.
        o.window = TimeWindow{start.value_or(kOpenStart), end.value_or(kOpenEnd)};
        // Order and length are judged only when both times were typed; against an open bound the
        // limit of 31 days would mean nothing.
        if (start && end) {
            switch (CheckTimeWindow(*o.window)) {
                case WindowFault::EndNotAfterStart:
                    return Error("--end must be after --start");
                case WindowFault::LongerThan31Days:
                    return Error("--start to --end is longer than 31 days");
                case WindowFault::None:
                    break;
            }
        }
    }
    // One source is enough: files, the companion's positions or an archive. The window is exempt,
    // as it may open empty.
    if (bHeadless && o.files.empty() && o.companionArgs.empty() && o.sdsRoot.empty())
        return Error("no data file given");
    // Comes after the test for data, so --magnitude without anything else first reports the
    // missing file, then the picks, then the responses.
    if (o.form == RunForm::Magnitude && (!o.pickP || !o.pickS))
        return Error("--magnitude needs both picks, --p and --s");
    if (o.form == RunForm::Magnitude && o.stationXml.empty())
        return Error("--magnitude needs the station responses, --stationxml FILE");
    return o;
}

// The text repeats by hand what the parser enforces, such as 1 to 16384 pixels and at most 31
// days, and it names defaults such as 1280x1024. A change to an option, a limit or a default
// therefore has to be made here as well. The adjacent literals join into one string, which is why
// each line carries its own newline and indentation.
std::string UsageText() {
    return "Usage:\n"
           "  tremvik [--screen WxH] [FILE...]\n"
           "      The viewer; FILE is opened as File > Open would (up to three MiniSEED\n"
           "      channel files make one recording).\n"
           "  tremvik [--screen WxH] dat|evn STATION-BLOCK MAIN [ATTACHED KIND-UNUSED FILEKIND\n"
           "          P-SAMPLE P-DESCRIPTION S-SAMPLE S-DESCRIPTION CODA-SAMPLE]\n"
           "      Started by the companion program: a data or event file with its picks.\n"
           "  tremvik --render OUT.png|OUT.svg|OUT.pdf [--screen WxH] [--zoom all|normal]\n"
           "          [--xzoom N] [--from A] [--yzoom N] [--filter | --filter-with FILTER]\n"
           "          [--plot-only] [--no-time-axis] [--separate-scales]\n"
           "          [--spectrogram | --spectrogram-under] [--units U]\n"
           "          [--style print|screen] [--title TEXT]\n"
           "          FILE... | dat|evn POSITION...\n"
           "      Writes the main window after loading as a picture, without showing it,\n"
           "      as PNG, SVG or PDF by the name's extension; with dat or evn last, the\n"
           "      companion's positions and their picks. With --plot-only, --style or\n"
           "      --title: the figure of the traces that File > Export Image... writes.\n"
           "  tremvik --render-spectrum OUT.png|OUT.svg|OUT.pdf [--screen WxH]\n"
           "          [--from A --to B] [--filter | --filter-with FILTER]\n"
           "          [--log-frequency|--linear-frequency] [--decibels|--linear-amplitude]\n"
           "          [--units U] [--style print|screen] [--title TEXT] FILE...\n"
           "      Writes the spectrum window's panels and axes for samples A up to B, as\n"
           "      its Export Image... does: PNG, SVG or PDF by the name's extension; with\n"
           "      --style print black curves on white, with --title under a title line.\n"
           "  The picture forms take every View, Spectrum and Figure Style choice from\n"
           "  their options, never from what the window was left at, and lay out at\n"
           "  --screen or 1280x1024.\n"
           "  tremvik --header FILE...\n"
           "      Prints the header view's rows, Field<TAB>Value.\n"
           "  tremvik --samples [--hex|--csv] [--from A --to B] [--filter | --filter-with FILTER]\n"
           "          [--units U] FILE...\n"
           "      Prints the data table's rows, tab-separated; with --csv a header line,\n"
           "      then each sample's time and values, comma-separated.\n"
           "  tremvik --spectrum [--from A --to B] [--filter | --filter-with FILTER] [--units U]\n"
           "          FILE...\n"
           "      Prints the spectrum of samples A up to B: Hz, then the amplitude in counts\n"
           "      (or the unit of --units) of each channel, one row per bin, tab-separated.\n"
           "  tremvik --info [--channels CODE,...] FILE...\n"
           "      Prints the recording as it would be loaded: kind, start and end to the\n"
           "      millisecond, rate, samples, channels, gaps and overlaps, Field<TAB>Value;\n"
           "      with --stationxml, Response<TAB>CHANNEL<TAB>sensitivity UNIT at FREQ Hz.\n"
           "  tremvik --magnitude --stationxml FILE --p T --s T [--filter] FILE...\n"
           "      Prints the local magnitude ML of the picks P and S (T: ISO 8601 UTC,\n"
           "      2024-05-01T12:00:03.250Z): Amplitude<TAB>NM, Time<TAB>ISO, Distance<TAB>KM\n"
           "      and ML<TAB>VALUE; exits 2 without both picks.\n"
           "  tremvik [FORM] --sds ROOT --stream CODE,... --start T --end T\n"
           "      Opens a window of an SDS archive (ROOT/YEAR/NET/STA/CHA.D/\n"
           "      NET.STA.LOC.CHA.D.YEAR.DOY) as one recording, in the window or in any form\n"
           "      above that opens files (--info, --render OUT.png, --samples, ...).\n"
           "  tremvik --save-picks OUT.xml|OUT.txt [--screen WxH] dat|evn POSITION...\n"
           "      Writes the picks of the companion's positions as QuakeML 1.2 (.xml) or as\n"
           "      HYPO71 phase lines (.txt), without a window.\n"
           "  tremvik --triggers [--sta S --lta S --on R --off R --coincidence N]\n"
           "          [--vertical] [--filter] FILE...\n"
           "      Runs Detect Events on the recording and prints one line per trigger:\n"
           "      ON<TAB>OFF<TAB>PEAK, the times in UTC to the millisecond, PEAK the largest\n"
           "      STA/LTA ratio; an option left out takes the dialog's default.\n"
           "  tremvik --help | --version\n"
           "\n"
           "Options:\n"
           "  --screen WxH     take W x H pixels (1 to 16384 each) as the screen size (may\n"
           "                   stand first in every form, the companion's included)\n"
           "  --zoom all|normal  the whole recording on one screen, or one sample a pixel\n"
           "  --xzoom N        after --zoom, N steps of X Zoom Out (+), negative: of X Zoom\n"
           "                   In (-)\n"
           "  --yzoom N        N vertical zoom steps (negative: out)\n"
           "  --filter         show the traces through the stored filter (Settings > Filter...)\n"
           "  --filter-with FILTER\n"
           "                   show them through this filter instead, for this run only:\n"
           "                   bp:LOW:HIGH[:ORDER[:PASSES]], hp:CORNER[:ORDER[:PASSES]],\n"
           "                   lp:CORNER[:ORDER[:PASSES]] (Butterworth; order 1 to 8, default\n"
           "                   4; passes 2 zero-phase or 1 causal, default 2) or\n"
           "                   fir:LOW:HIGH[:TAPS[:WINDOW]] (taps 1 to 1001, window hann,\n"
           "                   hamming or blackman), such as bp:1:10, hp:1:4:1, lp:10:2:1;\n"
           "                   a corner at or above the Nyquist frequency ends the run (exit 2)\n"
           "  --plot-only      only the figure of the plot area, with its title line and\n"
           "                   scale bars, as File > Export Image... writes it\n"
           "  --no-time-axis   leave the time axis out (it is drawn otherwise, whatever\n"
           "                   View > Time Axis was left at)\n"
           "  --separate-scales  scale each channel on its own (one scale otherwise)\n"
           "  --spectrogram    each strip shows its channel's spectrogram (View > Spectrogram)\n"
           "                   in place of its trace, of 256-sample segments\n"
           "  --spectrogram-under  the same under each strip's trace\n"
           "  --style print|screen  the figure's colours: black traces on white with grey\n"
           "                   strip lines and red picks, or the window's own (the default,\n"
           "                   whatever File > Figure Style was left at)\n"
           "  --title TEXT     the figure's title line instead of station, date, start and\n"
           "                   end time, filter and units (an empty TEXT: no title line)\n"
           "  --hex            samples in hexadecimal\n"
           "  --csv            samples as CSV: the time (ISO 8601, to the microsecond) and\n"
           "                   each channel's value as a signed number\n"
           "  --log-frequency, --linear-frequency  the spectrum's frequency axis\n"
           "                   logarithmic or linear (the default)\n"
           "  --decibels, --linear-amplitude  the spectrum's amplitude axis in dB or linear\n"
           "                   (the default)\n"
           "  --channels CODE,...  the MiniSEED channels to show (at most three), codes\n"
           "                   NET.STA.LOC.CHA with ? and * (XX.VIK01.00.HH?); every form\n"
           "                   that opens files takes it\n"
           "  --stationxml FILE  station responses (StationXML 1.0 to 1.2), repeatable; every\n"
           "                   form that opens files takes it\n"
           "  --units U        counts (the default), velocity (m/s), displacement (m),\n"
           "                   acceleration (m/s^2) or wood-anderson (mm on the 2080-gain\n"
           "                   trace): the traces corrected for their station responses\n"
           "  --p T, --s T     the P and S picks of --magnitude, ISO 8601 UTC times\n"
           "  --from A, --to B the samples from index A up to index B; --to stops before B\n"
           "                   (--from 100 --to 200 is samples 100 to 199); --render\n"
           "                   takes --from alone: sample A at the left edge\n"
           "  --sds ROOT       the folder of an SDS archive to open instead of files\n"
           "  --stream CODE,...  the archive's streams (at most three), NET.STA.LOC.CHA\n"
           "                   with ? and * as for --channels\n"
           "  --start T, --end T  only the samples from T up to (not including) T, ISO 8601\n"
           "                   in UTC (2026-05-03T13:40:00Z; the Z, the seconds and the time\n"
           "                   may be left out); every form that opens files takes them, --sds\n"
           "                   needs both; at most 31 days\n"
           "  --sta S, --lta S the short and long averaging windows in seconds (1 and 30)\n"
           "  --on R, --off R  the ratio that starts a trigger and the one that ends it\n"
           "                   (3.5 and 1.5)\n"
           "  --coincidence N  the channels that must trigger together (2, or 1 for a\n"
           "                   recording of one channel)\n"
           "  --vertical       run on the vertical channel alone (coded Z, else channel 1)\n"
           "  --help           this text\n"
           "  --version        the program's version\n"
           "\n"
           "Environment:\n"
           "  TREMVIK_SETTINGS  the settings file (default: tremvik/settings.ini in the\n"
           "                    user's configuration folder)\n"
           "  TREMVIK_MESSAGES=stderr  message boxes write to standard error instead\n"
           "\n"
           "Times:\n"
           "  Every time shown or saved is the recording's start + sample / rate, in UTC,\n"
           "  rounded down to the millisecond. A two-digit year in a file is 19yy for 70 to\n"
           "  99 and 20yy for 00 to 69; the header view, the status bar's date and the\n"
           "  companion's record keep the year as the file stores it.\n";
}

// The version is the one the build defines, or unknown without a definition. TREMVIK_VERSION has
// to expand to a quoted string, because it is appended to a std::string.
std::string VersionText() {
    return std::string("Tremvik ") + TREMVIK_VERSION + "\n";
}

// Expects dat or evn as position 0, the way ParseCommandLine stores the list. A short list is no
// error: a missing position leaves its field at the default.
CompanionCommandLine ParseCompanionPositions(const std::vector<std::string>& positions) {
    CompanionCommandLine c;
    // Points into positions, so nothing is copied until a field is set; null marks a position past
    // the end.
    auto at = [&](std::size_t k) -> const std::string* {
        return k < positions.size() ? &positions[k] : nullptr;
    };
    // Counts bytes, not characters. Only the file type goes through it; the two file names below
    // are kept at full length.
    auto bounded = [](const std::string& s) { return s.substr(0, kMaxArgumentBytes); };
    if (auto p = at(0)) {
        c.strFileType = bounded(*p);
        // dat gives 0, evn gives 1 and anything else -1. The comparison is exact, so DAT gives -1
        // too.
        c.nCommandFileType = c.strFileType == "dat" ? 0 : c.strFileType == "evn" ? 1 : -1;
    }
    if (auto p = at(1))
        c.nStationBlock = AtoiText(*p);
    if (auto p = at(2))
        c.strMainFilename = *p;
    if (auto p = at(3))
        c.strAttachedFilename = *p;
    // Position 5 is read and not used.
    if (auto p = at(5))
        c.nFileKind = AtoiText(*p);
    // The positions from index 6 on, which the usage text lists as the samples and descriptions of
    // the picks, are not read here.
    return c;
}

}  // namespace tremvik

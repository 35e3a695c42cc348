// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/base/DecimalText.h"
#include "core/startup/CommandLine.h"

using namespace tremvik;

namespace {

using Args = std::vector<std::string>;

}  // namespace

// An empty argument list is a valid start and not an error. The screen size stays unset, which
// differs from a size of zero.
TEST(CommandLine, NoArgumentsIsTheEmptyWindow) {
    const CommandLineOptions o = ParseCommandLine({});
    EXPECT_EQ(o.form, RunForm::Window);
    EXPECT_TRUE(o.files.empty());
    EXPECT_FALSE(o.screen);
}

// Plain arguments are data files, and more than one is allowed. After "--" the parser stops
// looking for options, which is how a file whose name starts with a dash can be opened.
TEST(CommandLine, FilesOpenInTheWindow) {
    const CommandLineOptions o = ParseCommandLine({"a.r01"});
    EXPECT_EQ(o.form, RunForm::Window);
    EXPECT_EQ(o.files, Args{"a.r01"});
    EXPECT_EQ(ParseCommandLine({"x.msd", "y.msd", "z.msd"}).files.size(), 3u);
    EXPECT_EQ(ParseCommandLine({"--", "-odd.r01"}).files, Args{"-odd.r01"});
}

// The companion's arguments are known by their position, so an empty one must stay in the list.
// Dropping the "" after main.r01 would move each later value one place forward.
TEST(CommandLine, CompanionFormsKeepEveryPositionFromTheFileTypeOn) {
    const Args args = {"--screen", "1280x1024", "dat",  "0",  "main.r01", "",  "0",
                       "1",        "1200",      "IPU0", "-1", "x",        "-1"};
    const CommandLineOptions o = ParseCommandLine(args);
    EXPECT_EQ(o.form, RunForm::Companion);
    ASSERT_TRUE(o.screen);
    EXPECT_EQ(o.screen->nWidth, 1280);
    EXPECT_EQ(o.screen->nHeight, 1024);
    // The first two arguments are --screen and its size. They are taken off before the companion's
    // positions begin at "dat".
    EXPECT_EQ(o.companionArgs, Args(args.begin() + 2, args.end()));
    EXPECT_EQ(ParseCommandLine({"evn", "3", "event.evn"}).form, RunForm::Companion);
    // The file type is compared case-sensitively.
    EXPECT_EQ(ParseCommandLine({"DAT", "0", "x"}).form, RunForm::Window);
}

// Options are read up to the file type "evn"; from there on the rest belongs to the companion,
// even where it looks like an option.
TEST(CommandLine, RenderTakesTheCompanionsPositionsToTheEnd) {
    const Args args = {"--render", "o.png", "--zoom", "all",  "evn", "1", "e.evn", "",
                       "0",        "1",     "12500",  "IPU0", "-1",  "",  "-1"};
    CommandLineOptions o = ParseCommandLine(args);
    EXPECT_EQ(o.form, RunForm::Render);
    EXPECT_EQ(o.zoom, "all");
    EXPECT_TRUE(o.files.empty());
    // Skips --render, its output, --zoom and its value, which leaves eleven positions. They
    // include two of "-1" and two empty ones, and files stays empty because the data file is among
    // the positions.
    EXPECT_EQ(o.companionArgs, Args(args.begin() + 4, args.end())) << "\"-1\" is no option";
    // After a data file, "dat" is only another file name.
    o = ParseCommandLine({"--render", "o.png", "a.r01", "dat"});
    EXPECT_EQ(o.files, (Args{"a.r01", "dat"}));
    EXPECT_TRUE(o.companionArgs.empty());
}

// Goes through the forms that run without the window. Each call returns a new set of options, so a
// flag set by one command line cannot leak into the checks of the next.
TEST(CommandLine, HeadlessFormsAndTheirOptions) {
    CommandLineOptions o = ParseCommandLine({"--render", "out.png", "--screen", "1600x900",
                                             "--zoom", "all", "--yzoom", "2", "--filter", "a.r01"});
    EXPECT_EQ(o.form, RunForm::Render);
    EXPECT_EQ(o.outPath, "out.png");
    ASSERT_TRUE(o.screen);
    EXPECT_EQ(o.screen->nWidth, 1600);
    EXPECT_EQ(o.zoom, "all");
    EXPECT_EQ(o.nYZoom, 2);
    EXPECT_TRUE(o.bFilter);
    EXPECT_FALSE(o.bPlotOnly);
    EXPECT_FALSE(o.bNoTimeAxis);
    EXPECT_EQ(o.files, Args{"a.r01"});

    // The extension is accepted in upper case as well, so plot.SVG is an SVG figure.
    o = ParseCommandLine({"--render", "plot.SVG", "--plot-only", "--no-time-axis", "a.r01"});
    EXPECT_EQ(o.form, RunForm::Render);
    EXPECT_TRUE(o.bPlotOnly);
    EXPECT_TRUE(o.bNoTimeAxis);
    EXPECT_EQ(ParseCommandLine({"--render", "w.pdf", "a.r01"}).form, RunForm::Render);

    o = ParseCommandLine({"--render", "o.png", "--separate-scales", "a.r01"});
    EXPECT_TRUE(o.bSeparateScales);
    EXPECT_FALSE(o.bSpectrogram);
    o = ParseCommandLine({"--render", "o.png", "--spectrogram", "a.r01"});
    EXPECT_TRUE(o.bSpectrogram);
    EXPECT_FALSE(o.bSpectrogramUnder);
    // One option sets two flags here. Code that asks whether there is a spectrogram can test
    // bSpectrogram alone, and bSpectrogramUnder says where it goes.
    o = ParseCommandLine({"--render", "o.png", "--spectrogram-under", "a.r01"});
    EXPECT_TRUE(o.bSpectrogram) << "under the traces is a spectrogram too";
    EXPECT_TRUE(o.bSpectrogramUnder);
    EXPECT_FALSE(o.style) << "the figure's style only when asked for";
    EXPECT_FALSE(o.title);
    // The title contains spaces and a comma and arrives as one argument. It must be kept whole and
    // not be taken for a data file.
    o = ParseCommandLine(
        {"--render", "f.pdf", "--style", "print", "--title", "Event 7, station VIK01", "a.r01"});
    EXPECT_EQ(o.style, FigureStyle::Print);
    EXPECT_EQ(o.title, "Event 7, station VIK01");
    EXPECT_EQ(o.files, Args{"a.r01"});
    EXPECT_EQ(ParseCommandLine({"--render", "f.png", "--style", "screen", "a.r01"}).style,
              FigureStyle::Screen);
    // An empty title that was given is not the same as no title: the option holds an empty text
    // here but is unset above.
    EXPECT_EQ(ParseCommandLine({"--render", "f.png", "--title", "", "a.r01"}).title, "");
    o = ParseCommandLine({"--render-spectrum", "s.svg", "--title", "P wave", "a.r01"});
    EXPECT_EQ(o.form, RunForm::RenderSpectrum);
    EXPECT_EQ(o.title, "P wave");
    EXPECT_EQ(ParseCommandLine({"--render-spectrum", "s.png", "--style", "print", "a.r01"}).style,
              FigureStyle::Print);
    // Contradicting options are not an error; the later one replaces the earlier. Both pairs are
    // given with the overriding option last, so frequency ends linear and amplitude ends in
    // decibels.
    o = ParseCommandLine({"--render-spectrum", "s.png", "--log-frequency", "--linear-frequency",
                          "--linear-amplitude", "--decibels", "a.r01"});
    EXPECT_FALSE(o.bLogFrequency) << "the last of the two wins";
    EXPECT_TRUE(o.bDecibels);
    // An option is refused in a form it has no meaning for, instead of being ignored.
    EXPECT_EQ(ParseCommandLine({"--render-spectrum", "s.png", "--separate-scales", "a.r01"}).form,
              RunForm::Error);

    o = ParseCommandLine({"--samples", "--csv", "--from", "5", "a.r01"});
    EXPECT_EQ(o.form, RunForm::Samples);
    EXPECT_TRUE(o.bCsv);
    EXPECT_FALSE(ParseCommandLine({"--samples", "a.r01"}).bCsv);
    // The two notations for samples exclude each other, unlike the axis options above, where the
    // last one wins.
    EXPECT_EQ(ParseCommandLine({"--samples", "--csv", "--hex", "a.r01"}).form, RunForm::Error);
    // CSV belongs to the samples form and is an unknown option for the spectrum's rows.
    EXPECT_EQ(ParseCommandLine({"--spectrum", "--csv", "a.r01"}).form, RunForm::Error);

    // An onset's figure: 16 pixels a sample from sample 4000.
    o = ParseCommandLine(
        {"--render", "o.png", "--zoom", "normal", "--xzoom", "4", "--from", "4000", "a.r01"});
    EXPECT_EQ(o.nXZoom, 4);
    EXPECT_EQ(o.from, 4000);
    // The argument after --xzoom is its value even when it starts with a dash, so -3 must not be
    // looked up as an option.
    EXPECT_EQ(ParseCommandLine({"--render", "o.png", "--xzoom", "-3", "a.r01"}).nXZoom, -3);
    EXPECT_EQ(ParseCommandLine({"--render", "o.png", "--xzoom", "x", "a.r01"}).form,
              RunForm::Error);
    // A rendered window accepts a first sample but no last one.
    EXPECT_EQ(ParseCommandLine({"--render", "o.png", "--to", "5", "a.r01"}).form, RunForm::Error);

    // An option and its value may also be joined by an equals sign. It also stands before the form
    // here: --screen may precede it, while a data file in that place is an error.
    o = ParseCommandLine({"--screen=1024x768", "--render-spectrum", "s.png", "--from", "100",
                          "--to", "612", "a.r01"});
    EXPECT_EQ(o.form, RunForm::RenderSpectrum);
    EXPECT_EQ(o.outPath, "s.png");
    EXPECT_EQ(o.from, 100);
    EXPECT_EQ(o.to, 612);
    EXPECT_EQ(o.screen->nHeight, 768);

    o = ParseCommandLine({"--samples", "--hex", "--from", "5", "a.r01"});
    EXPECT_EQ(o.form, RunForm::Samples);
    EXPECT_TRUE(o.bHex);
    EXPECT_EQ(o.from, 5);
    // An open end stays unset, so it can be told apart from an end that was given.
    EXPECT_FALSE(o.to);

    // Together with the case of contradicting options this shows that both axis flags can be
    // switched on, and that the filter applies to the rendered spectrum too.
    o = ParseCommandLine(
        {"--render-spectrum", "s.png", "--log-frequency", "--decibels", "--filter", "a.r01"});
    EXPECT_TRUE(o.bLogFrequency);
    EXPECT_TRUE(o.bDecibels);
    EXPECT_TRUE(o.bFilter);

    // The same range options as in the other forms, here with both ends given and the first below
    // the last; the reverse order is among the refused cases.
    o = ParseCommandLine({"--spectrum", "--from", "5", "--to", "900", "--filter", "a.r01"});
    EXPECT_EQ(o.form, RunForm::Spectrum);
    EXPECT_EQ(o.from, 5);
    EXPECT_EQ(o.to, 900);
    EXPECT_TRUE(o.bFilter);
    EXPECT_EQ(o.files, Args{"a.r01"});

    o = ParseCommandLine({"--header", "a.r01", "b.r01"});
    EXPECT_EQ(o.form, RunForm::Header);
    EXPECT_EQ(o.files, (Args{"a.r01", "b.r01"}));

    EXPECT_EQ(ParseCommandLine({"--help"}).form, RunForm::Help);
    // 1x1 is accepted as a size, while the refused cases include a width of 0. The form is found
    // after the screen option and its value.
    EXPECT_EQ(ParseCommandLine({"--screen", "1x1", "--version"}).form, RunForm::Version);
    // The largest size allowed on both sides; 16385 on either one is refused below.
    const CommandLineOptions largest = ParseCommandLine({"--screen", "16384x16384"});
    ASSERT_TRUE(largest.screen) << largest.error;
    EXPECT_EQ(largest.screen->nWidth, 16384);
    EXPECT_EQ(largest.screen->nHeight, 16384);

    // --save-picks: the companion's positions, "-1" and empty ones included, to the end.
    o = ParseCommandLine({"--save-picks", "P.XML", "--screen", "1400x900", "dat", "0", "a.r01", "",
                          "0", "1", "-1", "IPU0"});
    EXPECT_EQ(o.form, RunForm::SavePicks);
    EXPECT_EQ(o.outPath, "P.XML");
    EXPECT_EQ(o.screen->nWidth, 1400);
    EXPECT_EQ(o.companionArgs, (Args{"dat", "0", "a.r01", "", "0", "1", "-1", "IPU0"}));
    EXPECT_EQ(ParseCommandLine({"--save-picks", "p.txt", "evn", "1", "e.evn"}).form,
              RunForm::SavePicks);

    // Each trigger option gets a value different from its default, so one that was parsed but not
    // stored would show. The chosen numbers have exact doubles and can be compared with ==.
    o = ParseCommandLine({"--triggers", "--sta", "0.5", "--lta", "20", "--on", "4", "--off", "1.25",
                          "--coincidence", "3", "--vertical", "--filter", "a.mseed"});
    EXPECT_EQ(o.form, RunForm::Triggers);
    EXPECT_EQ(o.sta, 0.5);
    EXPECT_EQ(o.lta, 20.0);
    EXPECT_EQ(o.on, 4.0);
    EXPECT_EQ(o.off, 1.25);
    EXPECT_EQ(o.coincidence, 3);
    EXPECT_TRUE(o.bVerticalOnly);
    EXPECT_TRUE(o.bFilter);
    EXPECT_EQ(o.files, Args{"a.mseed"});
    // None of the five settings is filled in by the parser. Unset means the user did not ask, so
    // the defaults stay with the code that runs the triggers.
    o = ParseCommandLine({"--triggers", "a.mseed"});
    EXPECT_FALSE(o.sta || o.lta || o.on || o.off || o.coincidence);
}

// A name, the arguments, and a part of the error they give.
struct BadCommandLine {
    const char* name;
    Args args;
    // A fragment and not the whole message, so the wording can change as long as the option or
    // limit at fault is still named.
    const char* errorPart;
};

class CommandLineRefusal : public ::testing::TestWithParam<BadCommandLine> {};

// A refused command line comes back as a result with the Error form and a text, so the caller must
// check the form before using the other fields. The full message is printed on failure.
TEST_P(CommandLineRefusal, SaysWhatIsWrong) {
    const CommandLineOptions o = ParseCommandLine(GetParam().args);
    EXPECT_EQ(o.form, RunForm::Error);
    EXPECT_NE(o.error.find(GetParam().errorPart), std::string::npos) << o.error;
}

// Some cases sit one step past a limit. January 1 to February 1 is exactly 31 days, so the extra
// millisecond makes it too long, and an end equal to its start is an empty window. 99999999999
// does not fit an int and must give the size limit's message, not a wrapped number. In
// SavePicksWithoutOutput the word "dat" is taken as the output and fails for its extension.
// February 30 shows that a time of the right shape is still checked against the calendar.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusal,
    ::testing::Values(
        BadCommandLine{"ScreenWithoutSize", {"--screen"}, "--screen"},
        BadCommandLine{"ScreenNotWxH", {"--screen", "1280", "a.r01"}, "--screen"},
        BadCommandLine{"ScreenZero", {"--screen", "0x600"}, "--screen"},
        BadCommandLine{"ScreenTrailing", {"--screen", "800x600px"}, "--screen"},
        BadCommandLine{"ScreenOnePastTheWidth", {"--screen", "16385x600"}, "16384"},
        BadCommandLine{"ScreenOnePastTheHeight", {"--screen", "1280x16385"}, "16384"},
        BadCommandLine{"ScreenIntMax", {"--screen", "2147483647x2147483647"}, "16384"},
        BadCommandLine{"ScreenBeyondInt", {"--screen", "99999999999x600"}, "16384"},
        BadCommandLine{"ScreenHugeInRender",
                       {"--render", "o.png", "--screen", "40000x40000", "a.r01"},
                       "16384"},
        BadCommandLine{"RenderWithoutOutput", {"--render"}, "PNG"},
        BadCommandLine{"RenderWithoutFile", {"--render", "o.png"}, "no data file"},
        BadCommandLine{"HeaderWithoutFile", {"--header"}, "no data file"},
        BadCommandLine{"ZoomValue", {"--render", "o.png", "--zoom", "half", "a"}, "--zoom"},
        BadCommandLine{"YZoomValue", {"--render", "o.png", "--yzoom", "x", "a"}, "--yzoom"},
        BadCommandLine{"FromValue", {"--samples", "--from", "-3", "a"}, "--from"},
        BadCommandLine{"FromAfterTo", {"--samples", "--from", "9", "--to", "3", "a"}, "--from"},
        BadCommandLine{"HexOnHeader", {"--header", "--hex", "a"}, "unknown option --hex"},
        BadCommandLine{"ZoomOnSamples", {"--samples", "--zoom", "all", "a"}, "--zoom"},
        BadCommandLine{
            "AxesOnSpectrumRows", {"--spectrum", "--decibels", "a"}, "unknown option --decibels"},
        BadCommandLine{"AxesOnRender",
                       {"--render", "o.png", "--log-frequency", "a"},
                       "unknown option --log-frequency"},
        BadCommandLine{"OptionInWindow", {"--filter", "a.r01"}, "unknown option --filter"},
        BadCommandLine{"FormNotFirst", {"a.r01", "--render", "o.png"}, "must come first"},
        BadCommandLine{"RenderOfAnUnknownType", {"--render", "o.jpg", "a"}, ".png, .svg or .pdf"},
        BadCommandLine{"StyleValue",
                       {"--render", "o.png", "--style", "paper", "a"},
                       "--style needs print or screen"},
        BadCommandLine{
            "StyleWithoutValue", {"--render", "o.png", "--style"}, "--style needs print or screen"},
        BadCommandLine{"TitleWithoutText", {"--render", "o.png", "--title"}, "--title needs"},
        BadCommandLine{
            "StyleOnSamples", {"--samples", "--style", "print", "a"}, "unknown option --style"},
        BadCommandLine{"StyleOnTheSpectrumRows",
                       {"--spectrum", "--style", "print", "a"},
                       "unknown option --style"},
        BadCommandLine{"StyleValueOnTheSpectrum",
                       {"--render-spectrum", "s.png", "--style", "grey", "a"},
                       "--style needs print or screen"},
        BadCommandLine{"TitleInWindow", {"--title", "x", "a"}, "unknown option --title"},
        BadCommandLine{"PlotOnlyOnSamples", {"--samples", "--plot-only", "a"}, "--plot-only"},
        BadCommandLine{"NoTimeAxisInWindow", {"--no-time-axis", "a"}, "--no-time-axis"},
        BadCommandLine{
            "SpectrogramUnderInWindow", {"--spectrogram-under", "a"}, "--spectrogram-under"},
        BadCommandLine{
            "SavePicksWithoutOutput", {"--save-picks", "dat", "0", "a.r01"}, ".xml or .txt"},
        BadCommandLine{"SavePicksOfAnotherFormat",
                       {"--save-picks", "p.csv", "dat", "0", "a.r01"},
                       "not p.csv"},
        BadCommandLine{
            "SavePicksWithoutPositions", {"--save-picks", "p.xml", "a.r01"}, "dat or evn"},
        BadCommandLine{"FilterWithBandReversed",
                       {"--samples", "--filter-with", "bp:10:1", "a"},
                       "LOW below HIGH"},
        BadCommandLine{"FilterWithOrderTooHigh",
                       {"--spectrum", "--filter-with", "hp:1:9", "a"},
                       "ORDER 1 to 8"},
        BadCommandLine{"FilterWithUnknownKind",
                       {"--render", "o.png", "--filter-with", "notch:50", "a"},
                       "bp:LOW:HIGH"},
        BadCommandLine{"FilterWithWithoutValue",
                       {"--render-spectrum", "o.png", "--filter-with"},
                       "--filter-with needs"},
        BadCommandLine{"FilterWithOnHeader",
                       {"--header", "--filter-with", "bp:1:10", "a"},
                       "unknown option --filter-with"},
        BadCommandLine{"Unknown", {"--frobnicate"}, "unknown option"},
        BadCommandLine{"SdsWithoutStream",
                       {"--info", "--sds", "/a", "--start", "2026-05-03T13:40:00Z", "--end",
                        "2026-05-03T14:10:00Z"},
                       "--sds needs --stream, --start and --end"},
        BadCommandLine{
            "SdsWithoutEnd",
            {"--sds", "/a", "--stream", "XX.VIK01.00.HH?", "--start", "2026-05-03T13:40:00Z"},
            "--sds needs --stream, --start and --end"},
        BadCommandLine{"SdsWithoutFolder", {"--info", "--sds"}, "--sds"},
        BadCommandLine{"SdsWithFiles",
                       {"--info", "--sds", "/a", "--stream", "X.Y.Z.HHZ", "--start",
                        "2026-05-03T13:40:00Z", "--end", "2026-05-03T14:10:00Z", "a.mseed"},
                       "no data files"},
        BadCommandLine{"SdsWithChannels",
                       {"--info", "--sds", "/a", "--stream", "X.Y.Z.HHZ", "--channels", "X.Y.Z.HHZ",
                        "--start", "2026-05-03T13:40:00Z", "--end", "2026-05-03T14:10:00Z"},
                       "--stream, not --channels"},
        BadCommandLine{"StreamWithoutSds", {"--info", "--stream", "X.Y.Z.HHZ", "a.mseed"}, "--sds"},
        BadCommandLine{"StartNotATime",
                       {"--info", "--start", "yesterday", "a.mseed"},
                       "--start needs a time in ISO 8601"},
        BadCommandLine{"EndOfAnImpossibleDay",
                       {"--info", "--end", "2026-02-30T00:00:00Z", "a.mseed"},
                       "--end needs a time"},
        BadCommandLine{"EndBeforeStart",
                       {"--samples", "--start", "2026-05-03T14:10:00Z", "--end",
                        "2026-05-03T13:40:00Z", "a.mseed"},
                       "--end must be after --start"},
        BadCommandLine{"EndAtStart",
                       {"--samples", "--start", "2026-05-03T14:10:00Z", "--end",
                        "2026-05-03T14:10:00Z", "a.mseed"},
                       "--end must be after --start"},
        BadCommandLine{"LongerThan31Days",
                       {"--sds", "/a", "--stream", "X.Y.Z.HHZ", "--start", "2026-01-01T00:00:00Z",
                        "--end", "2026-02-01T00:00:00.001Z"},
                       "longer than 31 days"},
        BadCommandLine{"TriggersWithoutFile", {"--triggers", "--sta", "2"}, "no data file"},
        BadCommandLine{"StaNotANumber", {"--triggers", "--sta", "1s", "a"}, "--sta needs a length"},
        BadCommandLine{"LtaZero", {"--triggers", "--lta", "0", "a"}, "--lta needs a length"},
        BadCommandLine{"OnNotFinite", {"--triggers", "--on", "inf", "a"}, "--on needs a ratio"},
        BadCommandLine{"OffWithoutValue", {"--triggers", "a", "--off"}, "--off needs a ratio"},
        BadCommandLine{
            "CoincidenceOfFour", {"--triggers", "--coincidence", "4", "a"}, "--coincidence"},
        BadCommandLine{"StaOnSamples", {"--samples", "--sta", "1", "a"}, "unknown option --sta"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same filter is given to four forms, with the expected result written once, so a form that
// parsed the option differently would stand out by its name in the message.
TEST(CommandLine, FilterWithInEveryFormThatFilters) {
    const std::vector<std::vector<std::string>> forms = {
        {"--samples"}, {"--spectrum"}, {"--render", "o.png"}, {"--render-spectrum", "o.png"}};
    // The arguments are copied for each round because the next line appends to them.
    for (std::vector<std::string> args : forms) {
        // In lp:10:2:1 the 2 is the order and the final 1 asks for a single pass, which comes back
        // as bZeroPhase false.
        args.insert(args.end(), {"--filter-with", "lp:10:2:1", "a.r01"});
        const CommandLineOptions o = ParseCommandLine(args);
        ASSERT_NE(o.form, RunForm::Error) << args[0] << ": " << o.error;
        // Giving a filter also switches filtering on, without a separate --filter.
        EXPECT_TRUE(o.bFilter) << args[0];
        // The filter is optional and is read through the pointer syntax below, so the test must
        // stop here if it is unset.
        ASSERT_TRUE(o.runFilter) << args[0];
        EXPECT_EQ(o.runFilter->kind, FilterKind::ButterworthLowPass);
        EXPECT_EQ(o.runFilter->nOrder, 2);
        EXPECT_FALSE(o.runFilter->bZeroPhase);
        EXPECT_EQ(o.files, std::vector<std::string>{"a.r01"});
    }
}

// The window form and five headless forms must treat a time window alike, whether the data comes
// from an archive or from named files. Each round builds both command lines from the same form and
// the same window.
TEST(CommandLine, WindowsOfArchivesAndFilesInEveryFormThatOpensThem) {
    // The end has no zone letter and carries half a second. It must equal the instant written with
    // a Z, so a time without a zone is read as UTC and the fraction is kept.
    const Args window = {"--start", "2026-05-03T13:40:00Z", "--end", "2026-05-03T14:10:00.5"};
    const TimeWindow expected{*InstantFromIso("2026-05-03T13:40:00Z"),
                              *InstantFromIso("2026-05-03T14:10:00.5Z")};
    // The empty entry is the window form, which has no option of its own.
    for (const Args& form : {Args{}, Args{"--info"}, Args{"--samples"}, Args{"--spectrum"},
                             Args{"--render", "o.png"}, Args{"--render-spectrum", "o.png"}}) {
        // Both command lines start from a copy of the form, because the archive options must not
        // reach the one with files.
        Args sds = form;
        sds.insert(sds.end(), {"--sds", "/data/sds", "--stream", "XX.VIK01.00.HH?,XX.VIK02.*"});
        sds.insert(sds.end(), window.begin(), window.end());
        const CommandLineOptions o = ParseCommandLine(sds);
        ASSERT_NE(o.form, RunForm::Error) << o.error;
        EXPECT_EQ(o.sdsRoot, "/data/sds");
        // The comma separates streams, and the wildcards stay in the text unexpanded at this
        // stage.
        EXPECT_EQ(o.streams, (Args{"XX.VIK01.00.HH?", "XX.VIK02.*"}));
        ASSERT_TRUE(o.window);
        EXPECT_EQ(o.window->start, expected.start);
        EXPECT_EQ(o.window->end, expected.end);

        // The same start and end without an archive now narrow a file that is named on the command
        // line.
        Args files = form;
        files.insert(files.end(), window.begin(), window.end());
        files.push_back("day.mseed");
        const CommandLineOptions f = ParseCommandLine(files);
        ASSERT_NE(f.form, RunForm::Error) << f.error;
        EXPECT_EQ(f.files, Args{"day.mseed"});
        EXPECT_EQ(f.window->end, expected.end);
    }
    // An open end keeps the file's own.
    const CommandLineOptions o = ParseCommandLine({"--info", "--start", "2026-05-03", "a.mseed"});
    ASSERT_TRUE(o.window);
    EXPECT_EQ(o.window->start, *InstantFromIso("2026-05-03T00:00:00Z"));
    // With no --end the window still has an end, set beyond the year 9999. Later code can compare
    // against it without a special case for an open window.
    EXPECT_GT(o.window->end, *InstantFromIso("9999-12-31T00:00:00Z"));
}

// Looks for each name in the help text, so an option listed here cannot disappear from the help
// unnoticed. A new option has to be added to this list by hand. Besides the options it covers the
// two file types and two names starting with TREMVIK_.
TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = UsageText();
    for (const char* option : {"--screen",
                               "--render",
                               "--render-spectrum",
                               "--zoom",
                               "--yzoom",
                               "--filter",
                               "--filter-with",
                               "--header",
                               "--samples",
                               "--hex",
                               "--from",
                               "--to",
                               "--help",
                               "--version",
                               "dat",
                               "evn",
                               "--plot-only",
                               "--no-time-axis",
                               "--style",
                               "--title",
                               "--save-picks",
                               "--sds",
                               "--stream",
                               "--start",
                               "--triggers",
                               "--sta",
                               "--lta",
                               "--on",
                               "--off",
                               "--coincidence",
                               "--vertical",
                               "--end",
                               "TREMVIK_SETTINGS",
                               "TREMVIK_MESSAGES"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
    // the version number open.
    EXPECT_EQ(VersionText().rfind("Tremvik ", 0), 0u);
}

// A full list of eleven, with different values in neighbouring places so that a shift by one
// shows. The file type becomes 0 for dat, the second position is the station block, the third and
// fourth are the file names, and the sixth, here 1, is the file kind.
TEST(CompanionPositions, AllElevenPositions) {
    const CompanionCommandLine c = ParseCompanionPositions(
        {"dat", "2", "main.r01", "next.r01", "7", "1", "1200", "IPU0x", "1500", "ESN1", "2400"});
    EXPECT_EQ(c.strFileType, "dat");
    EXPECT_EQ(c.nCommandFileType, 0);
    EXPECT_EQ(c.nStationBlock, 2);
    EXPECT_EQ(c.strMainFilename, "main.r01");
    EXPECT_EQ(c.strAttachedFilename, "next.r01");
    EXPECT_EQ(c.nFileKind, 1);
}

// Positions can be left off at the end but not in the middle, since nothing else identifies them.
// Those left off give an empty name or an unset number.
TEST(CompanionPositions, AreOptionalFromTheEnd) {
    const CompanionCommandLine c = ParseCompanionPositions({"evn", "3", "event.evn"});
    EXPECT_EQ(c.nCommandFileType, 1);
    EXPECT_EQ(c.nStationBlock, 3);
    EXPECT_EQ(c.strMainFilename, "event.evn");
    EXPECT_TRUE(c.strAttachedFilename.empty());
    // Unset differs from 0, which a sixth position of "0" would give, so the receiver can keep its
    // present value.
    EXPECT_FALSE(c.nFileKind) << "FileKind stays as it is";

    // A file type that is neither dat nor evn gives -1 and is not refused here.
    EXPECT_EQ(ParseCompanionPositions({"other"}).nCommandFileType, -1);
}

// Leading blanks are skipped, digits are read up to the first other character, and a text without
// a number gives 0. A bad position therefore does not raise an error: "b" becomes station block 0
// and "4x" file kind 4.
TEST(CompanionPositions, NumbersReadLikeAtoi) {
    EXPECT_EQ(AtoiText("  42abc"), 42);
    EXPECT_EQ(AtoiText("-1"), -1);
    EXPECT_EQ(AtoiText("x"), 0);
    EXPECT_EQ(AtoiText(""), 0);
    // The empty fourth position must be passed so that "4x" lands in the sixth, where the file
    // kind is read.
    const CompanionCommandLine c = ParseCompanionPositions({"dat", "b", "m", "", "0", "4x"});
    EXPECT_EQ(c.nStationBlock, 0);
    EXPECT_EQ(c.nFileKind, 4);
}

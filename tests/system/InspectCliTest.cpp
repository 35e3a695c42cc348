// SPDX-License-Identifier: GPL-3.0-or-later
// tremvik --header and --samples: the windows' rows on standard output, refusals on
// standard error with a non-zero exit code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <tuple>

#include "core/base/Instant.h"
#include "core/dsp/FirFilter.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/dsp/WoodAnderson.h"
#include "core/formats/sds/SdsArchive.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "core/inspect/DataTable.h"
#include "core/picking/TriggerParameters.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLine.h"
#include "core/startup/CommandLineOptions.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"
#include "support/Pr2FileBuilder.h"
#include "support/ScopedSettingsFile.h"
#include "support/SyntheticDay.h"
#include "ui/mainwindow/PrintInspectRows.h"
#include "ui/mainwindow/RenderSpectrumToFile.h"
#include "ui/shell/Headless.h"

using namespace tremvik;

namespace {

// Drives the printing forms of the command line inside the test process. A test builds a small
// recording in a temporary folder, hands an argument list to RunCli and gets back this struct with
// the exit code and both captured streams. Lines then cuts a stream into rows, which are compared
// with values worked out from the samples that were written. Settings that a run should see must
// be stored before RunCli is called. The capture swaps descriptors 1 and 2 of the whole process,
// so two runs cannot overlap.
struct CliRun {
    int nCode = 0;
    std::string out, err;
};

// Runs one form with standard output and standard error caught in files.
CliRun RunCli(const std::vector<std::string>& args) {
    // The arguments go through the real parser, without a program name in front. A parse error is
    // recorded but does not stop the run: the form Error would fall through the choice below to
    // PrintSampleRows, so when a test fails oddly, look at this expectation first.
    const CommandLineOptions options = ParseCommandLine(args);
    EXPECT_NE(options.form, RunForm::Error) << options.error;
    // main() decides so for every command-line tool: no message box waits for a person.
    SetHeadlessRun(true);
    // Text that is still buffered at this point belongs to the test report. Left in the buffer, it
    // would be written after the switch and turn up in the captured output.
    std::fflush(stdout);
    std::fflush(stderr);
    // tmpfile gives files without a lasting name; they are gone once closed, so nothing has to be
    // deleted after the run.
    std::FILE* pOut = std::tmpfile();
    std::FILE* pErr = std::tmpfile();
    // Copies of the real descriptors, taken before dup2 replaces them. Without them the test
    // report could not return to the terminal after the run.
    const int nSavedOut = ::dup(1), nSavedErr = ::dup(2);
    ::dup2(::fileno(pOut), 1);
    ::dup2(::fileno(pErr), 2);
    CliRun run;
    // A form that is not named in this chain is run as --samples, so another printing form needs
    // its own branch here.
    run.nCode = options.form == RunForm::Header      ? PrintHeaderRows(options)
                : options.form == RunForm::Spectrum  ? PrintSpectrumRows(options)
                : options.form == RunForm::Info      ? PrintRecordingSummary(options)
                : options.form == RunForm::Magnitude ? PrintLocalMagnitude(options)
                : options.form == RunForm::Triggers  ? PrintTriggerRows(options)
                                                     : PrintSampleRows(options);
    // The rows may still sit in the stream buffers. They have to be flushed while descriptors 1
    // and 2 still point at the files, or they would go to the terminal and be missing from run.out
    // and run.err.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(nSavedOut, 1);
    ::dup2(nSavedErr, 2);
    ::close(nSavedOut);
    ::close(nSavedErr);
    // Descriptors 1 and 2 were duplicates of these files' descriptors and shared their offset,
    // which now stands behind the last byte written. Hence the rewind before reading.
    for (auto [pFile, pText] : {std::pair{pOut, &run.out}, {pErr, &run.err}}) {
        std::rewind(pFile);
        char ab[4096];
        // The length comes from fread, so the block needs no terminating zero and a zero byte in
        // the output would be kept.
        for (std::size_t n; (n = std::fread(ab, 1, sizeof ab, pFile)) > 0;) pText->append(ab, n);
        std::fclose(pFile);
    }
    return run;
}

// Lines of a text, without the XDG notice Qt may add on standard error.
std::vector<std::string> Lines(const std::string& text) {
    // A newline ends a line and does not begin another: "a\nb\n" and "a\nb" both give two lines,
    // and an empty text gives none. Empty lines in between are kept, so the row counts in the
    // tests are exact.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // For a last line without a newline, end is npos and end - at exceeds what is left; substr
        // then stops at the end of the text.
        std::string line = text.substr(at, end - at);
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("QStandardPaths:", 0) != 0)
            lines.push_back(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// gtest constructs the fixture anew for each test, so settings written or files made by one test
// are not seen by the next. Tests that change filter settings depend on this.
class InspectCli : public testing::Test {
protected:
    ScopedSettingsFile settings;  // the filter's defaults, never the user's own settings
    TempFolder dir;
};

TEST_F(InspectCli, HeaderOfAMiniSeedChannel) {
    MiniSeedRecordFields s;
    s.nTenThousandths = 57;
    // 900 samples counting up by one from 10. At 400 samples to a 512-byte record, the packing the
    // other tests also rely on, this takes three records.
    const std::string path = dir.Write("z.mseed", MakeMiniSeedChannel(s, 900, 10));
    const CliRun run = RunCli({"--header", path});
    EXPECT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "station code\t: ST1  ");
    // Day 64 of 2014 is 31 days of January, 28 of February and 5 of March, which gives the date in
    // brackets.
    EXPECT_EQ(lines[6], "julian day\t: 64 (05/03/2014)");
    EXPECT_EQ(lines[7], "start time\t: 10:30:00.5");
    EXPECT_EQ(lines[14], "BLOCKETTE 1000\t");
    EXPECT_EQ(lines[15], "encoding\t: STEIM 1 Compression (val:10)");
    EXPECT_EQ(lines[17], "record length\t: 512");
    EXPECT_EQ(lines[18], "frame count\t: 3");
}

TEST_F(InspectCli, HeaderOfAPr2FileAndOfAnAsciiFile) {
    // Three channels of four bytes make 12 bytes an instant, so this is a file of four instants.
    // The 48 data bytes come back in the last row as sizeofDAT.
    auto pr2 = MakePr2(3, 12 * 4);
    // The two bytes are stored low byte first, so 0x34 followed by 0x12 must print as the
    // hexadecimal 1234.
    pr2[42] = 0x34;
    pr2[43] = 0x12;
    CliRun run = RunCli({"--header", dir.Write("rec.m01", pr2)});
    EXPECT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[8], "Verify1\t: 1234");
    EXPECT_EQ(lines[28], "sizeofDAT\t: 48");

    // Having no header to show is not a failure: the run must succeed and print nothing, unlike
    // the refused files further down, which also print no rows but end with a non-zero code.
    const std::string text = "0 1 2\r\n599 3 4\r\n";
    run = RunCli({"--header", dir.Write("ST1_050314_103000.a01",
                                        std::vector<std::uint8_t>(text.begin(), text.end()))});
    EXPECT_EQ(run.nCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "an ASCII file has no header rows";
}

TEST_F(InspectCli, SamplesOfThreeChannelFiles) {
    std::vector<std::string> args = {"--samples"};
    // The files hold 1000, 999 and 998 samples and start at -3, 997 and 1997, so a value tells
    // both its channel and its row.
    for (int k = 0; k < 3; ++k) {
        MiniSeedRecordFields s;
        s.channel = std::string("HH") + "ZNE"[k];
        args.push_back(
            dir.Write("c" + std::to_string(k), MakeMiniSeedChannel(s, 1000 - k, -3 + 1000 * k)));
    }
    CliRun run = RunCli(args);
    EXPECT_EQ(run.nCode, 0) << run.err;
    auto lines = Lines(run.out);
    // The shorter channels are filled with their last value up to the longest.
    ASSERT_EQ(lines.size(), 1000u);
    // Row 997 is the last that all three files reach: 1997 + 997 = 2994. In row 999 the second
    // channel repeats its last value 997 + 998 = 1995, and the third still shows 2994.
    EXPECT_EQ(lines[0], "00000\t-0000003\t00000997\t00001997");
    EXPECT_EQ(lines[997], "00997\t00000994\t00001994\t00002994");
    EXPECT_EQ(lines[999], "00999\t00000996\t00001995\t00002994");

    // The options go in behind --samples and ahead of the file names. --to is exclusive, so 2 to 5
    // gives three rows. Row 2 of the first channel is -3 + 2 = -1, which shows that negative
    // values print as 32-bit two's complement.
    args.insert(args.begin() + 1, {"--hex", "--from", "2", "--to", "5"});
    run = RunCli(args);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"00002\tFFFFFFFF\t000003E7\t000007CF",
                                                        "00003\t00000000\t000003E8\t000007D0",
                                                        "00004\t00000001\t000003E9\t000007D1"}));
}

TEST_F(InspectCli, SampleRangesAreClamped) {
    // One channel of four bytes for ten instants, so the valid rows are 0 to 9. The columns of the
    // two absent channels stay empty but keep their tabs.
    const std::string path = dir.Write("rec.m01", MakePr2(1, 4 * 10));
    struct Case {
        std::vector<std::string> range;
        std::size_t nLines;
        const char* szFirst;
    };
    // An end beyond the recording is cut to its length: 9 to 99999999 leaves row 9 alone. An empty
    // range, or a start behind the last sample, gives no rows and still exits with 0; --spectrum
    // treats that case as an error.
    for (const Case& c :
         {Case{.range = {"--from", "8"}, .nLines = 2, .szFirst = "00008\t08388608\t\t"},
          Case{.range = {"--to", "1"}, .nLines = 1, .szFirst = "00000\t08388608\t\t"},
          Case{.range = {"--from", "4", "--to", "4"}, .nLines = 0, .szFirst = ""},
          Case{.range = {"--from", "9", "--to", "99999999"},
          .nLines = 1,
          .szFirst = "00009\t08388608\t\t"},
          Case{.range = {"--from", "50"}, .nLines = 0, .szFirst = ""}}) {
        std::vector<std::string> args = {"--samples"};
        args.insert(args.end(), c.range.begin(), c.range.end());
        args.push_back(path);
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.nCode, 0);
        const auto lines = Lines(run.out);
        EXPECT_EQ(lines.size(), c.nLines) << c.range[0];
        if (!lines.empty()) {
            EXPECT_EQ(lines[0], c.szFirst);
        }
    }
}

TEST_F(InspectCli, FilterListsTheBandPassedSamples) {
    // A ramp with a step, so that the band-pass leaves something other than the input.
    MiniSeedRecordFields s;
    // The first part runs 0, 3, 6 up to 5997, and the second jumps to 90000 and falls by 2. The
    // start is advanced by the 2000 samples already written, so the second part follows without a
    // gap and the file has 4000 samples.
    std::vector<std::uint8_t> file = MakeMiniSeedChannel(s, 2000, 0, 3);
    AdvanceStart(s, 2000);
    const std::vector<std::uint8_t> more = MakeMiniSeedChannel(s, 2000, 90000, -2);
    file.insert(file.end(), more.begin(), more.end());
    const std::string path = dir.Write("z.mseed", file);

    // The input is rebuilt in memory from the same formula. Row 2500 of the unfiltered run checks
    // it independently: 90000 - 2 * 500 = 89000.
    std::vector<std::int32_t> expected(4000);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = i < 2000 ? static_cast<std::int32_t>(3 * i)
                               : 90000 - 2 * static_cast<std::int32_t>(i - 2000);
    const CliRun plain = RunCli({"--samples", path});
    ASSERT_EQ(plain.nCode, 0) << plain.err;
    // A file of one channel is one channel.
    EXPECT_EQ(Lines(plain.out)[2500], "02500\t00089000\t\t");

    // The filter with its default settings, as Tools > Filter applies it to the loaded samples.
    FirFilter filter;
    // These numbers must equal the defaults that --filter reads from a fresh settings file: 129
    // taps, 100 samples per second, corners at 0.5 and 8 Hz, window 1. If a default changes, this
    // line has to change with it.
    filter.Design(129, 100, 0.5, 8.0, 1);
    filter.Apply(expected.data(), static_cast<std::uint32_t>(expected.size()));
    const CliRun run = RunCli({"--samples", "--filter", path});
    ASSERT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), expected.size());
    // Every 37th row is compared, starting with row 0, which spreads the checks over the ramp, the
    // step and both ends without comparing all 4000.
    for (std::size_t i = 0; i < expected.size(); i += 37) {
        char ab[kCellChars];
        const std::string cell(ab, FormatSampleCell(expected[i], DataTableMode::Decimal, ab));
        // The row label is five digits and a tab, so the first channel's cell starts at position 6
        // and runs to the next tab. FormatSampleCell writes the expected text, so both sides share
        // one number format.
        ASSERT_EQ(lines[i].substr(6, lines[i].find('\t', 6) - 6), cell) << "row " << i;
    }
    // Guards against a filter that does nothing. Row 2000 is the first sample after the step,
    // where the filtered value must be far from the input.
    EXPECT_NE(lines[2000], Lines(plain.out)[2000]);
}

// --filter-with in the forms that print: its filter for this run, and a corner at or above
// the recording's Nyquist frequency is exit status 2 with the reason on standard error.
TEST_F(InspectCli, FilterWithFiltersOrRefusesWithExitTwo) {
    MiniSeedRecordFields s;
    const std::string path = dir.Write("z.mseed", MakeMiniSeedChannel(s, 3000, 0, 3));
    const CliRun plain = RunCli({"--samples", path});
    // The filter comes from the option's argument and not from the stored settings. Comparing one
    // row in the middle with the plain run is enough to show that it was applied.
    const CliRun causal = RunCli({"--samples", "--filter-with", "hp:1:2:1", path});
    ASSERT_EQ(causal.nCode, 0) << causal.err;
    EXPECT_NE(Lines(causal.out)[1500], Lines(plain.out)[1500]);
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{"--samples"}, std::vector<std::string>{"--spectrum"}}) {
        std::vector<std::string> args = form;
        // The command line itself parses, as RunCli checks. The refusal can come only once the
        // file is read, because the limit of 50 Hz is half of this recording's 100 samples per
        // second.
        args.insert(args.end(), {"--filter-with", "lp:60", path});
        const CliRun refused = RunCli(args);
        EXPECT_EQ(refused.nCode, 2) << form[0];
        EXPECT_NE(refused.err.find("The filter's 60 Hz corner is at or above this recording's "
                                   "Nyquist frequency of 50 Hz."),
                  std::string::npos)
            << refused.err;
        EXPECT_TRUE(refused.out.empty()) << form[0];
    }
}

// --samples --filter on a steady sine at the centre of the pass band: gain 1 and no lag for odd
// and even tap counts and each window, and no dip where the one-sided sums end.
TEST_F(InspectCli, FilteredSineKeepsItsGainAndPhaseForEveryTapCount) {
    // The centre of the default band, 4.25 Hz. At 100 samples per second, 4000 samples hold
    // exactly 170 periods, which the sums below depend on.
    const double dHz = (0.5 + 8.0) / 2, dAmplitude = 1e6;
    NativeFileFields fields;
    fields.nInstants = 6000;
    fields.sample = [&](std::uint32_t i, int) {
        // The added 2e6 keeps the rounded value between 1e6 and 3e6, never negative, before it is
        // cast to unsigned. The stored numbers are centred on 8388608.
        return 8388608u + static_cast<std::uint32_t>(
                              std::lround(dAmplitude * std::sin(2 * M_PI * dHz * i / 100) + 2e6));
    };
    const std::string path = dir.Write("sine.r01", MakeNativeFile(fields));
    struct Case {
        std::uint32_t nTaps;
        std::uint32_t nWindow;
    };
    // Each window is tried with an odd and an even number of taps. An even filter has no middle
    // tap, so a half-sample lag would show up in the phase check.
    for (const Case& c : {Case{.nTaps = 129, .nWindow = 1}, Case{.nTaps = 128, .nWindow = 1},
                          Case{.nTaps = 101, .nWindow = 0}, Case{.nTaps = 100, .nWindow = 0},
                          Case{.nTaps = 161, .nWindow = 2}, Case{.nTaps = 160, .nWindow = 2}}) {
        // --filter takes its taps and window from the settings, so they have to be written before
        // the run. The corners stay at their defaults.
        SettingsPaths().WriteNumber(RegKey::Filter, "Taps", c.nTaps);
        SettingsPaths().WriteNumber(RegKey::Filter, "Window", c.nWindow);
        const CliRun run = RunCli({"--samples", "--filter", path});
        ASSERT_EQ(run.nCode, 0) << run.err;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 6000u);
        std::vector<double> y(lines.size());
        // Filtering is expected to leave the constant level in place, so the 8388608 and the 2e6
        // are taken off again before the sine is measured.
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = std::atof(lines[i].c_str() + lines[i].find('\t') + 1) - 8388608 - 2e6;
        double a = 0, b = 0;
        // Correlates the middle of the output with a sine and a cosine of the same frequency, well
        // away from both ends. Over whole periods the squared sine sums to 4000 / 2, so the factor
        // 2 / 4000 turns the sums into parts of the amplitude, and a leftover constant cancels.
        for (std::size_t i = 1000; i < 5000; ++i) {
            a += y[i] * std::sin(2 * M_PI * dHz * double(i) / 100);
            b += y[i] * std::cos(2 * M_PI * dHz * double(i) / 100);
        }
        a *= 2.0 / 4000 / dAmplitude;
        b *= 2.0 / 4000 / dAmplitude;
        // a and b are the in-phase and the quadrature part: their hypotenuse is the gain and
        // atan2(b, a) the phase in radians. An unchanged sine gives a = 1 and b = 0.
        EXPECT_NEAR(std::hypot(a, b), 1.0, 0.005) << c.nTaps << " taps";
        EXPECT_NEAR(std::atan2(b, a), 0.0, 0.005) << c.nTaps << " taps";
        // Half the filter length, where the full two-sided sum first fits. For 129 and for 128
        // taps h is 64, so samples 62 to 66 are compared with the ideal sine, to within 2 % of its
        // amplitude.
        const std::int64_t h = c.nTaps >> 1;
        for (std::int64_t i = h - 2; i <= h + 2; ++i)
            EXPECT_NEAR(y[i], dAmplitude * std::sin(2 * M_PI * dHz * double(i) / 100),
                        0.02 * dAmplitude)
                << c.nTaps << " taps, sample " << i;
    }
}

// --spectrum: one row per bin 0 .. N/2, the frequency i * fs / N, a sine's amplitude in counts
// at its bin whatever the stretch length; a column for each channel the recording has.
TEST_F(InspectCli, SpectrumRowsReadTheAmplitudesAtTheirFrequencies) {
    struct Case {
        std::string name;
        std::uint8_t nChannels;
        std::vector<std::string> range;
        std::uint32_t nLength, nBin;
    };
    // 600 and 300 counts at 100 * 1000 / 8192 = 12.2070 Hz on an 8191-sample recording.
    NativeFileFields fields;
    fields.nInstants = 8191;
    // The amplitude falls with the channel: 600, 300 and 200 counts. That shows whether a column
    // belongs to its channel. The added 1000 keeps the value positive ahead of the unsigned cast.
    fields.sample = [](std::uint32_t i, int ch) {
        const double dHz = 100.0 * 1000 / 8192;
        return 8388608u + static_cast<std::uint32_t>(std::lround(
                              (600.0 / (ch + 1)) * std::sin(2 * M_PI * dHz * i / 100) + 1000));
    };
    const std::string three = dir.Write("three.r01", MakeNativeFile(fields));
    // The same fields object is reused with one channel, so the two files differ in their channel
    // count and the sine of channel 1 is the same in both.
    fields.nChannels = 1;
    const std::string one = dir.Write("one.r01", MakeNativeFile(fields));
    for (const Case& c :
         {Case{.name = "whole", .nChannels = 3, .range = {}, .nLength = 8191, .nBin = 1000},
          Case{.name = "a power of two",
          .nChannels = 3,
          .range = {"--from", "1000", "--to", "5096"},
          .nLength = 4096,
          .nBin = 1000},
          Case{
              .name = "one channel", .nChannels = 1, .range = {}, .nLength = 8191, .nBin = 1000}}) {
        std::vector<std::string> args = {"--spectrum"};
        args.insert(args.end(), c.range.begin(), c.range.end());
        args.push_back(c.nChannels == 1 ? one : three);
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.nCode, 0) << c.name << run.err;
        const auto lines = Lines(run.out);
        // The transform length lies above the sample count even when that is a power of two
        // already: 4096 samples are padded to 8192. Bin 1000 is therefore the same frequency in
        // all three cases.
        const std::uint32_t nPoints = 8192;  // for 8191 samples and for 4096 alike
        // Bins 0 to 4096 make 4097 rows, and the column titles add one: 4098. The last row is the
        // Nyquist frequency.
        ASSERT_EQ(lines.size(), nPoints / 2 + 2u) << c.name;
        EXPECT_EQ(lines[0], c.nChannels == 1 ? "Hz\t[Channel: 1]"
                                             : "Hz\t[Channel: 1]\t[Channel: 2]\t[Channel: 3]");
        EXPECT_EQ(lines[1].substr(0, 7), "0.0000\t") << c.name;
        EXPECT_EQ(lines.back().substr(0, 8), "50.0000\t") << c.name;
        const std::string& row = lines[1 + c.nBin];
        EXPECT_EQ(row.substr(0, 8), "12.2070\t") << c.name;
        std::vector<double> amplitudes;
        // Collects the number behind each tab. The count that results is the number of columns, so
        // an extra empty column for an absent channel would fail the check below.
        for (std::size_t at = row.find('\t'); at != std::string::npos; at = row.find('\t', at + 1))
            amplitudes.push_back(std::atof(row.c_str() + at + 1));
        ASSERT_EQ(amplitudes.size(), c.nChannels) << c.name;
        // The tolerance is 1 % of the channel's own amplitude. It holds for the padded stretches
        // only if the spectrum is scaled by the samples used and not by the transform length.
        for (int ch = 0; ch < c.nChannels; ++ch)
            EXPECT_NEAR(amplitudes[ch], 600.0 / (ch + 1), 6.0 / (ch + 1)) << c.name << " " << ch;
    }
    EXPECT_EQ(RunCli({"--spectrum", "--filter", three}).nCode, 0);
    // The recording ends at sample 8191, so nothing is selected. --samples would print no rows and
    // succeed here, whereas a spectrum of nothing is refused.
    const CliRun empty = RunCli({"--spectrum", "--from", "9000", three});
    EXPECT_NE(empty.nCode, 0);
    EXPECT_NE(empty.err.find("The selection holds no samples..."), std::string::npos);
}

TEST_F(InspectCli, RefusalsGoToStandardErrorWithANonZeroCode) {
    auto noChannels = MakePr2(3, 12);
    // Byte 54 of the header holds the channel count, as the expected message shows.
    noChannels[54] = 0;
    MiniSeedRecordFields steim2;
    steim2.nEncoding = 11;
    steim2.nSamples = 50;
    // 300 samples fit into one record of 512 bytes, so cutting the bytes at 500 damages record 1
    // and leaves no intact record in front of it.
    const std::vector<std::uint8_t> oneRecord = MakeMiniSeedChannel({}, 300, 0);
    const std::string seed = dir.Write("z.mseed", oneRecord);
    const std::string text = "0 1 2\r\n5 3 4\r\n";  // six lines are no sampling rate
    // One refusal: the arguments and the complete text expected on standard error, line by line.
    // The files named in args are written while the table is being built, before the first run.
    struct Case {
        const char* szName;
        std::vector<std::string> args;
        std::vector<std::string> err;  // empty: any text
    };
    const Case cases[] = {
        {.szName = "Pr2WithoutChannels",
         .args = {"--header", dir.Write("bad.m01", noChannels)},
         .err = {"Invalid file!", "the header names 0 channels; 1 to 3 are read"}},
        {.szName = "Pr2CutInItsHeader",
         .args = {"--samples",
                  dir.Write("cut.m01", std::vector<std::uint8_t>(noChannels.begin(),
                                                                 noChannels.begin() + 300))},
         .err = {"Invalid file!", "the file is shorter than the 456-byte header"}},
        {.szName = "SteimFramesHoldingFewerSamplesThanStated",
         .args = {"--samples", dir.Write("s2.mseed", MakeMiniSeedRecord(steim2, {}))},
         .err = {"Invalid file!",
                 "record 1: Steim2: the frames hold 0 samples, the header "
                 "states 50; its samples are left out"}},
        {.szName = "MiniSeedCutInItsRecord",
         .args = {"--header",
                  dir.Write("cut.mseed",
                            std::vector<std::uint8_t>(oneRecord.begin(), oneRecord.begin() + 500))},
         .err = {"Invalid file!", "record 1: cut off after 500 of its 512 bytes"}},
        {.szName = "FourMiniSeedChannels",
         .args = {"--samples", seed, seed, seed, seed},
         .err = {"At most three MiniSEED channel files make one recording."}},
        {.szName = "AsciiWithoutARate",
         .args = {"--samples", dir.Write("ST1_050314_103000.a01",
                                         std::vector<std::uint8_t>(text.begin(), text.end()))},
         .err = {"Invalid sampling rate (0)!", "The file may be corrupted!"}},
        {.szName = "Zeros",
         .args = {"--samples", dir.Write("zeros.r01", std::vector<std::uint8_t>(100, 0))},
         .err = {}},
        {.szName = "Missing", .args = {"--header", dir.File("missing.m01")}, .err = {}},
    };
    for (const Case& c : cases) {
        // Whatever the reason for the refusal, standard output must stay empty, so that a script
        // reading it never takes half a recording for a whole one.
        const CliRun run = RunCli(c.args);
        EXPECT_NE(run.nCode, 0) << c.szName;
        EXPECT_EQ(run.out, "") << c.szName;
        // For these cases the wording is left open, but the failure must not be silent: at least
        // one line has to be there.
        if (c.err.empty()) {
            EXPECT_FALSE(Lines(run.err).empty()) << c.szName;
        } else {
            EXPECT_EQ(Lines(run.err), c.err) << c.szName;
        }
    }
}

// Three channels in one file, interleaved record by record as data centres deliver them, the
// start at 14:20:00.125, N with a 5 s gap, E 0.37 s late.
std::vector<std::uint8_t> ThreeChannelFile() {
    // Each channel ends up as ten records of 512 bytes. Z and E are 4000 samples at 400 to a
    // record; N is put together from two pieces.
    std::vector<std::uint8_t> file;
    std::array<std::vector<std::uint8_t>, 3> parts;
    for (int k = 0; k < 3; ++k) {
        MiniSeedRecordFields s;
        s.station = "VIK01";
        s.channel = std::string("HH") + "ZNE"[k];
        s.nYear = 2023, s.nDayOfYear = 163, s.nHour = 14, s.nMinute = 20, s.nSecond = 0;
        // 0.4950 s against 0.1250 s puts E 0.37 s behind the others, which is 37 samples at 100
        // samples per second.
        s.nTenThousandths = k == 2 ? 4950 : 1250;
        parts[k] = MakeMiniSeedChannel(s, 4000, 1000 * k);
        if (k == 1) {
            // s is moved on by 3500 samples while the first piece is cut to eight records, or 3200
            // samples. N therefore has no data from sample 3200 to 3500, which is 3 s, and goes on
            // with 500 samples from 7000.
            AdvanceStart(s, 3500);     // 400 samples of the part below start 35 s in
            parts[k].resize(512 * 8);  // 3200 samples, then a gap to 35.125 s
            const auto more = MakeMiniSeedChannel(s, 500, 7000);
            parts[k].insert(parts[k].end(), more.begin(), more.end());
        }
    }
    // Takes record r of each channel in turn, so no channel is contiguous in the file and the
    // reader has to sort the records by channel. The size test skips a channel that has no record
    // r.
    for (std::size_t r = 0; r * 512 < 10 * 512; ++r)
        for (const auto& part : parts)
            if ((r + 1) * 512 <= part.size())
                file.insert(file.end(), part.begin() + static_cast<std::ptrdiff_t>(r * 512),
                            part.begin() + static_cast<std::ptrdiff_t>((r + 1) * 512));
    return file;
}

TEST_F(InspectCli, InfoOfAFileOfThreeChannels) {
    const std::string path = dir.Write("day.mseed", ThreeChannelFile());
    const CliRun run = RunCli({"--info", path});
    EXPECT_EQ(run.nCode, 0) << run.err;
    // The rows span all channels together: 37 samples of delay and E's 4000 give 4037, and the end
    // is the time of the last sample, 40.36 s after the start. Z and N stop 0.37 s before that and
    // E begins 0.37 s late, so each of these counts as a gap, besides the break inside N.
    EXPECT_EQ(run.out,
              "Kind\tMiniSEED\n"
              "Start\t2023-06-12T14:20:00.125Z\n"
              "End\t2023-06-12T14:20:40.485Z\n"
              "Rate\t100\n"
              "Samples\t4037\n"
              "Channel 1\tXX.VIK01.00.HHZ\n"
              "Channel 2\tXX.VIK01.00.HHN\n"
              "Channel 3\tXX.VIK01.00.HHE\n"
              "Gap\t1\t2023-06-12T14:20:40.125Z\t0.370\n"
              "Gap\t2\t2023-06-12T14:20:32.125Z\t3.000\n"
              "Gap\t2\t2023-06-12T14:20:40.125Z\t0.370\n"
              "Gap\t3\t2023-06-12T14:20:00.125Z\t0.370\n");

    // The samples sit at their true time: E's first at 0.37 s, N's after the gap at 35 s.
    const auto lines = Lines(RunCli({"--samples", "--from", "36", "--to", "38", path}).out);
    // Row 36 is before E's first sample and shows that sample's value, 2000, as filling; row 37 is
    // the sample itself.
    EXPECT_EQ(lines, (std::vector<std::string>{"00036\t00000036\t00001036\t00002000",
                                               "00037\t00000037\t00001037\t00002000"}));
    // In row 3500 N starts its second piece with 7000. E is at 2000 + 3500 - 37 = 5463, the 37
    // rows of its delay taken off.
    EXPECT_EQ(Lines(RunCli({"--samples", "--from", "3500", "--to", "3501", path}).out),
              (std::vector<std::string>{"03500\t00003500\t00007000\t00005463"}));
}

TEST_F(InspectCli, InfoOfOtherKindsAndOfARefusedFile) {
    NativeFileFields native;
    native.nInstants = 1000;
    CliRun run = RunCli({"--info", dir.Write("rec.r01", MakeNativeFile(native))});
    EXPECT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Kind\tNative");
    EXPECT_EQ(lines[1], "Start\t2014-03-05T10:30:15.000Z");
    // The end is the time of the last sample and not one interval later: 999 intervals of 0.01 s
    // after 10:30:15 is 10:30:24.990.
    EXPECT_EQ(lines[2], "End\t2014-03-05T10:30:24.990Z");
    EXPECT_EQ(lines[4], "Samples\t1000");

    MiniSeedRecordFields s;
    // The record states an encoding the reader knows by name but does not decode. The refusal must
    // name the record and the encoding, and --info must not print the rows it could fill from the
    // header.
    s.nEncoding = 30;
    run = RunCli({"--info", dir.Write("sro.mseed", MakeMiniSeedChannel(s, 100, 0))});
    EXPECT_EQ(run.nCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Invalid file!\nrecord 1: encoding 30 (SRO) is not supported\n");
}

TEST_F(InspectCli, ChannelsChooseAmongMoreThanThree) {
    std::vector<std::uint8_t> file;
    // Three channels are the most a recording can have, so the fourth makes the file unusable
    // until --channels narrows the choice.
    for (const char* szChannel : {"HHZ", "HHN", "HHE", "BHZ"}) {
        MiniSeedRecordFields s;
        s.channel = szChannel;
        const auto part = MakeMiniSeedChannel(s, 300, 0);
        file.insert(file.end(), part.begin(), part.end());
    }
    const std::string path = dir.Write("four.mseed", file);
    CliRun run = RunCli({"--info", path});
    EXPECT_EQ(run.nCode, 1);
    EXPECT_EQ(run.err,
              "Invalid file!\nthe files hold 4 channels, at most three can be shown: "
              "XX.ST1.00.HHZ, XX.ST1.00.HHN, XX.ST1.00.HHE, XX.ST1.00.BHZ\n");
    // A comma separates the patterns, and they accept wildcards. Their order sets the channel
    // numbers: BHZ is last in the file but matches the first pattern, so it becomes channel 1.
    run = RunCli({"--info", "--channels", "*.BH?,XX.ST1.00.HHE", path});
    EXPECT_EQ(run.nCode, 0) << run.err;
    EXPECT_NE(run.out.find("Channel 1\tXX.ST1.00.BHZ\nChannel 2\tXX.ST1.00.HHE\n"),
              std::string::npos)
        << run.out;
}

}  // namespace

namespace {

// Ten minutes at 100 sps on three channels from 2014-03-05T10:30:15Z: noise, and an event
// whose P starts at sample 30000 (10:35:15) with five times the noise's amplitude.
constexpr std::uint32_t kEventOnset = 30000;

// The noise has a seed of its own for each channel, 77 to 79, so the three differ from one another
// but are the same in each run, and the trigger times checked below can be relied on.
std::vector<std::uint8_t> TenMinutesWithAnEvent() {
    std::array<std::vector<double>, 3> channels;
    for (int c = 0; c < 3; ++c) {
        test::NoiseStream noise(77 + static_cast<std::uint64_t>(c));
        channels[c].resize(60000);
        for (double& v : channels[c]) v = 200.0 * noise.Gaussian();
        test::AddPhase(channels[c], kEventOnset, 1000.0, 4.0 + c, 20.0, 0.3);
    }
    NativeFileFields fields;
    fields.nInstants = 60000;
    // The samples are captured by value, so the function stored in fields owns them and does not
    // depend on the local array.
    fields.sample = [channels](std::uint32_t i, int ch) {
        return static_cast<std::uint32_t>(8388608 + std::lround(channels[ch][i]));
    };
    return MakeNativeFile(fields);
}

}  // namespace

TEST_F(InspectCli, TriggersPrintOnOffAndPeakOfEachEvent) {
    const std::string path = dir.Write("event.r01", TenMinutesWithAnEvent());
    const CliRun run = RunCli({"--triggers", path});
    ASSERT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    // Two times ending in Z and a ratio with exactly two decimals, separated by tabs. regex_match
    // needs the whole line to fit, so an extra column would fail here.
    const std::regex line(R"((\S+Z)\t(\S+Z)\t(\d+\.\d\d))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, line)) << lines[0];
    const Instant onset = InstantOf({2014, 3, 5, 10, 35, 15, 0});
    const std::optional<Instant> on = InstantFromIso(m[1].str());
    const std::optional<Instant> off = InstantFromIso(m[2].str());
    ASSERT_TRUE(on && off);
    // A trigger ahead of the onset would be a false one set off by the noise, so the lower limit
    // is the onset itself.
    EXPECT_GE(*on, onset);
    EXPECT_LE(on->nMicroseconds - onset.nMicroseconds, kMicrosecondsPerSecond)
        << "ON within 1 s after the onset";
    EXPECT_GT(*off, *on);
    EXPECT_GT(std::stod(m[3].str()), 3.5);

    // Thresholds no ratio reaches give no line and succeed; the same options as the dialog's.
    const CliRun none = RunCli({"--triggers", "--on", "1000", "--off", "999", path});
    EXPECT_EQ(none.nCode, 0) << none.err;
    EXPECT_EQ(none.out, "");
    const CliRun vertical =
        RunCli({"--triggers", "--vertical", "--sta", "0.5", "--lta", "20", path});
    EXPECT_EQ(vertical.nCode, 0) << vertical.err;
    EXPECT_EQ(Lines(vertical.out).size(), 1u);
}

TEST_F(InspectCli, TriggersRefuseParametersThatDoNotFitTheRecording) {
    const std::string path = dir.Write("event.r01", TenMinutesWithAnEvent());
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string_view reason;
    };
    // Each case changes one option and leaves the others at their defaults, so one rule alone is
    // broken: the recording is 600 s long against 601; 30 s is not below the default long window;
    // 3.5 is not below the default on threshold.
    for (const Case& c :
         {Case{"LtaLongerThanTheRecording", {"--lta", "601"}, TriggerText::LtaTooLong},
          Case{"StaNotBelowLta", {"--sta", "30"}, TriggerText::StaNotBelowLta},
          Case{"OffNotBelowOn", {"--off", "3.5"}, TriggerText::OffNotBelowOn}}) {
        std::vector<std::string> args = {"--triggers"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.nCode, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(std::string(c.reason)), std::string::npos) << c.name << run.err;
    }
}

namespace {

// The build defines the folder macro as a string literal, so it joins with the file name at
// compile time.
constexpr const char* kBroadband = TREMVIK_STATIONXML_DIR "/broadband-station-service.xml";

// A channel file of XT.BBS.00.<channel> at 100 samples/s from 2024-03-04T10:30:00Z, INT32
// records of 112 samples each.
std::vector<std::uint8_t> MakeIntChannel(const std::string& channel,
                                         const std::function<double(std::size_t)>& sample,
                                         std::size_t nSamples) {
    // The month, day and time are the builder's defaults. Its day 64 is 5 March in 2014 but 4
    // March in the leap year 2024, the day used by the picks and the response lookups in these
    // tests.
    MiniSeedRecordFields s;
    s.network = "XT";
    s.station = "BBS  ";
    s.location = "00";
    s.channel = channel;
    s.nYear = 2024;
    // The record length is a power of two: 2^9 = 512 bytes. 112 samples of four bytes are 448,
    // which leaves 64 for the header.
    s.nExponent = 9;
    s.nEncoding = 3;
    std::vector<std::uint8_t> file;
    // The last record may be shorter: 300 samples give 112, 112 and 76. An nSamples of 0 gives an
    // empty file.
    for (std::size_t nDone = 0; nDone < nSamples;) {
        const std::size_t n = std::min<std::size_t>(112, nSamples - nDone);
        s.nSamples = static_cast<std::uint16_t>(n);
        std::vector<double> values(n);
        // The sample function is given the index in the whole channel, not in the record, so a
        // sine runs on across the record borders.
        for (std::size_t i = 0; i < n; ++i) values[i] = std::round(sample(nDone + i));
        const auto record = MakeMiniSeedDataRecord(s, EncodeSamples(3, false, values));
        file.insert(file.end(), record.begin(), record.end());
        nDone += n;
        // Moves the start time behind the record just written. Without it the records would all
        // claim the same time and could not be joined.
        AdvanceStart(s, n);
    }
    return file;
}

// The largest |value| of column c of the data rows from row nFrom to nTo.
double ColumnPeak(const std::vector<std::string>& lines, std::size_t c, std::size_t nFrom,
                  std::size_t nTo) {
    double dPeak = 0;
    // Row nTo itself is excluded, and the range ends early if there are fewer lines. If no row
    // falls in it the peak is 0, so callers check the number of lines first when that matters.
    for (std::size_t r = nFrom; r < nTo && r < lines.size(); ++r) {
        std::size_t at = 0;
        // Steps over c tabs: column 0 is the row number and column 1 the first channel. Each row
        // must contain at least c tabs.
        for (std::size_t k = 0; k < c; ++k) at = lines[r].find('\t', at) + 1;
        dPeak = std::max(dPeak, std::abs(std::atof(lines[r].c_str() + at)));
    }
    return dPeak;
}

}  // namespace

TEST_F(InspectCli, InfoListsTheResponseOfEachChannel) {
    auto sine = [](std::size_t i) { return 1000.0 * std::sin(2 * M_PI * 5.0 * i / 100); };
    std::vector<std::string> args = {"--info", "--stationxml", kBroadband};
    for (const char* ch : {"HHE", "HHN", "HHZ"})
        args.push_back(dir.Write(std::string(ch) + ".mseed", MakeIntChannel(ch, sine, 1000)));
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    // The other --info rows are left aside here; exactly one response row is expected for each
    // channel.
    std::vector<std::string> responses;
    for (const std::string& l : lines)
        if (l.rfind("Response\t", 0) == 0)
            responses.push_back(l);
    ASSERT_EQ(responses.size(), 3u) << run.out;
    for (const char* ch : {"HHE", "HHN", "HHZ"})
        EXPECT_NE(run.out.find(std::string("Response\tXT.BBS.00.") + ch +
                               "\t6.2938e+08 counts/m/s at 1 Hz\n"),
                  std::string::npos)
            << ch << run.out;
}

TEST_F(InspectCli, BadStationXmlIsNamedAndTheTracesStayInCounts) {
    // Three bytes that begin a tag and never close it, so the parser must fail.
    const std::string broken = dir.Write("broken.xml", std::vector<std::uint8_t>{'<', 'F', 'D'});
    auto ramp = [](std::size_t i) { return 1000.0 + static_cast<double>(i); };
    const std::string z = dir.Write("z.mseed", MakeIntChannel("HHZ", ramp, 300));
    const std::string other = dir.Write("other.mseed", MakeIntChannel("BHZ", ramp, 300));
    // One row for each way a response can be unavailable: the file cannot be parsed, or it can but
    // does not describe the channel. The fault is the word that tells the user which one it was.
    struct Row {
        const char* szName;
        std::string xml, data, fault;
    } rows[] = {
        {"not well-formed", broken, z, "broken.xml"},
        {"no such channel", kBroadband, other, "XT.BBS.00.BHZ"},
    };
    for (const Row& row : rows) {
        const CliRun run =
            RunCli({"--samples", "--stationxml", row.xml, "--units", "velocity", row.data});
        // A missing response does not stop the output. The run succeeds, the message says that the
        // values are in counts, and the first row still shows the ramp's 1000 although velocity
        // was asked for.
        EXPECT_EQ(run.nCode, 0) << row.szName << run.err;
        EXPECT_NE(run.err.find(row.fault), std::string::npos) << row.szName << run.err;
        EXPECT_NE(run.err.find("counts"), std::string::npos) << row.szName << run.err;
        const auto lines = Lines(run.out);
        ASSERT_GT(lines.size(), 2u) << row.szName;
        EXPECT_EQ(lines[0], "00000\t00001000\t\t") << row.szName;
    }
}

TEST_F(InspectCli, UnitsGiveTheSineCorrectedForTheResponse) {
    // 5 Hz in the flat band: velocity = counts / |H(5 Hz)|, the others by 2 pi f.
    const double dCounts = 200000.0, dHz = 5.0;
    // 5 Hz at 100 samples per second is 20 samples a period, so a sample falls exactly on each
    // crest and the largest value printed is the true amplitude.
    auto sine = [&](std::size_t i) { return dCounts * std::sin(2 * M_PI * dHz * i / 100); };
    const std::string z = dir.Write("z.mseed", MakeIntChannel("HHZ", sine, 6000));
    const StationXmlResult xml = ReadStationXmlFile(kBroadband);
    ASSERT_TRUE(xml.bRead) << xml.error;
    // The time is 2024-03-04T10:30:00Z in microseconds since 1970, the start of the channel file,
    // so the response valid at that moment is found.
    const ResponseMatch m = FindChannelResponse(xml.inventory, "XT.BBS.00.HHZ", 1709548200000000);
    ASSERT_TRUE(m.pChannel && m.pChannel->response) << m.error;
    // The expected values use the program's own response evaluation at one frequency. What is
    // tested is that the correction of the whole trace agrees with it.
    const double dVelocity = dCounts / std::abs(EvaluateResponse(*m.pChannel->response, dHz));
    const double w = 2 * M_PI * dHz;
    struct Row {
        const char* szUnits;
        double dExpected;
    } rows[] = {
        {"velocity", dVelocity},
        {"displacement", dVelocity / w},
        {"acceleration", dVelocity * w},
        {"wood-anderson", dVelocity / w * std::abs(WoodAndersonResponse(dHz, 2080.0)) * 1000.0},
    };
    for (const Row& row : rows) {
        const CliRun run =
            RunCli({"--samples", "--stationxml", kBroadband, "--units", row.szUnits, z});
        ASSERT_EQ(run.nCode, 0) << row.szUnits << run.err;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 6000u) << row.szUnits;
        // Away from the tapered ends.
        EXPECT_NEAR(ColumnPeak(lines, 1, 1000, 5000) / row.dExpected, 1.0, 0.01) << row.szUnits;
    }
    // Counts when --units is left out.
    const CliRun run = RunCli({"--samples", "--stationxml", kBroadband, z});
    // Naming a response file alone must not convert anything: the peak stays at 200000 counts to
    // within the rounding of the samples.
    EXPECT_NEAR(ColumnPeak(Lines(run.out), 1, 1000, 5000), dCounts, 1.0);
}

TEST_F(InspectCli, MagnitudeOfASyntheticEventAtAKnownDistance) {
    // Ground velocity of 1e-5 m/s at 5 Hz on all channels from 16 s on; the S pick at 20 s.
    const double dHz = 5.0, dGround = 1e-5;
    // Filled by component as E, N, Z, whatever the order of the loop.
    std::string files[3];
    for (const char* ch : {"HHE", "HHN", "HHZ"}) {
        const StationXmlResult xml = ReadStationXmlFile(kBroadband);
        const ResponseMatch m =
            FindChannelResponse(xml.inventory, std::string("XT.BBS.00.") + ch, 1709548200000000);
        ASSERT_TRUE(m.pChannel && m.pChannel->response);
        // Each channel is scaled by its own response, so the same ground motion lies behind all
        // three even if their gains differ.
        const double dCounts = dGround * std::abs(EvaluateResponse(*m.pChannel->response, dHz));
        auto motion = [&](std::size_t i) {
            const double t = i / 100.0;
            // A smooth onset from 14 to 16 s, so that the seismometer has settled by S.
            const double dRamp = t < 14   ? 0.0
                                 : t > 16 ? 1.0
                                          : 0.5 - 0.5 * std::cos(M_PI * (t - 14) / 2);
            return dRamp * dCounts * std::sin(2 * M_PI * dHz * t);
        };
        files[ch[2] == 'E'   ? 0
              : ch[2] == 'N' ? 1
                             : 2] =
            dir.Write(std::string(ch) + ".mseed", MakeIntChannel(ch, motion, 6000));
    }
    // S - P = 10 s at the default 7.6 km/s: R = 76 km. A in nm at magnification 1:
    // 1e-5 m/s / (2 pi 5) |WA(5 Hz)| 1e9; ML = log10 A + 1.11 log10 76 + 0.00189 * 76 - 2.09.
    const double dA = dGround / (2 * M_PI * dHz) * std::abs(WoodAndersonResponse(dHz, 1.0)) * 1e9;
    // The distance terms are 2.088 + 0.144 - 2.09 = 0.14, so the magnitude is the logarithm of the
    // amplitude plus 0.14.
    const double dMl = std::log10(dA) + 1.11 * std::log10(76.0) + 0.00189 * 76.0 - 2.09;
    const CliRun run =
        RunCli({"--magnitude", "--stationxml", kBroadband, "--p", "2024-03-04T10:30:10Z", "--s",
                "2024-03-04T10:30:20Z", files[0], files[1], files[2]});
    ASSERT_EQ(run.nCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0].substr(0, 10), "Amplitude\t");
    EXPECT_NEAR(std::atof(lines[0].c_str() + 10) / dA, 1.0, 0.01) << lines[0];
    // The comparison stops after the tens of seconds: with a steady sine any crest from S on can
    // be the largest, so the time is just required to lie between 10:30:20 and 10:30:29.
    EXPECT_EQ(lines[1].substr(0, 23), "Time\t2024-03-04T10:30:2") << lines[1];
    EXPECT_EQ(lines[2], "Distance\t76.00");
    char szMl[32];
    // Formatted with two decimals like the program's own row, so the texts can be compared
    // exactly.
    std::snprintf(szMl, sizeof szMl, "ML\t%.2f", dMl);
    EXPECT_EQ(lines[3], szMl);
}

// Stops at the parser, so none of the files named here has to exist and no fixture is needed.
TEST(MagnitudeCommandLine, BothPicksAndTheResponsesAreNeeded) {
    // Each failing row breaks one rule compared with the first, valid one, or uses --units
    // wrongly: with a form that does not take it, or with a unit that is not known.
    struct Row {
        const char* szName;
        std::vector<std::string> args;
        bool bError;
    } rows[] = {
        {"both",
         {"--magnitude", "--stationxml", "r.xml", "--p", "2024-03-04T10:30:10Z", "--s",
          "2024-03-04T10:30:20Z", "f"},
         false},
        {"no S",
         {"--magnitude", "--stationxml", "r.xml", "--p", "2024-03-04T10:30:10Z", "f"},
         true},
        {"no P",
         {"--magnitude", "--stationxml", "r.xml", "--s", "2024-03-04T10:30:10Z", "f"},
         true},
        {"not a time",
         {"--magnitude", "--stationxml", "r.xml", "--p", "10:30", "--s", "2024-03-04T10:30:20Z",
          "f"},
         true},
        {"no responses",
         {"--magnitude", "--p", "2024-03-04T10:30:10Z", "--s", "2024-03-04T10:30:20Z", "f"},
         true},
        {"units elsewhere", {"--header", "--units", "velocity", "f"}, true},
        {"unknown units", {"--samples", "--units", "furlongs", "f"}, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseCommandLine(row.args).form == RunForm::Error, row.bError) << row.szName;
    // A repeated --stationxml adds to the list in the order given and does not replace the earlier
    // one. Leaving out --units must stay distinguishable from choosing a unit.
    const CommandLineOptions o = ParseCommandLine(
        {"--render", "o.png", "--stationxml", "a.xml", "--stationxml", "b.xml", "f"});
    EXPECT_EQ(o.stationXml, (std::vector<std::string>{"a.xml", "b.xml"}));
    EXPECT_FALSE(o.units);
}

namespace {

// An SDS archive of one stream: the last minute of 2025 and the first of 2026 at 100 sps,
// counting up from 0 and from 100000.
std::string WriteYearEndArchive(const TempFolder& dir) {
    // Nothing is created yet; the folders come with the first day file. The returned path is valid
    // as long as the caller's temporary folder exists.
    const std::string root = dir.File("sds");
    for (const auto& [nYear, nDayOfYear, nHour, nMinute, nFirst] :
         {std::tuple{2025, 365, 23, 59, 0}, std::tuple{2026, 1, 0, 0, 100000}}) {
        MiniSeedRecordFields s;
        s.station = "VIK01";
        s.nYear = static_cast<std::uint16_t>(nYear);
        s.nDayOfYear = static_cast<std::uint16_t>(nDayOfYear);
        s.nHour = static_cast<std::uint8_t>(nHour);
        s.nMinute = static_cast<std::uint8_t>(nMinute);
        s.nSecond = 0;
        const std::string path = SdsDayFilePath(root, "XX.VIK01.00.HHZ", nYear, nDayOfYear);
        // fopen does not create folders, so the ones on the way to the day file have to be made
        // first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // 6000 samples are one minute. The values end at 5999 in the old year and start at 100000
        // in the new one, so a row shows which file it came from.
        const std::vector<std::uint8_t> bytes = MakeMiniSeedChannel(s, 6000, nFirst);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return root;
}

}  // namespace

TEST_F(InspectCli, AnArchiveWindowAcrossTheYearEnd) {
    const std::string root = WriteYearEndArchive(dir);
    // Ten seconds on either side of midnight. The pattern ends in a wildcard, but the archive has
    // a single stream that fits, so one channel is listed.
    const std::vector<std::string> window = {"--sds",    root,
                                             "--stream", "XX.VIK01.00.HH?",
                                             "--start",  "2025-12-31T23:59:50Z",
                                             "--end",    "2026-01-01T00:00:10Z"};
    std::vector<std::string> info = {"--info"};
    info.insert(info.end(), window.begin(), window.end());
    const CliRun run = RunCli(info);
    EXPECT_EQ(run.nCode, 0) << run.err;
    // 20 s at 100 samples per second are 2000 samples. The end of the window is exclusive, so the
    // last sample is the one at 9.990 s.
    EXPECT_EQ(run.out,
              "Kind\tMiniSEED\n"
              "Start\t2025-12-31T23:59:50.000Z\n"
              "End\t2026-01-01T00:00:09.990Z\n"
              "Rate\t100\n"
              "Samples\t2000\n"
              "Channel 1\tXX.VIK01.00.HHZ\n");

    // Row 0 is sample 5000 of the old day file, so row 999 is its last, 5999, and row 1000 the
    // first of the new year. Neither a sample is lost nor one repeated at the border.
    std::vector<std::string> samples = {"--samples", "--from", "999", "--to", "1001"};
    samples.insert(samples.end(), window.begin(), window.end());
    EXPECT_EQ(Lines(RunCli(samples).out),
              (std::vector<std::string>{"00999\t00005999\t\t", "01000\t00100000\t\t"}));
}

TEST_F(InspectCli, AnArchiveThatIsNotThereOrHasNothingForTheWindow) {
    const std::string root = WriteYearEndArchive(dir);
    // An archive folder that does not exist is told apart from an archive without data for the
    // window, since the user has to correct a different option in each case.
    const CliRun missing =
        RunCli({"--info", "--sds", dir.File("nothing"), "--stream", "XX.VIK01.00.HHZ", "--start",
                "2026-01-01T00:00:00Z", "--end", "2026-01-01T00:01:00Z"});
    EXPECT_EQ(missing.nCode, 1);
    EXPECT_EQ(Lines(missing.err),
              (std::vector<std::string>{"Cannot open the archive \"" + dir.File("nothing") + "\":",
                                        "The folder does not exist."}));
    // The archive exists and knows the stream, but has files for 31 December and 1 January alone.
    // The message repeats the stream and the window so that a mistyped date can be seen.
    const CliRun empty = RunCli({"--info", "--sds", root, "--stream", "XX.VIK01.00.HHZ", "--start",
                                 "2026-01-05T00:00:00Z", "--end", "2026-01-05T00:01:00Z"});
    EXPECT_EQ(empty.nCode, 1);
    EXPECT_NE(empty.err.find("It holds no day file of XX.VIK01.00.HHZ from "
                             "2026-01-05T00:00:00.000Z to 2026-01-05T00:01:00.000Z."),
              std::string::npos)
        << empty.err;
}

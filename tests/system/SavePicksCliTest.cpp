// SPDX-License-Identifier: GPL-3.0-or-later
// tremvik --save-picks: the command line's picks written by the program itself, without a
// window, as QuakeML or HYPO71 phase lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/EventFileBuilder.h"
#include "support/NativeFile.h"

using namespace std::string_literals;

namespace {

// A line of blanks with each text at its 1-based column, trailing blanks cut.
std::string Columns(const std::vector<std::pair<int, std::string>>& fields) {
    // Starts from 80 blanks and overwrites in place, so a text at column 20 begins at index 19.
    // The line keeps its length only while each text ends by column 80; a later field overwrites
    // an earlier one it overlaps.
    std::string line(80, ' ');
    for (const auto& [nColumn, text] : fields) line.replace(nColumn - 1, text.size(), text);
    // For a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

// The sample's picks in HYPO71: the station's card, then the instruction card that ends the
// event.
std::string SampleHypo71() {
    // The P time is split into 2306121422 (year, month, day, hour, minute) and 17.25 seconds; S
    // has only its seconds, 30.50. The coda is a length from P: 14:23:35.75 less 14:22:17.25 is
    // 78.5 s, written as 79. The station VIK01 is cut to four characters.
    return Columns({{1, "VIK0"},
                    {5, "IPU0"},
                    {10, "2306121422"},
                    {20, "17.25"},
                    {32, "30.50"},
                    {37, "ESD2"},
                    {71, "  79."}}) +
           "\n";
}

// What a test sees of a finished program: its exit code and everything it wrote to standard error.
struct ProgramRun {
    int nCode = -1;
    std::string err;
};

// Runs the real program as a separate process with a prepared environment. A test may change env
// before calling Run, and the change reaches only the processes started afterwards. Files and
// settings live in a temporary folder made for each test.
class SavePicksCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = QProcessEnvironment::systemEnvironment();
        // The runtime folder and the settings file both point into the test's folder, so the
        // user's own settings neither affect the result nor get changed.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("TREMVIK_SETTINGS"), dir.filePath(QStringLiteral("s.ini")));
        env.remove(QStringLiteral("DISPLAY"));  // the form needs no display
        // Drops a platform choice inherited from the test run, so the program has to manage
        // without that help too.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    ProgramRun Run(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TREMVIK_BINARY), args);
        // Waits up to 20 seconds. A timeout or a failed start is reported here, but the function
        // still returns, so the caller's own checks run as well.
        EXPECT_TRUE(p.waitForFinished(20000));
        return {p.exitCode(), p.readAllStandardError().toStdString()};
    }
    // The sample with P at 14:22:17.25, S at 14:22:30.50 and the coda at 14:23:35.75.
    QStringList Sample(const QString& out, const char* szP = "IPU0", const char* szS = "ESD2") {
        // Tests replace entries by index, so the order must stay: 4 is the recording, 8 the P
        // sample, 10 the S sample and 12 the coda sample. The recording starts at 14:22:05 with
        // 100 samples a second, so sample 1225 is 12.25 s in, at 14:22:17.25.
        return {QStringLiteral("--save-picks"),
                out,
                QStringLiteral("dat"),
                QStringLiteral("0"),
                QStringLiteral(TREMVIK_SAMPLE),
                QString(),
                QStringLiteral("0"),
                QStringLiteral("1"),
                QStringLiteral("1225"),
                QString::fromLatin1(szP),
                QStringLiteral("2550"),
                QString::fromLatin1(szS),
                QStringLiteral("9075")};
    }
    // A file that cannot be opened gives a marker text, which keeps it apart from an empty file
    // and shows up in failure messages.
    std::string Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "(none)";
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
};

TEST_F(SavePicksCli, Hypo71LineOfTheSample) {
    // The ending of the output name selects the format: .txt for HYPO71 lines, .xml for QuakeML.
    const QString out = dir.filePath(QStringLiteral("picks.txt"));
    const ProgramRun run = Run(Sample(out));
    EXPECT_EQ(run.nCode, 0) << run.err;
    EXPECT_EQ(Contents(out), SampleHypo71())
        << "the station's card, then the instruction card that ends the event";
}

TEST_F(SavePicksCli, CodesThatAreNoRemarksAreWrittenAsBlanks) {
    const QString out = dir.filePath(QStringLiteral("picks.txt"));
    // The P code holds a control character and letters that form no remark, and the S code is two
    // lower-case letters. Neither stops the save.
    const ProgramRun run = Run(Sample(out, "X\x01Z9", "ab"));
    EXPECT_EQ(run.nCode, 0) << run.err;
    // Only the phase letters remain, P in column 6 and S in column 38. The rest of each code is
    // blank, while the times and the coda length keep their columns.
    EXPECT_EQ(Contents(out), Columns({{1, "VIK0"},
                                      {6, "P"},
                                      {10, "2306121422"},
                                      {20, "17.25"},
                                      {32, "30.50"},
                                      {38, "S"},
                                      {71, "  79."}}) +
                                 "\n");
}

// Looks for single elements instead of comparing the whole file, so other parts of the XML may
// vary. The coda appears as a pick with the hint END, and the station keeps its full name VIK01,
// unlike on the HYPO71 card.
TEST_F(SavePicksCli, QuakeMlOfTheSample) {
    const QString out = dir.filePath(QStringLiteral("picks.xml"));
    const ProgramRun run = Run(Sample(out));
    EXPECT_EQ(run.nCode, 0) << run.err;
    const std::string xml = Contents(out);
    for (const std::string& part :
         {"<value>2023-06-12T14:22:17.250Z</value>"s, "<value>2023-06-12T14:22:30.500Z</value>"s,
          "<value>2023-06-12T14:23:35.750Z</value>"s, "<phaseHint>END</phaseHint>"s,
          "<waveformID networkCode=\"XX\" stationCode=\"VIK01\"/>"s})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
}

TEST_F(SavePicksCli, NumbersKeepTheirPointUnderALocaleWithADecimalComma) {
    // Qt takes the user's locale for the C library; a comma would make both files unreadable.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale here: scripts/install-deps test makes one";
    // The check above also switched this process to the comma locale if it succeeded. Switching
    // back keeps the test's own number formatting out of the result.
    std::setlocale(LC_NUMERIC, "C");
    // LC_ALL overrides the other locale variables, so the child process gets the decimal comma
    // whatever the test run inherited.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    const QString xml = dir.filePath(QStringLiteral("picks.xml"));
    const QString txt = dir.filePath(QStringLiteral("picks.txt"));
    ASSERT_EQ(Run(Sample(xml)).nCode, 0);
    ASSERT_EQ(Run(Sample(txt)).nCode, 0);
    // A fraction that would read 0,05 if the locale reached the writer.
    EXPECT_NE(Contents(xml).find("<uncertainty>0.05</uncertainty>"), std::string::npos)
        << Contents(xml);
    EXPECT_EQ(Contents(txt), SampleHypo71());
}

TEST_F(SavePicksCli, RefusalsSayWhyAndLeaveTheEarlierFile) {
    const QString out = dir.filePath(QStringLiteral("kept.xml"));
    {
        // The braces close the file before the program runs, so the text is on disk by then.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/picks.xml"));
    // A save that fails while working exits with 1, and the message names the path and the
    // system's reason.
    ProgramRun run = Run(Sample(missingFolder));
    EXPECT_EQ(run.nCode, 1);
    EXPECT_NE(run.err.find(missingFolder.toStdString()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;

    // Here the output path is good and the recording is missing, so the earlier file must survive
    // a failure on the input side.
    QStringList missingData = Sample(out);
    missingData[4] = dir.filePath(QStringLiteral("absent.r01"));
    run = Run(missingData);
    EXPECT_EQ(run.nCode, 1);
    EXPECT_NE(run.err.find("absent.r01"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(out), "earlier");

    // Mistakes in the command line itself exit with 2, apart from the 1 above: first an output
    // ending that is not supported, then a missing dat or evn word.
    run = Run({QStringLiteral("--save-picks"), dir.filePath(QStringLiteral("p.csv")),
               QStringLiteral("dat"), QStringLiteral(TREMVIK_SAMPLE)});
    EXPECT_EQ(run.nCode, 2);
    EXPECT_NE(run.err.find(".xml"), std::string::npos) << run.err;
    run = Run({QStringLiteral("--save-picks"), out, QStringLiteral(TREMVIK_SAMPLE)});
    EXPECT_EQ(run.nCode, 2);
    EXPECT_NE(run.err.find("dat or evn"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(out), "earlier");
}

// File kind 4 on the companion's command line: the ASCII file's name gives its station,
// date and time.
TEST_F(SavePicksCli, CompanionAsciiFileSavesItsOwnStationAndDate) {
    const QString data = dir.filePath(QStringLiteral("ST1_050314_103000.a01"));
    {
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One line per sample, with its index and two values. At 100 samples a second the 60000
        // lines last 600 s, so sample 1225 lies well inside.
        for (int i = 0; i < 60000; ++i) f.write((std::to_string(i) + " 5 -5\r\n").c_str());
    }
    const QString out = dir.filePath(QStringLiteral("ascii.xml"));
    // The arguments stop after the P code, so S and coda are simply absent instead of being given
    // as -1.
    const ProgramRun run =
        Run({QStringLiteral("--save-picks"), out, QStringLiteral("dat"), QStringLiteral("0"), data,
             QString(), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1225"),
             QStringLiteral("IPU0")});
    EXPECT_EQ(run.nCode, 0) << run.err;
    const std::string xml = Contents(out);
    // 050314 reads as day, month, year and 103000 as 10:30:00. Sample 1225 is 12.25 s later, at
    // 10:30:12.250.
    for (const std::string& part : {"<value>2014-03-05T10:30:12.250Z</value>"s,
                                    "<waveformID networkCode=\"XX\" stationCode=\"ST1\"/>"s})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
}

TEST_F(SavePicksCli, NoPickToWriteExitsOneAndLeavesAGoodFileAsItWas) {
    struct Row {
        const char* name;
        const char* file;
        const char *p, *s, *coda;
        const char* szReason;
    };
    // Three reasons have to be told apart: positions given but outside the recording, no position
    // given at all, and a coda without P or S, which HYPO71 lines cannot hold.
    const Row rows[] = {
        {.name = "every pick outside the recording",
         .file = "good.xml",
         .p = "99999999",
         .s = "-5",
         .coda = "2000000",
         .szReason = "none of the picks given lies within the recording"},
        {.name = "every pick outside, HYPO71",
         .file = "good.txt",
         .p = "99999999",
         .s = "-1",
         .coda = "-1",
         .szReason = "none of the picks given lies within the recording"},
        {.name = "no pick given",
         .file = "good.xml",
         .p = "-1",
         .s = "-1",
         .coda = "-1",
         .szReason = "the command line gives no pick"},
        {.name = "a coda alone as HYPO71",
         .file = "good.txt",
         .p = "-1",
         .s = "-1",
         .coda = "9075",
         .szReason = "need a P or an S"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString out = dir.filePath(QString::fromLatin1(row.file));
        // A good file from an earlier run.
        ASSERT_EQ(Run(Sample(out)).nCode, 0);
        // The good file is written again for every row, because rows share file names. The text
        // VIK0 occurs in both formats, also as part of VIK01, so one check shows that a real save
        // took place.
        const std::string good = Contents(out);
        ASSERT_NE(good.find("VIK0"), std::string::npos) << good;

        QStringList args = Sample(out);
        // Replaces the P, S and coda samples at their places in Sample's list; the codes stay as
        // they were.
        args[8] = QString::fromLatin1(row.p);
        args[10] = QString::fromLatin1(row.s);
        args[12] = QString::fromLatin1(row.coda);
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.nCode, 1) << run.err;
        EXPECT_NE(run.err.find("no picks saved to " + out.toStdString()), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(row.szReason), std::string::npos) << run.err;
        EXPECT_EQ(Contents(out), good) << "byte for byte";
    }
}

// Pick times through the program itself: start + n / rate, dated on the pick's own day. The
// expected texts come from the standard library's calendar.
struct CliPickCase {
    // Also becomes the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool bEventFile;
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;  // the file's start
    const char* szStoredYear;                          // two digits, as the file holds it
    // Samples per second. IsoOf divides by it, so it must not be 0.
    std::uint16_t nRate;
    // Length of the recording in samples; nP has to lie within it, or the program would refuse the
    // pick.
    std::uint32_t nInstants;
    long long nP;  // the companion's sample number
    // Used for event files only. IsoOf leaves it out on purpose of the expected time, since nP
    // already counts from the header's start.
    std::int32_t nOffset = 0;
};

// Works out the expected time apart from the program. For the NewYear case, 1025 * 1000 / 100 =
// 10250 ms after 23:59:50 on 31 December 2023 gives 2024-01-01T00:00:00.250Z. The division drops
// fractions of a millisecond.
std::string IsoOf(const CliPickCase& c, long long nSample) {
    namespace chr = std::chrono;
    const auto t = chr::sys_days{chr::year{c.nYear} / c.nMonth / c.nDay} + chr::hours{c.nHour} +
                   chr::minutes{c.nMinute} + chr::seconds{c.nSecond} +
                   chr::milliseconds{nSample * 1000 / c.nRate};
    // Rounding down to whole days gives the pick's own date, which may be later than the file's,
    // and leaves the time of day as the remainder.
    const auto day = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{day};
    const chr::hh_mm_ss hms{t - day};
    char sz[40];
    std::snprintf(sz, sizeof sz, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(hms.hours().count()),
                  static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()),
                  static_cast<long long>(hms.subseconds().count()));
    return sz;
}

class SavePicksTimes : public SavePicksCli, public ::testing::WithParamInterface<CliPickCase> {};

// Builds a recording with the case's start, saves the same P pick in both formats and compares
// each with the one time from IsoOf.
TEST_P(SavePicksTimes, QuakeMlAndHypo71DateEachPickOnItsDay) {
    const CliPickCase& c = GetParam();
    tremvik::TempFolder folder;
    std::string path;
    char szText[16];
    if (c.bEventFile) {
        tremvik::EventFileBuilder file;
        // The event header takes the two-digit year as a number, and 99 still fits the signed
        // byte.
        file.nYear = static_cast<std::int8_t>(std::atoi(c.szStoredYear));
        file.nMonth = static_cast<std::uint8_t>(c.nMonth);
        file.nDay = static_cast<std::uint8_t>(c.nDay);
        file.nHour = static_cast<std::uint8_t>(c.nHour);
        file.nMinute = static_cast<std::uint8_t>(c.nMinute);
        file.nSecond = static_cast<std::uint8_t>(c.nSecond);
        file.nRate = c.nRate;
        file.nOffset = c.nOffset;
        file.AddBlock("EVT", tremvik::EventSamples(c.nInstants, 3));
        path = folder.Write("e.evn", file.Bytes());
    } else {
        tremvik::NativeFileFields fields;
        // The native header takes its date as day, month, year, so 17 March 2024 becomes 170324.
        std::snprintf(szText, sizeof szText, "%02d%02d%s", c.nDay, c.nMonth, c.szStoredYear);
        fields.date = szText;
        std::snprintf(szText, sizeof szText, "%02d%02d%02d", c.nHour, c.nMinute, c.nSecond);
        fields.time = szText;
        fields.nSamplingRate = c.nRate;
        fields.nInstants = c.nInstants;
        path = folder.Write("d.r01", MakeNativeFile(fields));
    }
    const QString xml = dir.filePath(QStringLiteral("p.xml"));
    const QString txt = dir.filePath(QStringLiteral("p.txt"));
    // Both outputs come from the same recording and arguments; only the ending of the output name
    // differs.
    for (const QString& out : {xml, txt}) {
        const ProgramRun run = Run(
            {QStringLiteral("--save-picks"), out, QString::fromLatin1(c.bEventFile ? "evn" : "dat"),
             QStringLiteral("0"), QString::fromStdString(path), QString(), QStringLiteral("0"),
             QStringLiteral("1"), QString::number(c.nP), QStringLiteral("IPU0")});
        EXPECT_EQ(run.nCode, 0) << run.err;
    }
    // The companion numbers samples from the file header's start, the offset included.
    const std::string iso = IsoOf(c, c.nP);
    EXPECT_NE(Contents(xml).find("<value>" + iso + "</value>"), std::string::npos) << iso << "\n"
                                                                                   << Contents(xml);
    // yymmddhhmm and the seconds (F5.2; every pick here is on a whole hundredth).
    std::string seconds = iso.substr(17, 2) + "." + iso.substr(20, 2);
    // The seconds field is padded with a blank instead of a zero, so 00.25 is expected as " 0.25".
    if (seconds[0] == '0')
        seconds[0] = ' ';
    // Picks the digits out of the ISO text by position: 2024-01-01T00:00:00.250Z gives 2401010000
    // followed by the seconds.
    const std::string hypo = iso.substr(2, 2) + iso.substr(5, 2) + iso.substr(8, 2) +
                             iso.substr(11, 2) + iso.substr(14, 2) + seconds;
    // Index 9 is column 10; the 15 characters are ten of date and time and five of seconds.
    EXPECT_EQ(Contents(txt).substr(9, 15), hypo) << Contents(txt);
}

// The day files put picks just before and after noon and late in the day; 43140 s is 11:59:00.
// Other cases cross midnight or a year's end: 46803 s after 23:59:57 is 13:00:00 the next day. In
// the event case, sample 2500 is 25 s after 23:59:50, so 00:00:15 on 1 January; adding the offset
// of 2000 again would give 00:00:35.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavePicksTimes,
    ::testing::Values(
        CliPickCase{"DayFileOneSecondIn", false, 2024, 3, 17, 0, 0, 0, "24", 1, 86400, 1},
        CliPickCase{"DayFile11h59", false, 2024, 3, 17, 0, 0, 0, "24", 1, 86400, 43140},
        CliPickCase{"DayFile12h01", false, 2024, 3, 17, 0, 0, 0, "24", 1, 86400, 43260},
        CliPickCase{"DayFile23h59", false, 2024, 3, 17, 0, 0, 0, "24", 1, 86400, 86340},
        CliPickCase{"StartTheDayBefore", false, 2024, 3, 16, 23, 59, 57, "24", 1, 86400, 46803},
        CliPickCase{"NewYear", false, 2023, 12, 31, 23, 59, 50, "23", 100, 3000, 1025},
        CliPickCase{"TwoDigitYear99", false, 1999, 12, 31, 23, 59, 50, "99", 100, 3000, 1025},
        CliPickCase{"EventOffsetPastMidnight", true, 2023, 12, 31, 23, 59, 50, "23", 100, 3000,
                    2500, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

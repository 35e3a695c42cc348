// tremvik --save-picks: the command line's picks written by the program itself, without a
// window, as QuakeML or HYPO71 phase lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// A line of blanks with each text at its 1-based column, trailing blanks cut.
std::string Columns(const std::vector<std::pair<int, std::string>>& fields) {
    std::string line(80, ' ');
    for (const auto& [nColumn, text] : fields) line.replace(nColumn - 1, text.size(), text);
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

struct ProgramRun {
    int nCode = -1;
    std::string err;
};

class SavePicksCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("TREMVIK_SETTINGS"), dir.filePath(QStringLiteral("s.ini")));
        env.remove(QStringLiteral("DISPLAY"));  // the form needs no display
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    ProgramRun Run(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TREMVIK_BINARY), args);
        EXPECT_TRUE(p.waitForFinished(20000));
        return {p.exitCode(), p.readAllStandardError().toStdString()};
    }
    // The sample with P at 14:22:17.25, S at 14:22:30.50 and the coda at 14:23:35.75.
    QStringList Sample(const QString& out, const char* szP = "IPU0", const char* szS = "ESD2") {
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
    std::string Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "(none)";
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
};

TEST_F(SavePicksCli, Hypo71LineOfTheSample) {
    const QString out = dir.filePath(QStringLiteral("picks.txt"));
    const ProgramRun run = Run(Sample(out));
    EXPECT_EQ(run.nCode, 0) << run.err;
    EXPECT_EQ(Contents(out), Columns({{1, "VIK0"},
                                      {5, "IPU0"},
                                      {10, "2306121422"},
                                      {20, "17.25"},
                                      {32, "30.50"},
                                      {37, "ESD2"},
                                      {71, "  79."}}));
}

TEST_F(SavePicksCli, CodesThatAreNoRemarksAreWrittenAsBlanks) {
    const QString out = dir.filePath(QStringLiteral("picks.txt"));
    const ProgramRun run = Run(Sample(out, "X\x01Z9", "ab"));
    EXPECT_EQ(run.nCode, 0) << run.err;
    EXPECT_EQ(Contents(out), Columns({{1, "VIK0"},
                                      {6, "P"},
                                      {10, "2306121422"},
                                      {20, "17.25"},
                                      {32, "30.50"},
                                      {38, "S"},
                                      {71, "  79."}}));
}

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

TEST_F(SavePicksCli, RefusalsSayWhyAndLeaveTheEarlierFile) {
    const QString out = dir.filePath(QStringLiteral("kept.xml"));
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/picks.xml"));
    ProgramRun run = Run(Sample(missingFolder));
    EXPECT_EQ(run.nCode, 1);
    EXPECT_NE(run.err.find(missingFolder.toStdString()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;

    QStringList missingData = Sample(out);
    missingData[4] = dir.filePath(QStringLiteral("absent.r01"));
    run = Run(missingData);
    EXPECT_EQ(run.nCode, 1);
    EXPECT_NE(run.err.find("absent.r01"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(out), "earlier");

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
        for (int i = 0; i < 60000; ++i) f.write((std::to_string(i) + " 5 -5\r\n").c_str());
    }
    const QString out = dir.filePath(QStringLiteral("ascii.xml"));
    const ProgramRun run =
        Run({QStringLiteral("--save-picks"), out, QStringLiteral("dat"), QStringLiteral("0"), data,
             QString(), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1225"),
             QStringLiteral("IPU0")});
    EXPECT_EQ(run.nCode, 0) << run.err;
    const std::string xml = Contents(out);
    for (const std::string& part : {"<value>2014-03-05T10:30:12.250Z</value>"s,
                                    "<waveformID networkCode=\"XX\" stationCode=\"ST1\"/>"s})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
}

TEST_F(SavePicksCli, NoPickToWriteExitsOneAndLeavesAGoodFileAsItWas) {
    struct Row {
        const char* name;
        const char* szFile;
        const char *p, *s, *coda;
        const char* szReason;
    };
    const Row rows[] = {
        {.name = "every pick outside the recording",
         .szFile = "good.xml",
         .p = "99999999",
         .s = "-5",
         .coda = "2000000",
         .szReason = "none of the picks given lies within the recording"},
        {.name = "every pick outside, HYPO71",
         .szFile = "good.txt",
         .p = "99999999",
         .s = "-1",
         .coda = "-1",
         .szReason = "none of the picks given lies within the recording"},
        {.name = "no pick given",
         .szFile = "good.xml",
         .p = "-1",
         .s = "-1",
         .coda = "-1",
         .szReason = "the command line gives no pick"},
        {.name = "a coda alone as HYPO71",
         .szFile = "good.txt",
         .p = "-1",
         .s = "-1",
         .coda = "9075",
         .szReason = "need a P or an S"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString out = dir.filePath(QString::fromLatin1(row.szFile));
        // A good file from an earlier run.
        ASSERT_EQ(Run(Sample(out)).nCode, 0);
        const std::string good = Contents(out);
        ASSERT_NE(good.find("VIK0"), std::string::npos) << good;

        QStringList args = Sample(out);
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

}  // namespace

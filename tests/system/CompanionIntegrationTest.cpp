// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer started by the companion stand-in, as the companion program would start it:
// an event file and picks on the command line, a pick placed, the record received, and
// "ProjectClose" ending the viewer. And a viewer whose socket path cannot be used.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>

namespace {

using Record = std::array<std::uint8_t, 88>;

void PutLe32(Record& r, std::size_t i, std::int32_t v) {
    for (int k = 0; k < 4; ++k)
        r[i + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
}

// The bytes of record `nIndex` as the stand-in prints them ("  00: 64 00 ...").
QByteArray PrintedRecord(const QString& output, int nIndex) {
    const QStringList lines = output.split(QLatin1Char('\n'));
    const QString head = QStringLiteral("record %1: dwData=10 cbData=88").arg(nIndex);
    const qsizetype nAt = lines.indexOf(head);
    if (nAt < 0)
        return {};
    QByteArray bytes;
    for (qsizetype i = nAt + 1; i < lines.size() && i <= nAt + 6; ++i)
        bytes += QByteArray::fromHex(lines[i].section(QLatin1Char(':'), 1).toLatin1());
    return bytes;
}

TEST(CompanionIntegration, PickRecordArrivesAndProjectCloseEndsTheViewer) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess standIn;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TREMVIK_MESSAGES"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("TREMVIK_SETTINGS"), runtime.filePath(QStringLiteral("s.ini")));
    standIn.setProcessEnvironment(env);
    standIn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Block 1 ("KRV") of the stand-in's event file: 100 per second, 60 s, starting 10:59:30
    // on 17/03/14 with sample offset 12000. On a 1280-pixel screen the 6000 samples are
    // shown 8 per column, so column 500 is sample 4000: 11:02:10.000 after the start shift.
    standIn.start(
        QStringLiteral(TREMVIK_STANDIN),
        {QStringLiteral("--tremvik"), QStringLiteral(TREMVIK_BINARY), QStringLiteral("--event"),
         runtime.filePath(QStringLiteral("e.evn")), QStringLiteral("--block"), QStringLiteral("1"),
         QStringLiteral("--picks"), QStringLiteral("12500,IPU0,13000,ESD2,-1"),
         QStringLiteral("--test-hooks"), QStringLiteral("--send"),
         QStringLiteral("TestPlacePick Coda 500 400"), QStringLiteral("--close-after"),
         QStringLiteral("1"), QStringLiteral("--timeout"), QStringLiteral("60000")});
    ASSERT_TRUE(standIn.waitForFinished(90000));
    const QString output = QString::fromLocal8Bit(standIn.readAllStandardOutput());
    SCOPED_TRACE(output.toStdString());

    Record expected{};
    PutLe32(expected, 0, 100);
    expected[4] = 'K';
    expected[5] = 'R';
    expected[6] = 'V';
    PutLe32(expected, 24, 14);
    expected[28] = 3;
    PutLe32(expected, 32, 17);
    // P and S from the command line, in the companion's numbering, with their codes.
    PutLe32(expected, 36, 12500);
    expected[40] = 11;
    expected[41] = 1;
    expected[42] = 35;
    PutLe32(expected, 44, 0);
    for (int i = 0; i < 4; ++i) expected[48 + i] = static_cast<std::uint8_t>("IPU0"[i]);
    PutLe32(expected, 56, 13000);
    expected[60] = 11;
    expected[61] = 1;
    expected[62] = 40;
    PutLe32(expected, 64, 0);
    for (int i = 0; i < 4; ++i) expected[68 + i] = static_cast<std::uint8_t>("ESD2"[i]);
    // The coda placed through the viewer's mouse handling.
    PutLe32(expected, 76, 16000);
    expected[80] = 11;
    expected[81] = 2;
    expected[82] = 10;
    PutLe32(expected, 84, 0);

    const QByteArray received = PrintedRecord(output, 1);
    // As hex text, so that a difference shows where it lies.
    EXPECT_EQ(
        received.toHex(' ').toStdString(),
        QByteArray(reinterpret_cast<const char*>(expected.data()), 88).toHex(' ').toStdString());
    EXPECT_TRUE(output.contains(QStringLiteral("sent \"ProjectClose\"")));
    EXPECT_TRUE(output.contains(QStringLiteral("viewer exited with code 0")));
    EXPECT_EQ(standIn.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(standIn.exitCode(), 0);
    EXPECT_FALSE(output.contains(QStringLiteral("record 2:"))) << "one change, one record";
}

// A runtime folder so deep that the socket path passes the 107 bytes a socket address holds:
// the viewer says so once on standard error and runs on without its server.
TEST(CompanionIntegration, ASocketPathTooLongIsNamedOnceAndTheViewerRunsOn) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString runtime =
        base.filePath(QString(std::max<qsizetype>(1, 100 - base.path().size()), QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkpath(runtime));
    for (const QString& folder : {base.path(), runtime})
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TREMVIK_SETTINGS"), base.filePath(QStringLiteral("s.ini")));
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(TREMVIK_BINARY),
                 {QStringLiteral("--screen"), QStringLiteral("1280x1024")});
    ASSERT_TRUE(viewer.waitForStarted(10000));
    QByteArray err;
    QElapsedTimer timer;
    timer.start();
    while (!err.contains("Companion link:") && timer.elapsed() < 20000 &&
           viewer.state() == QProcess::Running) {
        viewer.waitForReadyRead(100);
        err += viewer.readAllStandardError();
    }
    viewer.waitForFinished(1000);  // it does not end by itself
    err += viewer.readAllStandardError();
    EXPECT_EQ(viewer.state(), QProcess::Running) << "the viewer runs on";
    viewer.kill();
    viewer.waitForFinished(10000);
    EXPECT_EQ(err.count("Companion link:"), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("the path is longer than 107 bytes")) << err.toStdString();
    EXPECT_TRUE(err.contains(QFile::encodeName(runtime))) << err.toStdString();
}

}  // namespace

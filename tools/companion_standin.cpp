// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the companion analysis program: it writes an event file (or takes a data
// file), starts the viewer with the companion's command line, prints every pick record the
// viewer hands off, and can send the viewer "ProjectClose". See --help.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// 36 bytes of common fields, two picks of 20 bytes and a coda of 12: 36 + 40 + 12 = 88.
constexpr std::uint32_t kRecordBytes = 88;
// The limit for a frame's payload, without its 8-byte header.
constexpr std::uint32_t kMaxFrameBytes = 1 << 16;

// Flushed after each line, so a script reading through a pipe sees a record as soon as it arrives.
void Out(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Err(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

// The event file: the 64-byte header, then one block per station, each an 80-byte header
// with the station name and N bytes of 3-byte offset-binary samples, channel 1 first.
QByteArray EventFileBytes(const QStringList& stations, int nRate, int nSeconds,
                          std::int32_t nSampleOffset) {
    const int nSamples = nRate * nSeconds;
    // The size of one station's samples in bytes: 3 channels of 3 bytes make 9 per sample. 100 per
    // second for 60 seconds gives 6000 samples and 54000 bytes, and three stations make a file of
    // 64 + 3 * (80 + 54000) = 162304 bytes.
    const std::uint32_t nN = static_cast<std::uint32_t>(nSamples) * 9;
    QByteArray b(64, '\0');
    b[13] = 10;  // 10:59:30 on 17/03/14
    b[14] = 59;
    b[15] = 30;
    b[16] = 17;
    b[17] = 3;
    b[18] = 14;
    b[21] = static_cast<char>(nRate & 0xFF);
    // The rate takes two bytes, low one first: 100 is stored as 100, 0.
    b[22] = static_cast<char>(nRate >> 8);
    b[23] = 3;
    // Two 32-bit values, lowest byte first: the offset at 24 and the block size at 32. 12000 is
    // 0x2EE0, stored as E0 2E 00 00. The cast to unsigned keeps the bit pattern of a negative
    // offset.
    for (int i = 0; i < 4; ++i) {
        b[24 + i] = static_cast<char>(static_cast<std::uint32_t>(nSampleOffset) >> (8 * i));
        b[32 + i] = static_cast<char>(nN >> (8 * i));
    }
    for (int k = 0; k < stations.size(); ++k) {
        // The name is cut to 10 characters so the padding length below stays positive, and the
        // space marks its end: "KRV" takes 4 bytes and is followed by 76 of filler.
        QByteArray header = stations[k].toLatin1().left(10) + ' ';
        header.append(QByteArray(80 - header.size(), 'x'));
        b.append(header);
        // Noise, then a P arrival at 5 s and a stronger S arrival at 10 s, decaying: with the
        // default offset 12000 at 100 per second, companion samples 12500 and 13000.
        for (int i = 0; i < nSamples; ++i) {
            const double t = static_cast<double>(i) / nRate;
            for (int ch = 0; ch < 3; ++ch) {
                // Channel and station both shift the phase, so no two traces are alike and a
                // mix-up of channels or blocks can be seen.
                double v = 40.0 * std::sin(0.7 * i + ch + k);
                if (t >= 5.0)
                    v += 3000.0 * std::exp(-(t - 5.0) / 8.0) * std::sin(2 * M_PI * 6.0 * t + ch);
                if (t >= 10.0)
                    v += 9000.0 * std::exp(-(t - 10.0) / 12.0) * std::sin(2 * M_PI * 2.5 * t + ch);
                // Offset binary puts zero at 2^23 = 8388608, stored as 00 00 80. The three terms
                // add up to 12040 at most, far inside the 24 bits.
                const auto u = static_cast<std::uint32_t>(8388608 + static_cast<int>(v));
                b.append(static_cast<char>(u & 0xFF));
                b.append(static_cast<char>((u >> 8) & 0xFF));
                b.append(static_cast<char>((u >> 16) & 0xFF));
            }
        }
    }
    return b;
}

// Reads four bytes, lowest first; the caller makes sure that i + 3 is inside b. Going through
// uint8_t keeps a byte above 0x7F from being sign-extended over the higher ones.
std::int32_t Le32(const QByteArray& b, int i) {
    std::uint32_t n = 0;
    for (int k = 0; k < 4; ++k)
        n |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[i + k])) << (8 * k);
    return static_cast<std::int32_t>(n);
}

// Dumps whatever arrived in rows of 16 bytes, then decodes it if it has the size of a pick record.
void PrintRecord(int nIndex, std::uint32_t dwData, const QByteArray& bytes) {
    Out(QStringLiteral("record %1: dwData=%2 cbData=%3").arg(nIndex).arg(dwData).arg(bytes.size()));
    for (int i = 0; i < bytes.size(); i += 16)
        Out(QStringLiteral("  %1: %2")
                .arg(i, 2, 10, QLatin1Char('0'))
                .arg(QString::fromLatin1(bytes.mid(i, 16).toHex(' '))));
    // The offsets below are fixed, so a payload of another size is shown as hex only.
    if (bytes.size() != static_cast<int>(kRecordBytes))
        return;
    // The station is read as a C string and ends at its first zero byte, or after 20 bytes. The
    // date's parts are printed from offsets 32, 28 and 24, and the middle one is a single byte.
    Out(QStringLiteral("  type %1, station \"%2\", date %3/%4/%5")
            .arg(Le32(bytes, 0))
            .arg(QString::fromLatin1(bytes.mid(4, 20).constData()))
            .arg(Le32(bytes, 32))
            .arg(static_cast<std::uint8_t>(bytes[28]))
            .arg(Le32(bytes, 24)));
    const char* aszName[] = {"P", "S", "Coda"};
    for (int k = 0; k < 3; ++k) {
        // The entries start at 36, 56 and 76.
        const int o = 36 + 20 * k;
        // Formats one byte of the current entry as two digits; o is captured by reference, so the
        // lambda follows the loop.
        const auto two = [&](int i) {
            return QStringLiteral("%1").arg(static_cast<std::uint8_t>(bytes[o + i]), 2, 10,
                                            QLatin1Char('0'));
        };
        QString line = QStringLiteral("  %1: sample %2 at %3:%4:%5.%6")
                           .arg(QLatin1String(aszName[k]), -4)
                           .arg(Le32(bytes, o))
                           .arg(two(4), two(5), two(6))
                           .arg(Le32(bytes, o + 8), 3, 10, QLatin1Char('0'));
        // The coda entry ends after its milliseconds, at 76 + 12 = 88, so reading a code there
        // would run past the record.
        if (k < 2)
            line += QStringLiteral(" code \"%1\"").arg(QString::fromLatin1(bytes.mid(o + 12, 4)));
        Out(line);
    }
}

// Both directions of the link to the viewer: a local server takes in the pick records, and text
// lines go out to the server the viewer itself opens. Everything runs on the event loop of one
// thread, so the counters need no lock.
class StandIn : public QObject {
public:
    QProcess viewer;
    QLocalServer records;
    // Must be set before ListenForRecords(); both socket paths are built from it.
    QString runtimeFolder;
    QStringList pendingLines;
    // With -1 no record triggers a close, since the count is at least 1 when compared.
    int nCloseAfter = -1;
    int nRecords = 0;

    // Opens the socket the viewer delivers records to. False means an error has been printed and
    // the program should not go on.
    bool ListenForRecords() {
        const QString path = QDir(runtimeFolder).filePath(QStringLiteral("QuorsaDlgClass"));
        // Applies to sockets created later, so it has to come before listen().
        records.setSocketOptions(QLocalServer::UserAccessOption);
        if (!records.listen(path)) {
            // Only a socket nobody answers on may be replaced.
            QLocalSocket probe;
            probe.connectToServer(path);
            if (probe.waitForConnected(200)) {
                Err(QStringLiteral("Another companion is listening at %1.").arg(path));
                return false;
            }
            // A socket file left by a program that has ended still blocks listen(), so it is
            // deleted before the second try.
            QLocalServer::removeServer(path);
            if (!records.listen(path)) {
                Err(QStringLiteral("Cannot listen at %1: %2").arg(path, records.errorString()));
                return false;
            }
        }
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        connect(&records, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* pSocket = records.nextPendingConnection()) Accept(pSocket);
        });
        return true;
    }

    // Reads frames from one connection: two 32-bit numbers, lowest byte first, dwData and the
    // payload size cbData, then the payload. A pick record thus takes 8 + 88 = 96 bytes on the
    // wire.
    void Accept(QLocalSocket* pSocket) {
        // On the heap because the handlers below share it after Accept() has returned; the
        // disconnect handler deletes it.
        auto* pBuffer = new QByteArray;
        auto take = [this, pSocket, pBuffer] {
            pBuffer->append(pSocket->readAll());
            // A read can bring half a frame or several at once. Complete ones are printed and
            // removed, and a partial one stays for the next call.
            while (pBuffer->size() >= 8) {
                const auto dwData = static_cast<std::uint32_t>(Le32(*pBuffer, 0));
                const auto cbData = static_cast<std::uint32_t>(Le32(*pBuffer, 4));
                // Checked before the addition below: with a size near 2^32, 8 + cbData would wrap
                // to a small number and look complete.
                if (cbData > kMaxFrameBytes) {
                    Err(QStringLiteral("Frame of %1 bytes refused.").arg(cbData));
                    pSocket->abort();
                    pBuffer->clear();
                    return;
                }
                if (static_cast<std::uint32_t>(pBuffer->size()) < 8 + cbData)
                    return;
                PrintRecord(++nRecords, dwData, pBuffer->mid(8, static_cast<int>(cbData)));
                pBuffer->remove(0, static_cast<int>(8 + cbData));
                // The count only grows, so equality holds once and the close is sent a single
                // time.
                if (nRecords == nCloseAfter)
                    SendLine(QStringLiteral("ProjectClose"));
            }
        };
        connect(pSocket, &QLocalSocket::readyRead, this, take);
        connect(pSocket, &QLocalSocket::disconnected, this, [pSocket, pBuffer, take] {
            // Takes whatever came in together with the end of the connection, before the buffer
            // goes.
            take();
            delete pBuffer;
            // Deferred, since this runs inside a signal of the socket itself.
            pSocket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would raise no signal of their own.
        take();
    }

    // The name carries the viewer's process id, so the path is of use only once the viewer has
    // been started.
    QString ViewerServerPath() const {
        return QDir(runtimeFolder)
            .filePath(QStringLiteral("MyTremvikClass-%1").arg(viewer.processId()));
    }

    // One line to the viewer's own server, on a fresh connection.
    void SendLine(const QString& line) {
        // Blocks the event loop while it connects, writes and disconnects, each step waiting up to
        // a second. No answer is read, so "sent" does not mean that the viewer obeyed.
        QLocalSocket socket;
        socket.connectToServer(ViewerServerPath());
        if (!socket.waitForConnected(1000)) {
            Err(QStringLiteral("The viewer does not listen at %1.").arg(ViewerServerPath()));
            return;
        }
        socket.write(line.toLatin1() + '\n');
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        // The disconnect may already be complete, and then there is nothing left to wait for.
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(1000);
        Out(QStringLiteral("sent \"%1\"").arg(line));
    }

    // Sends the lines given with --send once the viewer's server exists.
    void SendPendingWhenReady() {
        if (pendingLines.isEmpty())
            return;
        auto* pTimer = new QTimer(this);
        connect(pTimer, &QTimer::timeout, this, [this, pTimer] {
            if (viewer.state() != QProcess::Running) {
                pTimer->deleteLater();
                return;
            }
            // The socket file appearing in the folder is the sign that the viewer has opened its
            // server; until then the timer tries again every 20 ms.
            if (!QFileInfo::exists(ViewerServerPath()))
                return;
            // Stopped before sending, so the lines go out once, in the order given.
            pTimer->stop();
            pTimer->deleteLater();
            for (const QString& line : pendingLines) SendLine(line);
            pendingLines.clear();
        });
        pTimer->start(20);
    }
};

}  // namespace

// Exits with the viewer's own code, or with 2 if the setup or the start failed, 3 if the viewer
// crashed and 124 on a timeout. The record socket is opened before the viewer starts, so an early
// pick finds a listener.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("companion_standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Starts the viewer as the companion program does and prints every 88-byte pick record "
        "it hands off.\nWhile it runs, type \"close\" to send ProjectClose or \"send LINE\" to "
        "send any line to the viewer.\nThe test message \"TestPlacePick P|S|Coda X Y\" arms "
        "the pick and clicks at client position (X, Y); the viewer obeys it only with "
        "--test-hooks."));
    parser.addHelpOption();
    const QCommandLineOption tremvikOpt(QStringLiteral("tremvik"),
                                        QStringLiteral("The viewer program (default: tremvik "
                                                       "beside this program, else on PATH)."),
                                        QStringLiteral("path"));
    const QCommandLineOption dataOpt(
        QStringLiteral("data"), QStringLiteral("Start the viewer on this data file (\"dat\")."),
        QStringLiteral("file"));
    const QCommandLineOption eventOpt(
        QStringLiteral("event"),
        QStringLiteral("Write a three-station event file here and start the viewer on it "
                       "(\"evn\"); the default without --data."),
        QStringLiteral("file"));
    const QCommandLineOption blockOpt(QStringLiteral("block"),
                                      QStringLiteral("Station block of the event file (0)."),
                                      QStringLiteral("k"), QStringLiteral("0"));
    const QCommandLineOption offsetOpt(QStringLiteral("offset"),
                                       QStringLiteral("Sample offset of the event file (12000)."),
                                       QStringLiteral("n"), QStringLiteral("12000"));
    const QCommandLineOption picksOpt(
        QStringLiteral("picks"),
        QStringLiteral("Positions 7 to 11: P sample, P code, S sample, S code, coda sample, "
                       "separated by commas (default -1,,-1,,-1)."),
        QStringLiteral("list"), QStringLiteral("-1,,-1,,-1"));
    const QCommandLineOption screenOpt(QStringLiteral("screen"),
                                       QStringLiteral("Screen size for the viewer (1280x1024)."),
                                       QStringLiteral("WxH"), QStringLiteral("1280x1024"));
    const QCommandLineOption sendOpt(QStringLiteral("send"),
                                     QStringLiteral("A line to send the viewer once it listens."),
                                     QStringLiteral("line"));
    const QCommandLineOption hooksOpt(QStringLiteral("test-hooks"),
                                      QStringLiteral("Let the viewer obey test messages."));
    const QCommandLineOption closeOpt(
        QStringLiteral("close-after"),
        QStringLiteral("Send ProjectClose once this many records have arrived."),
        QStringLiteral("n"));
    const QCommandLineOption timeoutOpt(
        QStringLiteral("timeout"),
        QStringLiteral("Stop the viewer after this many milliseconds (exit code 124)."),
        QStringLiteral("ms"));
    for (const QCommandLineOption* p :
         {&tremvikOpt, &dataOpt, &eventOpt, &blockOpt, &offsetOpt, &picksOpt, &screenOpt, &sendOpt,
          &hooksOpt, &closeOpt, &timeoutOpt})
        parser.addOption(*p);
    // Ends the program itself for --help or an unknown option.
    parser.process(app);

    StandIn standIn;
    standIn.runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (standIn.runtimeFolder.isEmpty()) {
        Err(QStringLiteral("No private runtime folder (XDG_RUNTIME_DIR)."));
        return 2;
    }
    if (!standIn.ListenForRecords())
        return 2;

    QString type = QStringLiteral("dat");
    // A data file wins over --event; without one, an event file is written and used.
    QString file = parser.value(dataOpt);
    if (file.isEmpty()) {
        type = QStringLiteral("evn");
        file = parser.value(eventOpt);
        if (file.isEmpty())
            file = QDir(standIn.runtimeFolder).filePath(QStringLiteral("standin-event.evn"));
        // Local to this block, so the file is flushed and closed before the viewer opens it.
        QFile out(file);
        const QByteArray bytes =
            EventFileBytes({QStringLiteral("ALPHA"), QStringLiteral("KRV"), QStringLiteral("ZETA")},
                           100, 60, parser.value(offsetOpt).toInt());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            Err(QStringLiteral("Cannot write %1.").arg(file));
            return 2;
        }
        Out(QStringLiteral("wrote event file %1 (%2 bytes)").arg(file).arg(bytes.size()));
    }
    // Splitting keeps empty parts, so the default gives five. A shorter list is filled up with -1
    // for samples and empty text for codes: "500,P" becomes 500, P, -1, empty, -1.
    QStringList picks = parser.value(picksOpt).split(QLatin1Char(','));
    while (picks.size() < 5) picks.append(picks.size() % 2 == 0 ? QStringLiteral("-1") : QString());

    QString program = parser.value(tremvikOpt);
    if (program.isEmpty()) {
        const QString beside =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/tremvik"));
        // The bare name leaves the search along PATH to QProcess.
        program = QFileInfo::exists(beside) ? beside : QStringLiteral("tremvik");
    }
    // The viewer reads these by position, so the empty text must stay. After the screen option,
    // type, block and file are 1 to 3, the fixed values 4 to 6 and the picks 7 to 11; extra picks
    // are dropped, and further arguments of this program follow.
    const QStringList args = QStringList{QStringLiteral("--screen"),
                                         parser.value(screenOpt),
                                         type,
                                         parser.value(blockOpt),
                                         file,
                                         QString(),
                                         QStringLiteral("0"),
                                         QStringLiteral("1")} +
                             picks.mid(0, 5) + parser.positionalArguments();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (parser.isSet(hooksOpt))
        env.insert(QStringLiteral("TREMVIK_TEST_HOOKS"), QStringLiteral("1"));
    standIn.viewer.setProcessEnvironment(env);
    // The viewer's error output goes straight to ours; its standard output arrives through the
    // handler below.
    standIn.viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    standIn.pendingLines = parser.values(sendOpt);
    if (parser.isSet(closeOpt))
        standIn.nCloseAfter = parser.value(closeOpt).toInt();

    int nExit = 0;
    QObject::connect(&standIn.viewer, &QProcess::readyReadStandardOutput, &standIn, [&standIn] {
        // Sent to stderr so that stdout carries only this program's own lines.
        std::fputs(standIn.viewer.readAllStandardOutput().constData(), stderr);
    });
    QObject::connect(&standIn.viewer, &QProcess::finished, &app,
                     [&nExit](int nCode, QProcess::ExitStatus status) {
                         if (status == QProcess::CrashExit) {
                             Out(QStringLiteral("viewer crashed"));
                             nExit = 3;
                         } else {
                             Out(QStringLiteral("viewer exited with code %1").arg(nCode));
                             nExit = nCode;
                         }
                         QCoreApplication::quit();
                     });
    QObject::connect(
        &standIn.viewer, &QProcess::errorOccurred, &app,
        [&standIn, &nExit](QProcess::ProcessError error) {
            // The other errors are left to the finished handler; a viewer that never started gives
            // no finished signal.
            if (error != QProcess::FailedToStart)
                return;
            Err(QStringLiteral("Cannot start the viewer: %1").arg(standIn.viewer.errorString()));
            nExit = 2;
            QCoreApplication::quit();
        });
    if (parser.isSet(timeoutOpt))
        QTimer::singleShot(parser.value(timeoutOpt).toInt(), &app, [&standIn, &nExit] {
            Out(QStringLiteral("timeout: stopping the viewer"));
            standIn.viewer.kill();
            standIn.viewer.waitForFinished(1000);
            // Set after the wait, in which the finished handler can run: it sees the kill as a
            // crash and sets 3, which 124 must replace.
            nExit = 124;
            QCoreApplication::exit();
        });

    // Commands typed while it runs.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &standIn, [&standIn, &input] {
        char szLine[512];
        if (!std::fgets(szLine, sizeof szLine, stdin)) {
            // At its end, stdin stays readable and would fire the notifier without pause. The
            // program itself runs on until the viewer ends.
            input.setEnabled(false);
            return;
        }
        const QString line = QString::fromLocal8Bit(szLine).trimmed();
        if (line == QLatin1String("close"))
            standIn.SendLine(QStringLiteral("ProjectClose"));
        else if (line.startsWith(QLatin1String("send ")))
            standIn.SendLine(line.mid(5));
    });

    Out(QStringLiteral("starting %1 %2").arg(program, args.join(QLatin1Char(' '))));
    // Started once all handlers are connected, so neither a failed start nor an early exit goes
    // unnoticed.
    standIn.viewer.start(program, args);
    standIn.SendPendingWhenReady();
    app.exec();
    // The handlers quit the loop with code 0, so the result travels in nExit.
    return nExit;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The companion link when the companion misbehaves: absent, hung (accepts nothing), reading
// nothing, or closing at once; and two viewers handing off at the same time. The viewer must
// come back from every hand-off (well within a second; the link's own limit is 200 ms), never
// crash, and every record that can be delivered must arrive whole.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "support/PrivateRuntimeFolder.h"
#include "ui/picking/QtCompanionLink.h"

using namespace tremvik;

namespace {

// Upper bound for one hand-off in these tests: far above the link's 200 ms, far below a hang.
constexpr qint64 kHangMs = 1000;

std::vector<std::uint8_t> Record(std::uint8_t nSeed) {
    std::vector<std::uint8_t> r(88);
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(nSeed + i * 7);
    return r;
}

QByteArray Frame(std::uint8_t nSeed) {
    QByteArray f("\x0a\x00\x00\x00\x58\x00\x00\x00", 8);
    const auto r = Record(nSeed);
    f.append(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
    return f;
}

// A companion as a plain listening socket, so the test decides when (and whether) anything is
// accepted or read.
class RawCompanion {
public:
    RawCompanion(const QString& path, int nBacklog) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(addr.sun_path, p.constData(),
                    std::min<std::size_t>(p.size(), sizeof addr.sun_path - 1));
        m_bListening = m_fd >= 0 &&
                       ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                       ::listen(m_fd, nBacklog) == 0;
    }
    ~RawCompanion() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Listening() const { return m_bListening; }

    // Accepts what is waiting and reads each connection to its end.
    std::vector<QByteArray> AcceptAndReadAll() {
        std::vector<QByteArray> frames;
        timeval tv{0, 200000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        for (;;) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                break;
            QByteArray bytes;
            char buf[256];
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) bytes.append(buf, n);
            ::close(c);
            frames.push_back(bytes);
        }
        return frames;
    }

    // Accepts and closes every connection at once, on a thread of its own, until stopped.
    void CloseEachAtOnce(std::atomic<bool>& bStop, std::atomic<int>& nClosed) {
        timeval tv{0, 50000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        while (!bStop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c >= 0) {
                ::close(c);
                ++nClosed;
            }
        }
    }

private:
    int m_fd = -1;
    bool m_bListening = false;
};

class CompanionFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Hands off nCount records; returns the longest time one hand-off took.
    static qint64 HandOff(QtCompanionLink& link, int nCount, std::uint8_t nFirstSeed = 0) {
        qint64 nLongest = 0;
        for (int i = 0; i < nCount; ++i) {
            QElapsedTimer timer;
            timer.start();
            link.Send(10, Record(static_cast<std::uint8_t>(nFirstSeed + i)));
            nLongest = std::max(nLongest, timer.elapsed());
        }
        return nLongest;
    }

    PrivateRuntimeFolder dir;
};

TEST_F(CompanionFaults, AbsentCompanionCostsNothing) {
    QtCompanionLink link;
    EXPECT_LT(HandOff(link, 20), kHangMs);
}

TEST_F(CompanionFaults, AStaleSocketFileWithoutACompanionIsNoCompanion) {
    {
        RawCompanion gone(QtCompanionLink::ServerPath(), 1);
        ASSERT_TRUE(gone.Listening());
    }  // closed: the file stays, nobody listens
    ASSERT_TRUE(QFile::exists(QtCompanionLink::ServerPath()));
    QtCompanionLink link;
    EXPECT_LT(HandOff(link, 5), kHangMs);
}

TEST_F(CompanionFaults, HungCompanionNeverBlocksAndQueuedRecordsArriveWhole) {
    // Accepts nothing while the viewer hands off more records than its backlog holds.
    RawCompanion companion(QtCompanionLink::ServerPath(), 2);
    ASSERT_TRUE(companion.Listening());
    QtCompanionLink link;
    EXPECT_LT(HandOff(link, 8), kHangMs);

    // When it wakes up, each record that got through is whole and in order.
    const std::vector<QByteArray> frames = companion.AcceptAndReadAll();
    ASSERT_FALSE(frames.empty());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], Frame(static_cast<std::uint8_t>(i))) << "record " << i;
}

TEST_F(CompanionFaults, CompanionThatClosesAtOnceDoesNotHurtTheViewer) {
    RawCompanion companion(QtCompanionLink::ServerPath(), 16);
    ASSERT_TRUE(companion.Listening());
    std::atomic<bool> bStop{false};
    std::atomic<int> nClosed{0};
    std::thread closer([&] { companion.CloseEachAtOnce(bStop, nClosed); });
    QtCompanionLink link;
    const qint64 nLongest = HandOff(link, 30);  // a write to a closed peer must not end us
    bStop = true;
    closer.join();
    EXPECT_LT(nLongest, kHangMs);
    EXPECT_GT(nClosed.load(), 0);
}

TEST_F(CompanionFaults, TwoViewersHandingOffTogetherDeliverEveryRecordWhole) {
    RawCompanion companion(QtCompanionLink::ServerPath(), 128);
    ASSERT_TRUE(companion.Listening());
    constexpr int kEach = 20;
    auto viewer = [](std::uint8_t nFirstSeed) {
        QtCompanionLink link;
        HandOff(link, kEach, nFirstSeed);
    };
    std::thread first(viewer, 0), second(viewer, 100);
    first.join();
    second.join();

    std::vector<QByteArray> frames = companion.AcceptAndReadAll();
    ASSERT_EQ(frames.size(), 2u * kEach);
    std::vector<QByteArray> expected;
    for (int i = 0; i < kEach; ++i) {
        expected.push_back(Frame(static_cast<std::uint8_t>(i)));
        expected.push_back(Frame(static_cast<std::uint8_t>(100 + i)));
    }
    std::sort(frames.begin(), frames.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(frames, expected);
}

}  // namespace

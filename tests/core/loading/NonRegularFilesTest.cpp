// SPDX-License-Identifier: GPL-3.0-or-later
// Pipes, devices, sockets and folders given as files: each is refused with its reason at once,
// never opened in a way that blocks, and the recording on screen stays.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "core/formats/FileDetection.h"
#include "core/loading/LoadEventFile.h"
#include "support/PipelineFixture.h"
#include "support/Watchdog.h"

using namespace tremvik;

namespace {

// A socket file at the path; the descriptor is closed at the end (the file stays).
class SocketFile {
public:
    explicit SocketFile(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        m_bOk = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~SocketFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Ok() const { return m_bOk; }

private:
    int m_fd = -1;
    bool m_bOk = false;
};

struct NotAFile {
    const char* name;
    const char* reason;
};

class NonRegularFiles : public PipelineTest, public ::testing::WithParamInterface<NotAFile> {
protected:
    // The path of a thing of the row's kind.
    std::string Make() {
        const std::string kind = GetParam().name;
        if (kind == "device")
            return "/dev/null";
        const std::string path = dir.File(kind + ".r01");
        if (kind == "pipe")
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (kind == "folder")
            EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
        else if (kind == "socket") {
            socket = std::make_unique<SocketFile>(path);
            EXPECT_TRUE(socket->Ok());
        }
        return path;
    }
    std::unique_ptr<SocketFile> socket;
};

TEST_P(NonRegularFiles, AreRefusedWithTheirReasonAndNothingBlocks) {
    const Watchdog watchdog(10);
    const std::string path = Make();

    RecordingInfo slot;
    std::string reason;
    EXPECT_FALSE(ReadWholeFile(path, slot, &reason));
    EXPECT_EQ(reason, GetParam().reason);
    EXPECT_TRUE(slot.fileBytes.empty());
    EXPECT_FALSE(DetectFileKindOfFile(path).has_value());

    // File > Open of it keeps the recording on screen.
    NativeFileFields fields;
    fields.nInstants = 500;
    Load(WriteNative("good.r01", fields), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    const Snapshot before = Take();
    Load(path, LoadMode::Open);
    EXPECT_EQ(frame.messages, std::vector<std::string>{CannotReadMessage(path, GetParam().reason)});
    EXPECT_EQ(Take(), before);

    // The companion's event file.
    TremvikState fresh;
    ReadRefusal refusal;
    EXPECT_FALSE(LoadEventFile(fresh, frame, path, &refusal));
    EXPECT_EQ(refusal.strReason, GetParam().reason);
    EXPECT_EQ(refusal.kind, RefusalKind::CannotRead);
    EXPECT_FALSE(fresh.bRecordingLoaded);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularFiles,
                         ::testing::Values(NotAFile{"pipe", "It is a pipe, not a file."},
                                           NotAFile{"device", "It is a device, not a file."},
                                           NotAFile{"socket", "It is a socket, not a file."},
                                           NotAFile{"folder", "It is a folder, not a file."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

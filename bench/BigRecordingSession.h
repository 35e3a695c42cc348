// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks of big recordings share: the process's peak resident size, a window
// state that opens native files as the window does, and the big files written once per run.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"
#include "support/BigNativeFile.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "support/ProcessStatus.h"

namespace tremvik {

// Peak resident size since the last reset, in MiB above the size at the reset.
class PeakSinceHere {
public:
    PeakSinceHere() {
        std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the current size
        m_nStart = StatusKiB("VmRSS");
    }
    double MiB() const { return double(StatusKiB("VmHWM") - m_nStart) / 1024.0; }

private:
    long m_nStart = 0;
};

// The window's state on a 1920 x 1080 screen with the default filter settings.
struct BigRecordingSession {
    ScopedMemoryStore settings;  // the default filter settings
    TremvikState state;
    FakeFrame frame;

    BigRecordingSession() {
        state.nScreenWidth = 1920;
        state.nScreenHeight = 1080;
        LayoutStrips(state, frame);
    }
    bool Load(const std::string& path, LoadMode mode) {
        state.nFileKind = FileKind::Native;
        state.Recording().path = path;
        StartLoad(state, frame, mode);
        return frame.messages.empty();
    }
};

// A native file of the big-file pattern, written once per process and kept until it ends;
// empty when it cannot be written.
inline const std::string& BigFile(const char* szName, std::uint16_t nRate, std::uint64_t nInstants,
                                  std::uint64_t nFirst) {
    static const TempFolder dir;
    static std::map<std::string, std::string> files;
    auto [it, bNew] = files.try_emplace(szName, dir.File(szName));
    if (bNew && !WriteBigNativeFile(it->second, nRate, nInstants, nFirst))
        it->second.clear();
    return it->second;
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and filtering under an address-space limit, as in a container or under ulimit -v:
// what a file claims never turns into an allocation its bytes cannot fill, and an allocation
// that fails is a refusal that keeps the recording on screen. Each case runs in a child
// process, whose limit leaves the test run alone.
#include <gtest/gtest.h>

#include <malloc.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "core/base/ParallelWork.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/RefreshTraces.h"
#include "core/dsp/ResponseCorrection.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "support/AddressSpace.h"
#include "support/MemoryStore.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

// Large blocks from fresh mappings for the whole run, set before the first allocation. By
// default the C library raises this threshold after a large block is freed, and later large
// blocks then reuse freed memory: a request could be met without new address space, and
// the limit would not bite.
const int kFixedMmapThreshold = ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);

// One malloc arena for the whole run, set before any thread starts: the worker threads of an
// earlier load then leave no arenas of their own, with address space reserved that a forked
// child's allocations could fall back on without taking new address space.
// The pool bounds the arenas once, when it starts; that bound is taken first here, so the
// pool does not raise it again.
const int kOneArena = (tremvik::LimitMallocArenas(), ::mallopt(M_ARENA_MAX, 1));

// A child that has not ended by then is stopped, and the case fails instead of hanging.
constexpr unsigned kChildSeconds = 120;

// Runs the check in a child limited to nLimitKiB of address space (0: the current size plus
// nHeadroomKiB). The check returns an empty text when it holds, else what went wrong.
void ExpectUnderAddressLimit(long nLimitKiB, long nHeadroomKiB,
                             const std::function<std::string()>& check) {
    std::fflush(nullptr);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(kChildSeconds);
        ::close(fds[0]);
        const long nKiB = nLimitKiB ? nLimitKiB : VmSizeKiB() + nHeadroomKiB;
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(nKiB) * 1024;
        std::string text = ::setrlimit(RLIMIT_AS, &limit) == 0 ? check() : "setrlimit failed";
        (void)::write(fds[1], text.data(), text.size());
        ::_exit(text.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char ab[512];
    for (ssize_t n; (n = ::read(fds[0], ab, sizeof ab)) > 0;) text.append(ab, n);
    ::close(fds[0]);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(child, &nStatus, 0), child);
    ASSERT_FALSE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGALRM)
        << "the child hung: stopped after " << kChildSeconds << " s. " << text;
    ASSERT_TRUE(WIFEXITED(nStatus)) << "the child ended by signal " << WTERMSIG(nStatus);
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << text;
}

class MemoryLimits : public PipelineTest {
protected:
    void SetUp() override {
        if (kSanitizerBuild)
            GTEST_SKIP() << "the sanitizer's shadow memory needs more address space";
        NativeFileFields fields;
        fields.nInstants = 3000;
        Load(WriteNative("on-screen.r01", fields), LoadMode::Open);
        ASSERT_TRUE(frame.messages.empty());
    }
    ScopedMemoryStore settings;
};

// 32,768 records of 128 bytes, each claiming 65,535 Steim2 samples: one 64-byte frame can hold
// 105 at most. Summed, the claims are 2^31 samples a channel.
std::vector<std::uint8_t> ClaimsFile() {
    MiniSeedRecordFields s;
    s.nExponent = 7;
    s.nEncoding = 11;
    s.nFactor = 30000;  // the claimed span stays within the day
    s.nSamples = 65535;
    std::vector<std::uint8_t> file;
    file.reserve(32768u * 128);
    std::vector<Steim1Frame> frames(1);
    frames[0].Set(1, 0, 0).Set(2, 0, 0);
    for (int i = 0; i < 32768; ++i) {
        const auto record = MakeMiniSeedRecord(s, frames);
        file.insert(file.end(), record.begin(), record.end());
        AdvanceStart(s, s.nSamples);
    }
    return file;
}

TEST_F(MemoryLimits, FourMegabytesClaimingTwoBillionSamplesKeepTheRecordingOnScreen) {
    const std::string path = dir.Write("claims.mseed", ClaimsFile());
    const Snapshot before = Take();
    ExpectUnderAddressLimit(2000000, 0, [&]() -> std::string {
        state.nFileKind = FileKind::MiniSeed;
        frame.messages.clear();
        const bool bLoaded =
            (Load(path, LoadMode::Open), state.bRecordingLoaded && frame.messages.empty());
        if (frame.messages.empty())
            return "neither a refusal nor a message";
        if (!bLoaded && !(Take() == before))
            return "refused, but the recording on screen changed: " + frame.messages[0];
        return {};
    });
}

TEST_F(MemoryLimits, AFileWhoseArraysDoNotFitIsRefusedAndTheRecordingStays) {
    NativeFileFields big;
    big.nInstants = 2000000;  // 18 MB of file, 24 MB for each of decoded, scaled and plotted
    const std::string path = WriteNative("big.r01", big);
    const Snapshot before = Take();
    ExpectUnderAddressLimit(0, 18 * 1024 + 30 * 1024, [&]() -> std::string {
        frame.messages.clear();
        Load(path, LoadMode::Open);
        if (frame.messages.size() != 1 ||
            frame.messages[0].rfind("Not enough memory to open this file (", 0) != 0)
            return "expected the memory refusal, got " +
                   (frame.messages.empty() ? std::string("nothing") : frame.messages[0]);
        if (frame.messages[0].find(" MB needed).") == std::string::npos)
            return "no size in " + frame.messages[0];
        if (!(Take() == before))
            return "the recording on screen changed";
        frame.messages.clear();
        Load(path, LoadMode::Append);
        if (frame.messages.size() != 1 || !(Take() == before))
            return "an append that does not fit changed the recording";
        return {};
    });
}

// The append grows `loaded` in place before its display arrays are made; when those do not
// fit, the grown room goes back to the system, and the address space is what it was.
TEST_F(MemoryLimits, ARefusedAppendGivesBackTheRoomItGrewLoadedBy) {
    NativeFileFields first;
    first.nInstants = 1000000;
    Load(WriteNative("first.r01", first), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    NativeFileFields second;
    second.nInstants = 2000000;  // 18 MB of file; loaded grows by 24 MB, scaled needs 36 MB
    const std::string path = WriteNative("second.r01", second);
    std::array<std::size_t, 3> aBefore{};
    for (std::size_t c = 0; c < 3; ++c) aBefore[c] = state.buffers.loaded[c].size();
    ExpectUnderAddressLimit(0, 50 * 1024, [&]() -> std::string {
        const long nBefore = VmSizeKiB();
        frame.messages.clear();
        Load(path, LoadMode::Append);
        if (frame.messages.size() != 1 ||
            frame.messages[0].rfind("Not enough memory to open this file (", 0) != 0)
            return "expected the memory refusal, got " +
                   (frame.messages.empty() ? std::string("nothing") : frame.messages[0]);
        for (std::size_t c = 0; c < 3; ++c)
            if (state.buffers.loaded[c].size() != aBefore[c])
                return "loaded kept " + std::to_string(state.buffers.loaded[c].size()) +
                       " entries instead of " + std::to_string(aBefore[c]);
        if (const long nKept = VmSizeKiB() - nBefore; nKept > 2048)
            return "the refused append kept " + std::to_string(nKept) + " KiB of address space";
        for (std::size_t c = 0; c < 3; ++c)
            if (!state.buffers.working[c].SharesWith(state.buffers.loaded[c]))
                return "working no longer shows loaded";
        return {};
    });
}

TEST_F(MemoryLimits, AFilterThatDoesNotFitLeavesTheTracesAsTheyWere) {
    NativeFileFields big;
    big.nInstants = 2000000;
    Load(WriteNative("big.r01", big), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    ExpectUnderAddressLimit(0, 1024, [&]() -> std::string {
        SwitchFilterMode(state, frame, FilterMode::Filter);
        if (frame.messages != std::vector<std::string>{std::string(kFilterNeedsMemory)})
            return "expected the filter's memory message, got " +
                   (frame.messages.empty() ? std::string("none") : frame.messages[0]);
        if (state.filterMode != FilterMode::Normal || frame.status[1] != std::string(kNormalStatus))
            return "the mode changed";
        for (int c = 0; c < 3; ++c)
            if (!state.buffers.working[c].SharesWith(state.buffers.loaded[c]))
                return "the traces changed";
        return {};
    });
}

// Three 2-million-sample traces against room for the response's spectrum alone (33 MB), or
// for less: each trace is refused with the memory message, whichever allocation fails.
TEST_F(MemoryLimits, AResponseRemovalThatDoesNotFitRefusesEachTrace) {
    const StationXmlResult xml = ReadStationXmlFile(std::string(TREMVIK_FIXTURES) +
                                                    "/stationxml/broadband-station-service.xml");
    ASSERT_TRUE(xml.bRead) << xml.error;
    const ChannelResponse& response =
        *xml.inventory.networks.at(0).stations.at(0).channels.at(2).response;
    std::array<std::vector<double>, 3> counts;
    for (auto& c : counts) c.assign(2000000, 1.0);
    const TraceToCorrect traces[3] = {{counts[0], 100.0, &response},
                                      {counts[1], 100.0, &response},
                                      {counts[2], 100.0, &response}};
    for (const long nHeadroomKiB : {8L * 1024, 48L * 1024}) {
        ExpectUnderAddressLimit(0, nHeadroomKiB, [&]() -> std::string {
            const std::vector<CorrectionResult> results = CorrectTraces(traces);
            for (const CorrectionResult& r : results)
                if (r.error != "not enough memory to correct the trace" || !r.samples.empty())
                    return "with " + std::to_string(nHeadroomKiB) +
                           " KiB: " + (r.Ok() ? std::string("corrected") : r.error);
            return {};
        });
    }
}

TEST_F(MemoryLimits, ASpectrumThatDoesNotFitIsAnErrorTheWindowCanReport) {
    NativeFileFields big;
    big.nInstants = 2000000;
    Load(WriteNative("big.r01", big), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    const Snapshot before = Take();
    ExpectUnderAddressLimit(0, 16 * 1024, [&]() -> std::string {
        try {
            auto spectrum = std::make_unique<SpectrumWindowState>();
            InitialiseSpectrumWindow(*spectrum, state, *SpectrumStretchFor(state),
                                     {0, 0, 1280, 1024}, 30);
        } catch (const std::bad_alloc&) {
            return Take() == before ? "" : "the recording changed";
        }
        return "the spectrum of 2 million samples fitted in 16 MB";
    });
}

TEST_F(MemoryLimits, AFileOfZerosIsToldFromItsFirstBytesNotReadWhole) {
    // 2.5 GB that take no disk: the file is a hole. Read whole it would not fit the limit.
    const std::string path = dir.File("zeros.r01");
    ASSERT_EQ(::truncate(dir.Write("zeros.r01", {}).c_str(), 2500ll << 20), 0);
    const Snapshot before = Take();
    ExpectUnderAddressLimit(0, 64 * 1024, [&]() -> std::string {
        frame.messages.clear();
        frame.reasons.clear();
        Load(path, LoadMode::Open);
        if (frame.messages != std::vector<std::string>{std::string(kInvalidFile)})
            return "expected Invalid file!, got " +
                   (frame.messages.empty() ? std::string("nothing") : frame.messages[0]);
        if (frame.reasons !=
            std::vector<std::string>{"the file does not start with the mark HEADER1"})
            return "the native reader's reason is missing";
        if (!(Take() == before))
            return "the recording on screen changed";
        return {};
    });
}

TEST_F(MemoryLimits, AFileOfZerosOpenedAsMiniSeedOrAsciiIsRefusedFromItsFirstBytes) {
    struct Row {
        std::uint8_t nKind;
        const char* szName;
        std::string reason;
    };
    for (const Row& row : {
             Row{.nKind = FileKind::MiniSeed,
            .szName = "zeros.mseed",
            .reason = "record 1: not a data record (quality indicator 0)"},
             Row{.nKind = FileKind::Ascii,
             .szName = "ZERO_010114_000000.a01",
             .reason = "the first line is not a sample number and one to three values "
                       "(lines of whole numbers with blanks or tabs between them)"},
         }) {
        SCOPED_TRACE(row.szName);
        const std::string path = dir.Write(row.szName, {});
        ASSERT_EQ(::truncate(path.c_str(), 2500ll << 20), 0);
        const Snapshot before = Take();
        ExpectUnderAddressLimit(0, 64 * 1024, [&]() -> std::string {
            state.nFileKind = row.nKind;
            // One channel file, as a MiniSEED import of one file chooses it.
            for (std::size_t k = 1; k < 3; ++k) state.aSlot[k].bNotChosen = true;
            frame.messages.clear();
            frame.reasons.clear();
            Load(path, LoadMode::Open);
            if (frame.messages != std::vector<std::string>{std::string(kInvalidFile)})
                return "expected Invalid file!, got " +
                       (frame.messages.empty() ? std::string("nothing") : frame.messages[0]);
            if (frame.reasons != std::vector<std::string>{row.reason})
                return "expected the reason " + row.reason + ", got " +
                       (frame.reasons.empty() ? std::string("none") : frame.reasons[0]);
            if (!(Take() == before))
                return "the recording on screen changed";
            return {};
        });
        std::remove(path.c_str());
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The QuakeML the program saves, read back by an independent reader (seisplotjs, through
// tests/quakeml_readback/read_quakeml.mjs), which knows nothing of this project's writer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/base/Instant.h"
#include "core/model/TremvikState.h"
#include "core/picking/PickFileWriters.h"
#include "core/picking/SavedPicks.h"
#include "core/picking/UndoPicks.h"
#include "core/startup/Startup.h"
#include "support/SamplePicksFixture.h"

using namespace tremvik;

namespace {

// The status stays -1 when the reader could not be started or did not end by itself, so comparing
// it with 0 covers those cases too. The text is what the reader wrote to standard output.
struct ReaderRun {
    int nStatus = -1;
    std::string out;
};

bool ReaderInstalled() {
    // The package is looked for beside the reader script, where node itself would look first when
    // the script imports it.
    return std::filesystem::exists(TREMVIK_NODE) &&
           std::filesystem::exists(std::filesystem::path(TREMVIK_QUAKEML_READER).parent_path() /
                                   "node_modules" / "seisplotjs");
}

ReaderRun ReadWithSeisplotjs(const std::string& xml) {
    // The process number in the name keeps test programs that run at the same time from writing
    // over each other's file. Within one process the calls follow one another and may share the
    // name.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tremvik-readback-" + std::to_string(getpid()) + ".xml");
    // The stream is a temporary that closes at the end of this statement, so the whole document is
    // on disk before the reader opens it.
    std::ofstream(path, std::ios::binary) << xml;
    ReaderRun run;
    // The command goes through a shell; the quotes keep a path with spaces together as one
    // argument.
    const std::string command = std::string("'") + TREMVIK_NODE + "' '" + TREMVIK_QUAKEML_READER +
                                "' '" + path.string() + "'";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        // Reading goes on to the end of the output before pclose. A reader with more to say than
        // the pipe can hold would otherwise be stuck or cut off.
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            run.out.append(buffer.data(), n);
        const int nWait = pclose(pipe);
        // pclose gives a wait status, not the exit code. An exit with code 1 becomes 1 here, and
        // an end by a signal becomes -1.
        run.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    }
    // Comes after pclose, which waits for the reader to finish with the file.
    std::filesystem::remove(path);
    return run;
}

// The sample with P, S and the coda's end, where node and seisplotjs are installed.
class ReadBack : public SamplePicks {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once and gtest then leaves out the test body, so a
        // machine without the tools reports skipped tests and not failures.
        if (!ReaderInstalled())
            GTEST_SKIP() << "node or seisplotjs missing: scripts/install-deps test installs them";
        // This override hides the sample's own SetUp, so it has to be called by name or the state
        // would hold no picks.
        SamplePicks::SetUp();
    }
};

TEST_F(ReadBack, SeisplotjsReadsThePicksAmplitudeAndStationMagnitudes) {
    // A Wood-Anderson amplitude of 1 mm on the 2080-gain trace, 3 s after S.
    const int nS = state.picks[Phase::S].nSample;
    const int nRate = static_cast<int>(state.Recording().nSamplingRate);
    state.units.amplitude =
        AmplitudeMeasurement{1e6 / 2080.0, nS + 3 * nRate, 1, nS, nS + 10 * nRate};
    const SavedPicks saved = SavedPicksOf(state, PickFileSettings{});
    // These are optional values that the lines below reach into. An amplitude or pick that was not
    // taken over should stop the test here.
    ASSERT_TRUE(saved.p && saved.s && saved.coda && saved.amplitude);
    const std::string xml = QuakeMlOfPicks(saved);

    const ReaderRun run = ReadWithSeisplotjs(xml);
    // Stops at a failed run, since the fragments below would then all be missing for the same
    // reason.
    ASSERT_EQ(run.nStatus, 0) << run.out << "\n" << xml;
    // Searches the printed JSON as plain text. Each fragment therefore depends on the order of the
    // keys and on there being no space between them.
    const auto has = [&](const std::string& fragment) {
        return run.out.find(fragment) != std::string::npos;
    };
    for (const auto& [szPhase, time] :
         {std::pair{"P", saved.p->time}, std::pair{"S", saved.s->time},
          std::pair{"END", saved.coda->time}})
        EXPECT_TRUE(has(std::string("\"phaseHint\":\"") + szPhase + "\",\"time\":\"" +
                        IsoText(time) + "\""))
            << szPhase << "\n"
            << run.out;
    // The amplitude refers to the S pick, resolved by the reader itself.
    EXPECT_TRUE(has("\"type\":\"AML\",\"unit\":\"m\"")) << run.out;
    // The fragment reaches into the next key so that it fits the amplitude's reference, and not
    // some other identifier with the same ending.
    EXPECT_TRUE(has("/pick/S\",\"stream\"")) << run.out;
    const std::smatch amplitude = [&] {
        std::smatch m;
        std::regex_search(run.out, m, std::regex("\"genericAmplitude\":([-+0-9.eE]+)"));
        return m;
    }();
    // One entry for the whole match and one for the number. Without a match the result is empty,
    // and reading entry 1 would give an empty text that stod cannot convert. The result points
    // into run.out, which lives to the end of the test.
    ASSERT_EQ(amplitude.size(), 2u) << run.out;
    EXPECT_NEAR(std::stod(amplitude[1].str()), 1e-3 / 2080.0, 1e-12);
    EXPECT_TRUE(has("\"type\":\"ML\"")) << run.out;
    EXPECT_TRUE(has("\"type\":\"Md\"")) << run.out;
    // A magnitude whose amplitude reference could not be followed would show up with this flag.
    EXPECT_FALSE(has("\"amplitudeFound\":false")) << run.out;
    EXPECT_FALSE(has("\"error\"")) << run.out;
}

TEST_F(ReadBack, SeisplotjsReadsTwoEventsWithTheirOwnPicksAndUncertainties) {
    SavedPicks first = SavedPicksOf(state, PickFileSettings{});
    ASSERT_TRUE(first.p && first.s);
    // A full copy, so the changes below leave the first event as it was.
    SavedPicks second = first;
    // The end of the coda and the magnitude made from the duration go together; the second event
    // is to have neither.
    second.coda.reset();
    second.durationMagnitude.reset();
    for (SavedPick* pick : {&*second.p, &*second.s}) {
        // 90'000'000 microseconds are 90 s. The change goes through pointers, so it reaches the
        // picks held in second.
        pick->time.nMicroseconds += 90'000'000;
        pick->lowerUncertainty = 0.02;
        pick->upperUncertainty = 0.03;
    }
    // Names more exact than the plain P and S, to see that each event's own hints get through.
    second.p->phaseHint = "Pn";
    second.s->phaseHint = "Sg";
    const std::vector<SavedPicks> events = {first, second};
    const std::string xml = QuakeMlOfEvents(events);

    const ReaderRun run = ReadWithSeisplotjs(xml);
    ASSERT_EQ(run.nStatus, 0) << run.out << "\n" << xml;
    // One event object each, in order, with the picks of its own.
    const std::regex event("\"publicId\":\"[^\"]*/event\",\"picks\":\\[([^\\]]*)\\]");
    // Each entry is the text between the brackets of one event's list of picks. The pattern ends
    // at the first closing bracket, so it relies on picks that hold no lists themselves.
    std::vector<std::string> pickLists;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), event);
         it != std::sregex_iterator(); ++it)
        pickLists.push_back((*it)[1].str());
    ASSERT_EQ(pickLists.size(), 2u) << run.out;
    EXPECT_NE(pickLists[0].find("\"phaseHint\":\"END\""), std::string::npos) << pickLists[0];
    // The capital U is meant: it finds lowerUncertainty and upperUncertainty, which the first
    // event must not have, but not a key spelled with a small u.
    EXPECT_EQ(pickLists[0].find("Uncertainty"), std::string::npos) << pickLists[0];
    EXPECT_EQ(pickLists[1].find("\"phaseHint\":\"END\""), std::string::npos) << pickLists[1];
    // Hint, time and both limits are searched as one piece, which ties them to the same pick.
    EXPECT_NE(pickLists[1].find("\"phaseHint\":\"Pn\",\"time\":\"" + IsoText(second.p->time) +
                                "\",\"lowerUncertainty\":0.02,\"upperUncertainty\":0.03"),
              std::string::npos)
        << pickLists[1];
    EXPECT_NE(pickLists[1].find("\"phaseHint\":\"Sg\",\"time\":\"" + IsoText(second.s->time)),
              std::string::npos)
        << pickLists[1];
}

TEST_F(ReadBack, SeisplotjsTiesEachEventsAmplitudeToItsOwnSPick) {
    // A second event 90 s later; each with an amplitude of its own, 3 s after its S.
    EventPicks later = CurrentEventPicks(state);
    later.aPick[static_cast<int>(Phase::Coda)] = PhasePick{};
    const int nRate = static_cast<int>(state.Recording().nSamplingRate);
    // Just the picks that are set move. The coda was cleared above and has to stay an empty pick.
    for (PhasePick& pick : later.aPick)
        if (pick.bSet)
            pick.nSample += 90 * nRate;
    // The first entry is a copy of the picks the state shows now, and the next line makes it the
    // current one, so the list and the shown picks agree.
    state.events = {CurrentEventPicks(state), later};
    state.nCurrentEvent = 0;
    // One entry per event, matched by index.
    EventAmplitudes amplitudes(2);
    for (std::size_t k = 0; k < 2; ++k) {
        const int nS = state.events[k].aPick[static_cast<int>(Phase::S)].nSample;
        // 100 nm for the first event and 200 nm for the second. Different values make an exchange
        // of the two visible.
        amplitudes[k] =
            AmplitudeMeasurement{(k + 1) * 100.0, nS + 3 * nRate, 1, nS, nS + 10 * nRate};
    }
    const std::vector<SavedPicks> events = SavedEventsOf(state, PickFileSettings{}, amplitudes);
    ASSERT_EQ(events.size(), 2u);
    const std::string xml = QuakeMlOfEvents(events);

    const ReaderRun run = ReadWithSeisplotjs(xml);
    ASSERT_EQ(run.nStatus, 0) << run.out << "\n" << xml;
    // Three groups: the identifier of the event up to "/event", the amplitude's value, and the
    // identifier of its pick up to "/pick/S". The end of the pattern also asks for an ML whose
    // amplitude the reader found.
    const std::regex amplitude(
        "\"publicId\":\"([^\"]*)/event\",\"picks\":.*?\"amplitudes\":\\[\\{[^}]*"
        "\"genericAmplitude\":([-+0-9.eE]+),\"pickId\":\"([^\"]*)/pick/S\"[^\\]]*\\],"
        "\"stationMagnitudes\":\\[[^\\]]*\"type\":\"ML\"[^\\]]*\"amplitudeFound\":true");
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), amplitude);
         it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    ASSERT_EQ(found.size(), 2u) << run.out;
    for (std::size_t k = 0; k < 2; ++k) {
        // Both identifiers must begin alike. If the second amplitude pointed to the first event's
        // S pick, the beginnings would differ.
        EXPECT_EQ(found[k][3].str(), found[k][1].str()) << "the S pick of its own event";
        // Back from nanometres to metres: 100e-9 and then 200e-9.
        EXPECT_NEAR(std::stod(found[k][2].str()), (k + 1) * 100e-9, 1e-15);
    }
}

TEST_F(ReadBack, ADocumentTheReaderCannotParseIsReportedAsAFailure) {
    // The check is only worth something if the reader says no: a pick whose time is no time.
    const ReaderRun run = ReadWithSeisplotjs(
        "<?xml version=\"1.0\"?><q:quakeml xmlns:q=\"http://quakeml.org/xmlns/quakeml/1.2\" "
        "xmlns=\"http://quakeml.org/xmlns/bed/1.2\"><eventParameters publicID=\"smi:x/ep\">"
        "<event publicID=\"smi:x/e\"><pick publicID=\"smi:x/p\"><time><value>not a time</value>"
        "</time><waveformID networkCode=\"XX\" stationCode=\"A\"/></pick></event>"
        "</eventParameters></q:quakeml>");
    EXPECT_NE(run.nStatus, 0) << run.out;
    // A reader that never started would also give a status other than 0. The error text shows that
    // it ran and turned the document down.
    EXPECT_NE(run.out.find("\"error\""), std::string::npos) << run.out;
}

}  // namespace

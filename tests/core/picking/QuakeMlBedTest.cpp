// SPDX-License-Identifier: GPL-3.0-or-later
// The QuakeML written for picks, checked against the rules of the QuakeML 1.2 basic event
// description for every element it uses, and read back by a small reader of our own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/commands/SavePicksCommand.h"
#include "core/model/TremvikState.h"
#include "core/picking/PickFileWriters.h"
#include "core/picking/SavedPicks.h"
#include "core/startup/Startup.h"
#include "core/view/ViewOperations.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/MiniXml.h"
#include "support/PickFixture.h"
#include "support/QuakeMlBed.h"
#include "support/SamplePicksFixture.h"

using namespace tremvik;
using tremvik::test::MiniXmlReader;
using tremvik::test::XmlElement;

namespace {

using tremvik::test::BedViolations;
using tremvik::test::bed::Trim;

// The picks as the small reader gets them back: phase hint -> time text and element.
std::map<std::string, const XmlElement*> PicksByPhase(const XmlElement& root) {
    // The map points into the tree under root, so root must outlive it. A second pick with the
    // same phase hint replaces the first, which is why callers check the size before they look
    // anything up.
    std::map<std::string, const XmlElement*> picks;
    // Just the first event is read; a document with several events would show the picks of that
    // one alone.
    const XmlElement* event = root.First("eventParameters")->First("event");
    for (const XmlElement* pick : event->All("pick"))
        picks[Trim(pick->First("phaseHint")->text)] = pick;
    return picks;
}

// A text that does not parse is recorded as a failure without ending the test, since a fatal gtest
// assertion cannot stand in a function that returns a value. The default instant then goes back to
// the caller's comparison.
Instant ParseUtc(const std::string& text) {
    const std::optional<Instant> t = InstantFromIso(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(Instant{});
}

// The instant as QuakeML shows it: rounded down to the millisecond.
Instant ToMillisecond(Instant t) {
    // Dividing down to milliseconds and multiplying by 1000 again drops the last three digits:
    // 123'456 microseconds past the second become 123'000, which is what a text ending in .123Z
    // parses to.
    return Instant{MillisecondsOf(t) * 1000};
}

TEST_F(SamplePicks, QuakeMlFollowsTheBedRulesOfEveryElementUsed) {
    // The creation time is handed in as a fixed instant, so the document does not depend on the
    // clock and its creationTime can be compared as text further down.
    const std::string xml =
        PickFileText(state, PickFileFormat::QuakeMl, Instant{1'798'700'000'123'456});
    // The violations come back as a list of texts, and a failure prints them together with the
    // whole document.
    const std::vector<std::string> errors = BedViolations(xml);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors) << "\n" << xml;

    const auto root = MiniXmlReader(xml).Document();
    const auto picks = PicksByPhase(*root);
    // The lookups below use at(), which throws on a missing phase. Stopping here gives a plain
    // failure instead.
    ASSERT_EQ(picks.size(), 3u);
    const XmlElement& p = *picks.at("P");
    EXPECT_EQ(Trim(p.First("onset")->text), "impulsive");
    EXPECT_EQ(Trim(p.First("polarity")->text), "positive");
    EXPECT_EQ(Trim(p.First("time")->First("uncertainty")->text), "0.05");
    EXPECT_EQ(p.First("waveformID")->attributes.at("networkCode"), "XX");
    // The attribute has to be absent altogether; an empty channelCode would count as 1 and fail.
    EXPECT_EQ(p.First("waveformID")->attributes.count("channelCode"), 0u)
        << "the recorder's own kind has no channel code";
    const XmlElement& s = *picks.at("S");
    EXPECT_EQ(Trim(s.First("onset")->text), "emergent");
    EXPECT_EQ(Trim(s.First("polarity")->text), "negative");
    EXPECT_EQ(Trim(s.First("time")->First("uncertainty")->text), "0.2");
    const XmlElement& end = *picks.at("END");
    EXPECT_EQ(end.First("onset"), nullptr) << "the coda has no description";
    // No element at all is expected where there is nothing to state, neither an empty one nor a
    // zero.
    EXPECT_EQ(end.First("time")->First("uncertainty"), nullptr);
    const XmlElement* info = root->First("eventParameters")->First("event")->First("creationInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Trim(info->First("author")->text), "Tremvik");
    EXPECT_FALSE(Trim(info->First("version")->text).empty());
    // The instant given above is 1'798'700'000 s and 123'456 microseconds after 1970, so the text
    // shows .123 and the remaining 456 microseconds are cut off.
    EXPECT_EQ(Trim(info->First("creationTime")->text), "2026-12-31T06:53:20.123Z");
}

TEST_F(SamplePicks, QuakeMlRoundTripGivesTheTimesBackToTheMillisecond) {
    // Picks a click would make, off the whole seconds.
    PhasePick& p = state.picks[Phase::P];
    // The reference p changes the pick inside the state, so the shift has to come before
    // SavedPicksOf takes its times from it. The last two checks use the same reference to work out
    // the expected time.
    p.nSample += 43;
    state.picks[Phase::S].nSample += 1;
    const SavedPicks saved = SavedPicksOf(state, PickFileSettings{});
    const auto root = MiniXmlReader(QuakeMlOfPicks(saved)).Document();
    const auto picks = PicksByPhase(*root);
    ASSERT_EQ(picks.size(), 3u);
    // The document holds three decimals, so the saved time is cut the same way before the
    // comparison. A sampling interval that is no whole number of milliseconds would otherwise make
    // the two differ.
    EXPECT_EQ(ParseUtc(Trim(picks.at("P")->First("time")->First("value")->text)),
              ToMillisecond(saved.p->time));
    EXPECT_EQ(ParseUtc(Trim(picks.at("S")->First("time")->First("value")->text)),
              ToMillisecond(saved.s->time));
    EXPECT_EQ(ParseUtc(Trim(picks.at("END")->First("time")->First("value")->text)),
              ToMillisecond(saved.coda->time));
    const RecordingInfo& rec = state.Recording();
    // The loss of digits belongs to the text alone: the saved pick still equals the instant worked
    // out from the recording's start, the sample number and the sampling rate, with no rounding to
    // the millisecond.
    EXPECT_EQ(saved.p->time, PickInstant(rec, p));
    EXPECT_EQ(saved.p->time, InstantOfSample(rec.start, p.nSample, rec.nSamplingRate));
}

// Each row gives the three one-character codes of a pick and the element texts they must lead to.
// Blank and unknown codes must leave the element out, so that no guess of a default gets into the
// document.
TEST(QuakeMlPicks, DescriptionsStoreOverridesAndCodesFollowTheRules) {
    struct Row {
        const char* name;
        char chArrival, chFirstMotion, chWeight;
        const char* szOnset;     // null: left out
        const char* szPolarity;  // null: left out
        const char* szUncertainty;
    };
    const Row rows[] = {
        {.name = "impulsive up 0",
         .chArrival = 'I',
         .chFirstMotion = 'U',
         .chWeight = '0',
         .szOnset = "impulsive",
         .szPolarity = "positive",
         .szUncertainty = "0.012"},
        {.name = "emergent plus 1",
         .chArrival = 'E',
         .chFirstMotion = '+',
         .chWeight = '1',
         .szOnset = "emergent",
         .szPolarity = "positive",
         .szUncertainty = "0.1"},
        {.name = "minus 3",
         .chArrival = ' ',
         .chFirstMotion = '-',
         .chWeight = '3',
         .szOnset = nullptr,
         .szPolarity = "negative",
         .szUncertainty = "0.5"},
        {.name = "noisy 4",
         .chArrival = ' ',
         .chFirstMotion = 'N',
         .chWeight = '4',
         .szOnset = nullptr,
         .szPolarity = "undecidable",
         .szUncertainty = "1"},
        {.name = "all blank",
         .chArrival = ' ',
         .chFirstMotion = ' ',
         .chWeight = ' ',
         .szOnset = nullptr,
         .szPolarity = nullptr,
         .szUncertainty = nullptr},
        {.name = "codes that mean nothing",
         .chArrival = 'X',
         .chFirstMotion = '?',
         .chWeight = '9',
         .szOnset = nullptr,
         .szPolarity = nullptr,
         .szUncertainty = nullptr},
    };
    for (const Row& row : rows) {
        // Names the row in any failure below, since the rows share the same assertions.
        SCOPED_TRACE(row.name);
        SavedPicks picks;
        // The text has nine characters, so the cut takes just the closing angle bracket.
        // Ampersand, bracket and quotes remain and have to survive escaping.
        picks.station = "A&B <\"x\">";  // escaped, and cut to 8 characters as a code
        // Replaces the figure for weight 0 alone. The rows with weights 1, 3 and 4 expect 0.1, 0.5
        // and 1, the values a fresh SavedPicks brings with it.
        picks.aUncertainty[0] = 0.012;  // "Weight0" = 12 ms
        picks.version = "1.0";
        SavedPick p;
        p.time = InstantOf({2014, 3, 17, 10, 30, 27, 250'000});
        p.chArrival = row.chArrival;
        p.chFirstMotion = row.chFirstMotion;
        p.chWeight = row.chWeight;
        // Network, station, location and channel, in this order. The empty location is a value
        // that is present, and must come out as an empty attribute.
        p.codes = {"NET456789", picks.station, "", "HHZ"};
        picks.p = p;
        const std::string xml = QuakeMlOfPicks(picks);
        // Comparing with an empty list, and not just asking for emptiness, makes gtest print the
        // violations themselves.
        EXPECT_EQ(BedViolations(xml), std::vector<std::string>{}) << xml;
        const auto root = MiniXmlReader(xml).Document();
        const XmlElement& pick = *PicksByPhase(*root).at("P");
        const XmlElement* onset = pick.First("onset");
        const XmlElement* polarity = pick.First("polarity");
        const XmlElement* uncertainty = pick.First("time")->First("uncertainty");
        // A dash stands for a missing element on both sides. No row expects a dash as text, so an
        // absent element cannot be mistaken for a present one.
        EXPECT_EQ(onset ? Trim(onset->text) : "-", row.szOnset ? row.szOnset : "-");
        EXPECT_EQ(polarity ? Trim(polarity->text) : "-", row.szPolarity ? row.szPolarity : "-");
        EXPECT_EQ(uncertainty ? Trim(uncertainty->text) : "-",
                  row.szUncertainty ? row.szUncertainty : "-");
        const XmlElement& id = *pick.First("waveformID");
        // The limit of 8 counts the characters before escaping. Cutting the escaped text instead
        // would shorten the code further and could split an entity such as the one for the
        // ampersand.
        EXPECT_EQ(id.attributes.at("stationCode"), "A&B <\"x\"");
        EXPECT_EQ(id.attributes.at("networkCode"), "NET45678");
        EXPECT_EQ(id.attributes.at("locationCode"), "");
        EXPECT_EQ(id.attributes.at("channelCode"), "HHZ");
        // The 250'000 microseconds of the pick appear as .250, with the trailing zero kept.
        EXPECT_EQ(Trim(pick.First("time")->First("value")->text), "2014-03-17T10:30:27.250Z");
    }
}

TEST_F(SamplePicks, SnappedPicksSaveTheirStretchAsLowerAndUpperUncertainty) {
    PhasePick& p = state.picks[Phase::P];
    // The three fields are set by hand, so this test needs no search for an onset, just the way
    // from a snapped pick to the document.
    p.bSnapped = true;
    p.nLowerSamples = 2;
    p.nUpperSamples = 5;
    const std::string xml = QuakeMlOfPicks(SavedPicksOf(state, PickFileSettings{}));
    EXPECT_TRUE(BedViolations(xml).empty()) << xml;
    const auto root = MiniXmlReader(xml).Document();
    const auto picks = PicksByPhase(*root);
    const XmlElement* time = picks.at("P")->First("time");
    // Held as a double so that the divisions below keep their fraction; with integers 2 / 100
    // would be 0. At 100 samples per second the expected values would be 0.02 s and 0.05 s.
    const double dRate = state.Recording().nSamplingRate;
    EXPECT_DOUBLE_EQ(std::stod(Trim(time->First("lowerUncertainty")->text)), 2 / dRate);
    EXPECT_DOUBLE_EQ(std::stod(Trim(time->First("upperUncertainty")->text)), 5 / dRate);
    EXPECT_EQ(time->First("uncertainty"), nullptr) << "the stretch replaces the weight's figure";
    // The S pick was not snapped: its weight's table still gives the uncertainty.
    const XmlElement* sTime = picks.at("S")->First("time");
    EXPECT_NE(sTime->First("uncertainty"), nullptr);
    EXPECT_EQ(sTime->First("lowerUncertainty"), nullptr);
}

TEST(QuakeMlPicks, TheCheckerCatchesWhatTheRulesForbid) {
    // A small document with one P pick and no location or channel code, from which each case below
    // is made by one edit.
    const std::string good = QuakeMlOfPicks([] {
        SavedPicks picks;
        picks.station = "KRV";
        SavedPick p;
        p.codes = {"XX", "KRV", std::nullopt, std::nullopt};
        picks.p = p;
        return picks;
    }());
    // Unless the starting document passes, a violation found below would prove nothing about the
    // edit.
    ASSERT_TRUE(BedViolations(good).empty());
    // Works on a fresh copy each time, so edits do not add up, and changes the first occurrence
    // alone. The check on find reports a search text that the writer no longer produces, which
    // would otherwise leave the case without its meaning.
    auto broken = [&](const std::string& from, const std::string& to) {
        std::string xml = good;
        const auto at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return BedViolations(xml.replace(at, from.size(), to));
    };
    EXPECT_FALSE(broken("smi:local/", "local/").empty()) << "resource identifier";
    EXPECT_FALSE(broken("<evaluationMode>manual", "<evaluationMode>by hand").empty());
    EXPECT_FALSE(broken(" networkCode=\"XX\"", "").empty()) << "required attribute";
    EXPECT_FALSE(broken("<phaseHint>", "<phase>").empty()) << "unknown element";
    // The pick keeps its default time, which falls on a whole second, so its value ends in .000Z.
    // The edit adds a second value where one is allowed.
    EXPECT_FALSE(broken(".000Z</value>", ".000Z</value><value>x</value>").empty());
    EXPECT_FALSE(broken("</pick>", "</pik>").empty()) << "well-formedness";
}

}  // namespace

namespace {

// A MiniSEED recording names its channels: each pick carries the codes of the strip it was
// placed on.
TEST(QuakeMlPicks, MiniSeedPicksCarryTheCodesOfTheirChannel) {
    TremvikState state;
    FakeFrame frame;
    // One recording at 100 samples per second that starts at 10:15:00.
    LoadRecordingForPicks(state, 100, 10, 15, 0);
    // Network, station, location and channel, parted by dots. Two dots in a row mean an empty
    // location; the wholly empty third entry is the case the coda pick tries.
    state.Recording().aChannelCode = {"GR.KRV..HHZ", "GR.KRV..HHN", ""};
    // Each pick is made as in the window: arm the phase, move the cursor to the time, then place
    // the pick on a strip. The strip's index is the last argument and decides which codes the pick
    // gets.
    ArmPick(state, frame, Phase::P);
    state.view.cursorTime = TimeOfSample(state, 3025);
    PlacePick(state, frame, Phase::P, 0);
    ArmPick(state, frame, Phase::S);
    state.view.cursorTime = TimeOfSample(state, 4000);
    PlacePick(state, frame, Phase::S, 1);
    ArmPick(state, frame, Phase::Coda);
    state.view.cursorTime = TimeOfSample(state, 6000);
    PlacePick(state, frame, Phase::Coda, 2);  // a strip without a file: channel 1's codes

    const std::string xml = QuakeMlOfPicks(SavedPicksOf(state, PickFileSettings{}));
    EXPECT_TRUE(BedViolations(xml).empty()) << xml;
    const auto root = MiniXmlReader(xml).Document();
    const auto picks = PicksByPhase(*root);
    // The four codes are joined with single spaces, so the empty location shows as two spaces in a
    // row.
    const std::map<std::string, std::string> expected = {
        {"P", "GR KRV  HHZ"}, {"S", "GR KRV  HHN"}, {"END", "GR KRV  HHZ"}};
    for (const auto& [phase, codes] : expected) {
        const auto& a = picks.at(phase)->First("waveformID")->attributes;
        EXPECT_EQ(a.at("networkCode") + " " + a.at("stationCode") + " " + a.at("locationCode") +
                      " " + a.at("channelCode"),
                  codes)
            << phase;
    }
}

}  // namespace

TEST_F(SamplePicks, AmplitudeAndStationMagnitudesFollowTheBedRules) {
    // A Wood-Anderson amplitude of 1 mm on the 2080-gain trace, 3 s after S.
    const int nS = state.picks[Phase::S].nSample;
    // The rate is unsigned while sample numbers are int, hence the casts where the two are
    // combined.
    const std::uint32_t nRate = state.Recording().nSamplingRate;
    // In order: the amplitude in nanometres, the sample it was read at, its channel, and the first
    // and last sample of the window. 1 mm is 1e6 nm, and divided by the gain of 2080 that gives
    // about 480.8 nm.
    state.units.amplitude = AmplitudeMeasurement{1e6 / 2080.0, nS + 3 * static_cast<int>(nRate), 1,
                                                 nS, nS + 10 * static_cast<int>(nRate)};
    const std::string xml =
        PickFileText(state, PickFileFormat::QuakeMl, Instant{1'798'700'000'123'456});
    const std::vector<std::string> errors = BedViolations(xml);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors) << "\n" << xml;

    const auto root = MiniXmlReader(xml).Document();
    const XmlElement* event = root->First("eventParameters")->First("event");
    const XmlElement* amplitude = event->First("amplitude");
    ASSERT_NE(amplitude, nullptr) << xml;
    EXPECT_EQ(Trim(amplitude->First("type")->text), "AML");
    EXPECT_EQ(Trim(amplitude->First("unit")->text), "m");
    // The document gives metres: 1e-3 / 2080 is about 4.81e-7. The tolerance leaves room for a
    // text with some six significant digits.
    EXPECT_NEAR(std::atof(Trim(amplitude->First("genericAmplitude")->First("value")->text).c_str()),
                1e-3 / 2080.0, 1e-12);
    // The window is counted in seconds from its own start at S. Counted around the reading 3 s
    // later it would show 3 and 7 instead of 0 and 10.
    EXPECT_EQ(Trim(amplitude->First("timeWindow")->First("begin")->text), "0");
    EXPECT_EQ(Trim(amplitude->First("timeWindow")->First("end")->text), "10");
    // The amplitude must name the S pick by the very identifier that pick carries in this
    // document.
    EXPECT_EQ(Trim(amplitude->First("pickID")->text),
              PicksByPhase(*root).at("S")->attributes.at("publicID"));
    std::map<std::string, const XmlElement*> magnitudes;
    for (const XmlElement* m : event->All("stationMagnitude"))
        magnitudes[Trim(m->First("type")->text)] = m;
    // ML comes from the amplitude and Md from the length of the signal, so both kinds are expected
    // side by side.
    ASSERT_EQ(magnitudes.size(), 2u) << xml;
    EXPECT_EQ(Trim(magnitudes.at("ML")->First("amplitudeID")->text),
              amplitude->attributes.at("publicID"));
    // 1 mm on the classic trace at R = (ts - tp) x1 km.
    const double dR = state.picks.dIntervalSP * 7.6;
    char szMl[16];
    // The formula is worked out again here and printed with two decimals, so the comparison is
    // between texts. With an S-P time of 5 s, dR is 38 km and the sum 2.68 + 1.75 + 0.07 - 2.09
    // gives 2.42.
    std::snprintf(szMl, sizeof szMl, "%.2f",
                  std::log10(1e6 / 2080.0) + 1.11 * std::log10(dR) + 0.00189 * dR - 2.09);
    EXPECT_EQ(Trim(magnitudes.at("ML")->First("mag")->First("value")->text), szMl);
    // Md does not rest on the amplitude, so it must not refer to it.
    EXPECT_EQ(magnitudes.at("Md")->First("amplitudeID"), nullptr);
}

TEST(QuakeMlPicks, TheCheckerCatchesADanglingAmplitudeReference) {
    SavedPicks picks;
    picks.p = SavedPick{};
    // The amplitude refers to the S pick, so that pick has to exist for the unedited document to
    // pass.
    picks.s = SavedPick{};
    picks.amplitude = SavedAmplitude{};
    picks.amplitude->localMagnitude = 2.0;
    std::string xml = QuakeMlOfPicks(picks);
    EXPECT_TRUE(BedViolations(xml).empty()) << ::testing::PrintToString(BedViolations(xml));
    // The closing tag in the search text picks out the reference in the amplitude and passes over
    // the publicID of the pick itself, which ends the same way.
    const auto at = xml.find("/pick/S</pickID>");
    ASSERT_NE(at, std::string::npos);
    // The 7 characters are "/pick/S". What comes after them stays, so the document is still
    // well-formed and just the reference leads nowhere.
    xml.replace(at, 7, "/pick/Q");
    EXPECT_FALSE(BedViolations(xml).empty());
}

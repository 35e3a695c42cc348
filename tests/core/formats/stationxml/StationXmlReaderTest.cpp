// SPDX-License-Identifier: GPL-3.0-or-later
// The StationXML reader: what it takes from the files of three versions, which epoch a time
// selects, and the message of each fault.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/formats/stationxml/StationXmlReader.h"
#include "core/formats/stationxml/StationXmlTime.h"

using namespace tremvik;

namespace {

// Reads StationXML from fixture files and from text built here, then looks up channel responses by
// code and time. ReadStationXmlFile and ReadStationXml both give a StationXmlResult: either an
// error for the whole file, or an inventory in which a single channel may carry a fault.
// FindChannelResponse searches that inventory and passes the channel's fault on as its own error.
// The time functions are tested on their own at the end, though the earlier tests already use them
// to choose epochs. The folder ends in a slash because file names are appended directly, also in
// the expected messages.
const std::string kFolder = std::string(TREMVIK_FIXTURES) + "/stationxml/";

// Takes the first channel of the first station of the first network. at() throws if a level is
// empty, so a failed read does not go on to an invalid element. The reference points into r, which
// must outlive it.
const StationChannel& OnlyChannel(const StationXmlResult& r) {
    return r.inventory.networks.at(0).stations.at(0).channels.at(0);
}

TEST(StationXmlReader, ReadsTheStationServiceLayoutOfABroadbandStation) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "broadband-station-service.xml");
    ASSERT_TRUE(r.bRead) << r.error;
    ASSERT_EQ(r.inventory.networks.size(), 1u);
    const NetworkRecord& net = r.inventory.networks[0];
    EXPECT_EQ(net.code, "XT");
    ASSERT_EQ(net.stations.size(), 1u);
    const StationRecord& sta = net.stations[0];
    EXPECT_EQ(sta.code, "BBS");
    EXPECT_DOUBLE_EQ(sta.dLatitude, 63.8123);
    EXPECT_DOUBLE_EQ(sta.dLongitude, -20.1456);
    EXPECT_DOUBLE_EQ(sta.dElevation, 412.0);
    ASSERT_EQ(sta.channels.size(), 3u);
    EXPECT_EQ(ChannelCode(sta.channels[0]), "XT.BBS.00.HHE");
    EXPECT_EQ(ChannelCode(sta.channels[2]), "XT.BBS.00.HHZ");
    const StationChannel& z = sta.channels[2];
    EXPECT_EQ(z.fault, "");
    EXPECT_EQ(z.nStartMicros, 1577836800000000);  // 2020-01-01T00:00:00Z
    EXPECT_EQ(z.nEndMicros, kOpenEndMicros);
    EXPECT_DOUBLE_EQ(z.dSampleRate, 100.0);
    EXPECT_DOUBLE_EQ(z.dDepth, 2.5);
    // Both parts are optional, so this has to stop the test before they are dereferenced below.
    ASSERT_TRUE(z.response && z.response->sensitivity);
    EXPECT_EQ(z.response->sensitivity->inputUnits, "m/s");
    EXPECT_EQ(z.response->sensitivity->outputUnits, "counts");
    EXPECT_DOUBLE_EQ(z.response->sensitivity->dFrequency, 1.0);
    ASSERT_EQ(z.response->stages.size(), 5u);
    // stages counts from 0 while the file numbers stages from 1. std::get throws if the stage
    // holds another kind of filter, so it checks the type too.
    const auto& pz = std::get<PolesZerosFilter>(z.response->stages[0].filter);
    EXPECT_EQ(pz.type, PzTransferType::LaplaceRadians);
    EXPECT_EQ(pz.zeros.size(), 6u);
    ASSERT_EQ(pz.poles.size(), 10u);
    EXPECT_EQ(pz.poles[0], std::complex<double>(-0.036614, 0.037059));
    EXPECT_DOUBLE_EQ(z.response->stages[0].dGain, 1500.0);
    EXPECT_EQ(z.response->stages[0].outputUnits, "V");
    const auto& adc = std::get<CoefficientsFilter>(z.response->stages[1].filter);
    EXPECT_EQ(adc.adNumerator, std::vector<double>{1.0});
    EXPECT_DOUBLE_EQ(z.response->stages[1].dGain, 419430.0);
    // The symmetric FIRs list half their taps; the reader unfolds them.
    const auto& even = std::get<FirStageFilter>(z.response->stages[2].filter);
    // Even symmetry mirrors every listed tap, so 12 become 24. Odd symmetry has a middle tap that
    // is not repeated, so 31 taps come from 16 listed ones.
    EXPECT_EQ(even.symmetry, FirSymmetry::Even);
    EXPECT_EQ(even.adListed.size(), 12u);
    EXPECT_EQ(even.adCoefficients.size(), 24u);
    const auto& odd = std::get<FirStageFilter>(z.response->stages[3].filter);
    EXPECT_EQ(odd.symmetry, FirSymmetry::Odd);
    EXPECT_EQ(odd.adCoefficients.size(), 31u);
    // With 31 taps the middle one is at index 15, and its two neighbours must be equal. An
    // unfolding that repeated the middle tap would shift them.
    EXPECT_EQ(odd.adCoefficients[14], odd.adCoefficients[16]);
    EXPECT_EQ(std::get<FirStageFilter>(z.response->stages[4].filter).adCoefficients.size(), 40u);
    ASSERT_TRUE(z.response->stages[3].decimation);
    EXPECT_DOUBLE_EQ(z.response->stages[3].decimation->dInputSampleRate, 800.0);
    EXPECT_EQ(z.response->stages[3].decimation->nFactor, 4);
    // Fifteen samples at the input rate of 800 Hz are 0.01875 s, the delay of a symmetric filter
    // of 31 taps. The correction has the same value and so cancels it.
    EXPECT_DOUBLE_EQ(z.response->stages[3].decimation->dDelay, 15.0 / 800.0);
    EXPECT_DOUBLE_EQ(z.response->stages[3].decimation->dCorrection, 15.0 / 800.0);
}

// The pole type must follow the file, as LaplaceHertz and LaplaceRadians differ by a factor of 2
// pi in each pole and zero.
TEST(StationXmlReader, ReadsVersionOneZeroWithHertzPolesAndALocation) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "paz-hertz.xml");
    ASSERT_TRUE(r.bRead) << r.error;
    const StationChannel& c = OnlyChannel(r);
    EXPECT_EQ(ChannelCode(c), "XX.SP2.10.SHZ");
    EXPECT_EQ(c.fault, "");
    EXPECT_EQ(c.nStartMicros, 1425168000000000);  // 2015-03-01T00:00:00, no zone: UTC
    const auto& pz = std::get<PolesZerosFilter>(c.response->stages.at(0).filter);
    EXPECT_EQ(pz.type, PzTransferType::LaplaceHertz);
    EXPECT_DOUBLE_EQ(pz.dNormalizationFactor, 1.02);
}

TEST(StationXmlReader, TheEpochWhoseSpanHoldsTheTimeIsChosen) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "paz-radians.xml");
    ASSERT_TRUE(r.bRead) << r.error;
    // Both epochs meet at this instant. An epoch includes its start and excludes its end: one
    // microsecond earlier still belongs to the first, with a gain of 28.8, and the instant itself
    // to the second, with 57.6.
    const std::int64_t change = *ParseIsoTimeMicros("2022-06-01T12:00:00.5Z");
    struct Row {
        const char* szName;
        std::int64_t nMicros;
        double dStageGain;  // 0: none
    } const rows[] = {{"first epoch", change - 1, 28.8},
                      {"second from its first microsecond", change, 57.6},
                      {"second, open end", change + 86400000000LL * 3650, 57.6},
                      {"before either", *ParseIsoTimeMicros("2018-12-31T23:59:59Z"), 0}};
    // The gain tells which epoch was chosen, since the code is the same for both. In the last row
    // the channel is known but no epoch holds the time, so the message names the time asked for,
    // written with six decimals.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        const ResponseMatch m = FindChannelResponse(r.inventory, "XX.SP1..EHZ", row.nMicros);
        if (row.dStageGain == 0) {
            EXPECT_EQ(m.pChannel, nullptr);
            EXPECT_EQ(m.error, kFolder +
                                   "paz-radians.xml: XX.SP1..EHZ: no response for "
                                   "2018-12-31T23:59:59.000000Z");
        } else {
            ASSERT_NE(m.pChannel, nullptr) << m.error;
            EXPECT_EQ(m.error, "");
            EXPECT_DOUBLE_EQ(m.pChannel->response->stages.at(0).dGain, row.dStageGain);
        }
    }
    // Two hyphens mean the same as a location left blank. The two lookups after it keep apart a
    // well-formed code that is not loaded and a code with only three parts, which is refused for
    // its form.
    EXPECT_EQ(FindChannelResponse(r.inventory, "XX.SP1.--.EHZ", change).error, "");
    EXPECT_EQ(FindChannelResponse(r.inventory, "XX.SP1..EHN", change).error,
              "XX.SP1..EHN: no station response loaded");
    EXPECT_EQ(FindChannelResponse(r.inventory, "XX.SP1.EHZ", change).error,
              "XX.SP1.EHZ: not a NET.STA.LOC.CHA code");
}

TEST(StationXmlReader, MergedFilesAreSearchedTogether) {
    StationXmlResult a = ReadStationXmlFile(kFolder + "paz-radians.xml");
    StationXmlResult b = ReadStationXmlFile(kFolder + "fir-stage.xml");
    ASSERT_TRUE(a.bRead && b.bRead);
    // The second inventory is moved from, so only a is searched from here on. Each channel keeps
    // the name of the file it came from, which messages need once several files are merged.
    MergeInventory(a.inventory, std::move(b.inventory));
    const std::int64_t t = *ParseIsoTimeMicros("2023-01-01T00:00:00Z");
    EXPECT_EQ(FindChannelResponse(a.inventory, "XX.SP1..EHZ", t).error, "");
    const ResponseMatch m = FindChannelResponse(a.inventory, "XX.FIR1.00.HHZ", t);
    ASSERT_NE(m.pChannel, nullptr);
    EXPECT_EQ(m.pChannel->file, kFolder + "fir-stage.xml");
}

// A one-stage channel in which each case changes one thing.
std::string Channel(const std::string& szVersion, const std::string& szType,
                    const std::string& szGain, const std::string& szSensFreq,
                    const std::string& szUnits, const std::string& szExtraStage = "") {
    // Each raw string ends at a bracket followed by a quote, so the quote before the version is
    // part of the XML and its partner opens the next piece. The units go into both the sensitivity
    // and stage 1, so changing them does not make the two disagree. The sample rate is fixed at
    // 100, which puts the Nyquist frequency at 50 Hz, and the extra stage follows stage 1, whose
    // output is V.
    return R"(<?xml version="1.0"?>
<FDSNStationXML xmlns="http://www.fdsn.org/xml/station/1" schemaVersion=")" +
           szVersion + R"(">
 <Source>t</Source><Created>2026-01-01T00:00:00Z</Created>
 <Network code="XX"><Station code="BAD"><Latitude>0</Latitude><Longitude>0</Longitude>
  <Elevation>0</Elevation><Site><Name>s</Name></Site>
  <Channel code="HHZ" locationCode="00" startDate="2020-01-01T00:00:00Z">
   <Latitude>0</Latitude><Longitude>0</Longitude><Elevation>0</Elevation><Depth>0</Depth>
   <SampleRate>100</SampleRate>
   <Response>
    <InstrumentSensitivity><Value>100</Value><Frequency>)" +
           szSensFreq + R"(</Frequency>
     <InputUnits><Name>)" +
           szUnits + R"(</Name></InputUnits><OutputUnits><Name>V</Name></OutputUnits>
    </InstrumentSensitivity>
    <Stage number="1"><PolesZeros>
     <InputUnits><Name>)" +
           szUnits + R"(</Name></InputUnits><OutputUnits><Name>V</Name></OutputUnits>
     <PzTransferFunctionType>)" +
           szType + R"(</PzTransferFunctionType>
     <NormalizationFactor>1</NormalizationFactor><NormalizationFrequency>1</NormalizationFrequency>
     <Pole number="0"><Real>-1</Real><Imaginary>0</Imaginary></Pole>
    </PolesZeros><StageGain><Value>)" +
           szGain + R"(</Value><Frequency>1</Frequency></StageGain></Stage>)" + szExtraStage +
           R"(
   </Response>
  </Channel></Station></Network>
</FDSNStationXML>
)";
}

// The sound baseline: the gain of stage 1 equals the sensitivity of 100, and 1 Hz lies below the
// Nyquist frequency.
std::string Good() {
    return Channel("1.1", "LAPLACE (RADIANS/SECOND)", "100", "1", "M/S");
}

TEST(StationXmlReader, EachFaultGivesItsMessage) {
    // Takes A where stage 1 gives V, so the chain breaks between the two. Its decimation is
    // present, which keeps the missing-decimation fault out of this case.
    const std::string kCurrent =
        "<Stage number=\"2\"><Coefficients><InputUnits><Name>A</Name>"
        "</InputUnits><OutputUnits><Name>COUNTS</Name></OutputUnits>"
        "<CfTransferFunctionType>DIGITAL</CfTransferFunctionType>"
        "<Numerator>1</Numerator></Coefficients>"
        "<Decimation><InputSampleRate>100</InputSampleRate>"
        "<Factor>1</Factor></Decimation></Stage>";
    // Takes V as stage 1 gives it, so the units follow on and only the absent decimation is at
    // fault.
    const std::string kNoDecimation =
        "<Stage number=\"2\"><FIR><InputUnits><Name>V</Name>"
        "</InputUnits><OutputUnits><Name>COUNTS</Name>"
        "</OutputUnits><Symmetry>NONE</Symmetry>"
        "<NumeratorCoefficient>1</NumeratorCoefficient></FIR>"
        "<StageGain><Value>1</Value><Frequency>0</Frequency>"
        "</StageGain></Stage>";
    const std::string p = "st.xml: XX.BAD.00.HHZ: ";
    // A row sets at most one of the two expectations. A file error ends the row early; otherwise
    // the file must be read, and its channel must show exactly the given fault or none.
    struct Row {
        const char* szName;
        std::string text;
        std::string szFileError;     // the whole file refused
        std::string szChannelFault;  // else the channel's fault
    } const rows[] = {
        {"well-formed and sound", Good(), "", ""},
        {"not well-formed", Good().substr(0, 300), "st.xml: not well-formed XML (", ""},
        {"another document", "<?xml version=\"1.0\"?><q:quakeml xmlns:q=\"x\"/>",
         "st.xml: not FDSN StationXML (the root element is <q:quakeml>)", ""},
        {"version 2.0", Channel("2.0", "LAPLACE (RADIANS/SECOND)", "1", "1", "M/S"),
         "st.xml: StationXML version 2.0 is not 1.0, 1.1 or 1.2", ""},
        {"no version", Channel("", "LAPLACE (RADIANS/SECOND)", "1", "1", "M/S"),
         "st.xml: StationXML without a schemaVersion", ""},
        {"stage gain 0", Channel("1.1", "LAPLACE (RADIANS/SECOND)", "0", "1", "M/S"), "",
         p + "stage 1 has a gain of 0"},
        {"unknown pole unit", Channel("1.1", "LAPLACE (DEGREES/SECOND)", "1", "1", "M/S"), "",
         p + "stage 1 has poles and zeros of unknown type \"LAPLACE (DEGREES/SECOND)\""},
        {"sensitivity above Nyquist", Channel("1.2", "LAPLACE (HERTZ)", "1", "80", "M/S"), "",
         p + "the sensitivity's frequency 80 Hz is outside 0 to 50 Hz"},
        {"pressure in", Channel("1.1", "LAPLACE (RADIANS/SECOND)", "1", "1", "PA"), "",
         p + "its input units \"PA\" cannot be converted to ground motion"},
        {"units that do not follow on",
         Channel("1.1", "LAPLACE (RADIANS/SECOND)", "1", "1", "M/S", kCurrent), "",
         p + "stage 2 takes \"A\" but stage 1 gives \"V\""},
        {"digital stage without decimation",
         Channel("1.1", "LAPLACE (RADIANS/SECOND)", "1", "1", "M/S", kNoDecimation), "",
         p + "stage 2 is digital but has no decimation"},
        {"gain not a number", Channel("1.1", "LAPLACE (RADIANS/SECOND)", "1e", "1", "M/S"), "",
         p + "stage 1 gain has Value \"1e\", not a number"},
    };
    // The frequency of 80 Hz is refused because half the rate of 100 is 50. The gain "1e" shows
    // that a number has to fill the whole element, as a parser content with the leading 1 would
    // let it pass.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        const StationXmlResult r = ReadStationXml(row.text, "st.xml");
        if (!row.szFileError.empty()) {
            EXPECT_FALSE(r.bRead);
            // Only the beginning is compared, because the text after the opening bracket of the
            // not well-formed message is not fixed here. The full error is printed on failure.
            EXPECT_EQ(r.error.substr(0, row.szFileError.size()), row.szFileError) << r.error;
            continue;
        }
        ASSERT_TRUE(r.bRead) << r.error;
        // A faulty channel does not refuse its file, so other channels could still be used. The
        // fault is kept with the channel, and the lookup below must return the same words. Its
        // time in 2024 lies in the open epoch that began in 2020, so no time error can take their
        // place.
        EXPECT_EQ(OnlyChannel(r).fault, row.szChannelFault);
        const ResponseMatch m = FindChannelResponse(r.inventory, "XX.BAD.00.HHZ",
                                                    *ParseIsoTimeMicros("2024-01-01T00:00:00Z"));
        EXPECT_EQ(m.error, row.szChannelFault);
    }
}

TEST(StationXmlReader, AMissingFileSaysItCannotBeRead) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "no-such-file.xml");
    EXPECT_FALSE(r.bRead);
    EXPECT_EQ(r.error, kFolder + "no-such-file.xml: cannot be read");
}

// All results are microseconds since 1970 in UTC, and a text without a zone counts as UTC. An
// offset is subtracted, so 01:00 at +01:00 is midnight. Digits past the sixth decimal are cut, so
// .1234567 gives 123456, and blanks around the text are ignored. Refused are 29 February 2021, as
// that is no leap year, month 13, a decimal point without digits and a blank in place of the T.
TEST(StationXmlTime, ParsesTheFormsFilesUse) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> nMicros;
    } const rows[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2020-01-01T00:00:00.0000Z", 1577836800000000},
        {"2020-01-01T00:00:00", 1577836800000000},
        {"2020-01-01", 1577836800000000},
        {"2020-01-01T01:00:00+01:00", 1577836800000000},
        {"2020-02-29T12:34:56.1234567Z", 1582979696123456},
        {"1969-12-31T23:59:59.5Z", -500000},
        {" 2599-12-31T23:59:59Z\n", 19880899199000000},
        {"2021-02-29T00:00:00Z", std::nullopt},
        {"2020-13-01", std::nullopt},
        {"2020-01-01T00:00:00.Z", std::nullopt},
        {"2020-01-01 00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseIsoTimeMicros(row.text), row.nMicros);
        if (row.nMicros) {
            // Comparing through a second parse checks the formatter without fixing its layout, and
            // shows that no microsecond is lost, also before 1970 and in 2599.
            EXPECT_EQ(ParseIsoTimeMicros(FormatIsoTimeMicros(*row.nMicros)), row.nMicros);
        }
    }
    // Half a second before 1970 has to be split downwards, into second -1 and 500000 microseconds.
    // Division rounding towards zero would leave a negative fraction.
    EXPECT_EQ(FormatIsoTimeMicros(-500000), "1969-12-31T23:59:59.500000Z");
}

}  // namespace

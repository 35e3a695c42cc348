// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/inspect/HeaderRows.h"
#include "core/model/TremvikState.h"

using namespace tremvik;

namespace {

// Checks the field and value texts that the header view lists for each kind of recording. Every
// test fills a header structure with known values, turns it into rows and compares them with
// literal texts. The MiniSEED tests share this sample header and vary its encoding, byte order or
// the chosen flag. The last test goes through the program state instead, where the loaded flag,
// the file kind and the first slot decide which header is turned into rows.
MiniSeedChannelInfo SampleMiniSeed() {
    MiniSeedChannelInfo h;
    h.cQuality = 'D';
    h.station = "ST1  ";
    h.location = "00";
    h.channel = "HHZ";
    h.network = "XX";
    h.nYear = 2016;
    h.nDayOfYear = 60;
    h.nDay = 29;
    h.nMonth = 2;
    h.nHour = 12;
    h.nMinute = 5;
    h.nSecond = 7;
    h.nMilliseconds = 5;
    h.nSamples = 3968;
    h.nSamplingRate = 100;
    h.nSampleRateMultiplier = 2;
    h.nBlockettes = 1;
    h.nTimeCorrection = -3;
    h.nDataOffset = 64;
    h.nEncoding = 10;
    h.nByteOrder = 0;
    h.nRecordLength = 4096;
    h.nFrameCount = 440;
    return h;
}

// Comparing whole vectors fixes the order and number of the rows as well as their texts. The
// station code keeps its trailing blanks, and the BLOCKETTE 1000 row is a caption whose value is
// empty, without even the colon. Day 60 of the leap year 2016 is 31 + 29, hence 29/02/2016.
TEST(HeaderRows, MiniSeedRowsAsTheViewShowsThem) {
    const std::vector<HeaderRow> expected = {
        {"station code", ": ST1  "},
        {"location identifier", ": 00"},
        {"channel identifier", ": HHZ"},
        {"network code", ": XX"},
        {"quality indicator", ": D"},
        {"year", ": 2016"},
        {"julian day", ": 60 (29/02/2016)"},
        {"start time", ": 12:05:07.5"},
        {"number of samples", ": 3968"},
        {"sample rate factor", ": 100"},
        {"sample rate multiplier", ": 2"},
        {"number of blockettes", ": 1"},
        {"time correction", ": -3"},
        {"data offset", ": 64"},
        {"BLOCKETTE 1000", ""},
        {"encoding", ": STEIM 1 Compression (val:10)"},
        {"byte order", ": Little endian (val:0)"},
        {"record length", ": 4096"},
        {"frame count", ": 440"},
    };
    EXPECT_EQ(MiniSeedHeaderRows(SampleMiniSeed(), true), expected);
}

TEST(HeaderRows, MiniSeedEncodingAndByteOrderTexts) {
    // The codes are plain int here and are narrowed to bytes when copied into the header, so they
    // must stay within 0 to 255.
    struct Case {
        int nEncoding, nByteOrder;
        const char* szEncoding;
        const char* szByteOrder;
    };
    for (const Case& c : {Case{.nEncoding = 10,
                         .nByteOrder = 0,
                         .szEncoding = ": STEIM 1 Compression (val:10)",
                         .szByteOrder = ": Little endian (val:0)"},
                          Case{.nEncoding = 11,
                          .nByteOrder = 1,
                          .szEncoding = ": STEIM 2 Compression (val:11)",
                          .szByteOrder = ": Big endian (val:1)"},
                          Case{.nEncoding = 10,
                          .nByteOrder = 1,
                          .szEncoding = ": STEIM 1 Compression (val:10)",
                          .szByteOrder = ": Big endian (val:1)"},
                          Case{.nEncoding = 3,
                          .nByteOrder = 7,
                          .szEncoding = ": 32-bit integers (val:3)",
                          .szByteOrder = ": unknown (val:7)"},
                          Case{.nEncoding = 30,
                          .nByteOrder = 0,
                          .szEncoding = ": unknown (val:30)",
                          .szByteOrder = ": Little endian (val:0)"},
                          Case{.nEncoding = 255,
                          .nByteOrder = 255,
                          .szEncoding = ": unknown (val:255)",
                          .szByteOrder = ": unknown (val:255)"}}) {
        // Starting from a fresh sample each time keeps one case's codes out of the next.
        MiniSeedChannelInfo h = SampleMiniSeed();
        h.nEncoding = static_cast<std::uint8_t>(c.nEncoding);
        h.nByteOrder = static_cast<std::uint8_t>(c.nByteOrder);
        const auto rows = MiniSeedHeaderRows(h, true);
        // Counting from zero, encoding is row 15 and byte order row 16, after the BLOCKETTE 1000
        // caption at 14. A row inserted above them shifts both. Codes without a known text still
        // show their number, as in unknown (val:30).
        EXPECT_EQ(rows[15].strValue, c.szEncoding);
        EXPECT_EQ(rows[16].strValue, c.szByteOrder);
    }
}

// With the flag false, all 19 rows and their field names remain but the values are blank, so the
// view keeps its layout. The size is asserted first because rows[0] would be invalid on an empty
// result.
TEST(HeaderRows, MiniSeedChannelOneNotChosenShowsEmptyValues) {
    const auto rows = MiniSeedHeaderRows(SampleMiniSeed(), false);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0].strField, "station code");
    for (const auto& row : rows) EXPECT_TRUE(row.strValue.empty()) << row.strField;
}

TEST(HeaderRows, EarthDataRowsAsTheViewShowsThem) {
    EarthDataHeader h;
    h.pr2Text = "PR2";
    h.nSizeofPR2 = 456;
    h.nBufVersion = 3;
    h.nAcqVersion = 7;
    h.nTimeStandard = 2;
    h.diskId = "DISK-0042";
    h.nDay = 5;
    h.nMonth = 3;
    h.nYear = 14;
    h.nHour = 10;
    h.nMinute = 3;
    h.nSecond = 9;
    // Each pair is printed in stored order, so 0x12, 0x34 reads 1234. The first four use
    // lower-case digits and the fifth upper-case; the letters in the last two pairs make that
    // difference visible.
    h.abVerify = {{{0x12, 0x34}, {0x00, 0x0A}, {0xFF, 0xFF}, {0xAB, 0xCD}, {0xCD, 0xAB}}};
    h.nDigitisers = 1;
    h.nComps = 3;
    h.nSampleRate = 100;
    h.nFileDuration = 600;
    // The eight bytes come out as four groups of two, in lower case and with leading zeros kept,
    // giving 9a00 01ff 1020 3040.
    h.abSpare = {0x9A, 0x00, 0x01, 0xFF, 0x10, 0x20, 0x30, 0x40};
    h.userText = "ST1";
    h.chaText = "CHA";
    h.nSizeofCHA = 5;
    h.modText = "MOD";
    h.nSizeofMOD = 42;
    h.nBlockCount = 12;
    h.nGpsFlags = 3;
    // A negative block number must keep its sign in the text.
    h.nGpsBlock = -1;
    h.gpsMessage = "$GPRMC";
    h.datText = "DAT";
    h.nSizeofDAT = 12000;
    const std::vector<HeaderRow> expected = {
        {"PR2txt", ": PR2"},
        {"sizeofPR2", ": 456"},
        {"BufVersion", ": 3"},
        {"AcqVersion", ": 7"},
        {"timeStandard", ": 2"},
        {"Disk_ID", ": DISK-0042"},
        {"Date", ": 05/03/14"},
        {"Time", ": 10:03:09"},
        {"Verify1", ": 1234"},
        {"Verify2", ": 000a"},
        {"Verify3", ": ffff"},
        {"Verify4", ": abcd"},
        {"Verify5", ": CDAB"},
        {"Digitisers", ": 1"},
        {"nComps", ": 3"},
        {"SampleRate", ": 100 sps"},
        {"FileDuration", ": 600 sec"},
        {"Spare", ": 9a00 01ff 1020 3040"},
        {"UserText", ": ST1"},
        {"CHAtxt", ": CHA"},
        {"sizeofCHA", ": 5"},
        {"MODtxt", ": MOD"},
        {"sizeofMOD", ": 42"},
        {"BlockCount", ": 12"},
        {"GpsFlags", ": 3"},
        {"GpsBlock", ": -1"},
        {"GpsMessage", ": $GPRMC"},
        {"DATtxt", ": DAT"},
        {"sizeofDAT", ": 12000"},
    };
    EXPECT_EQ(EarthDataHeaderRows(h), expected);
}

// A dot goes in after the second character of a version, so 0102 reads 01.02. Date and time parts
// are padded to two digits, which is why second 0 shows as 00. The duration is given in minutes
// here but in seconds for EarthData.
TEST(HeaderRows, NativeRowsAsTheViewShowsThem) {
    NativeHeader h;
    h.headerId = "HEADER1";
    h.stationId = "ST1";
    h.hardwareVersion = "0102";
    h.softwareVersion = "2a3";  // one character short: the row ends there
    h.nDay = 5;
    h.nMonth = 3;
    h.nYear = 14;
    h.nHour = 10;
    h.nMinute = 30;
    h.nSecond = 0;
    h.latitude = "N 45.12345";
    h.longitude = "E 012.54321";
    h.nChannels = 3;
    h.nSamplingRate = 100;
    h.nFileDuration = 10;
    h.nSupplyVoltage = 12400;
    h.nDataSize = 540000;
    const std::vector<HeaderRow> expected = {
        {"Header ID", ": HEADER1"},      {"Station ID", ": ST1"},
        {"Hardware version", ": 01.02"}, {"Software version", ": 2a.3"},
        {"Date", ": 05/03/14"},          {"Time", ": 10:30:00"},
        {"Latitude", ": N 45.12345"},    {"Longitude", ": E 012.54321"},
        {"Number of channels", ": 3"},   {"Sampling rate", ": 100 sps"},
        {"File duration", ": 10 min"},   {"Supply voltage", ": 12400 mV"},
        {"Data size", ": 540000"},
    };
    EXPECT_EQ(NativeHeaderRows(h), expected);
}

// All three headers are filled at once with different first values, so a row taken from the wrong
// header is noticed.
TEST(HeaderRows, ChosenByTheLoadedKind) {
    TremvikState state;
    state.headers.native.headerId = "HEADER1";
    state.headers.earthData.pr2Text = "SSM";
    state.headers.miniSeed[0] = SampleMiniSeed();
    // The loaded flag is tested before the kind: filled headers give no rows until it is set.
    EXPECT_TRUE(HeaderRowsOf(state).empty()) << "no recording loaded";
    state.bRecordingLoaded = true;
    state.nFileKind = FileKind::Native;
    // Only the header ID was set, so the 13 rows appear whether or not their fields were filled
    // in.
    EXPECT_EQ(HeaderRowsOf(state).size(), 13u);
    state.nFileKind = FileKind::EarthData;
    EXPECT_EQ(HeaderRowsOf(state)[0].strValue, ": SSM");
    state.nFileKind = FileKind::MiniSeed;
    state.aSlot[0].bNotChosen = false;
    EXPECT_EQ(HeaderRowsOf(state)[0].strValue, ": ST1  ");
    // The slot's flag has the opposite sense to the argument of MiniSeedHeaderRows: true here
    // means blank values, though the rows themselves remain.
    state.aSlot[0].bNotChosen = true;
    EXPECT_EQ(HeaderRowsOf(state)[0].strValue, "");
    state.nFileKind = FileKind::Ascii;
    EXPECT_TRUE(HeaderRowsOf(state).empty());
    // A number outside the known kinds gives an empty list, just as ASCII does.
    state.nFileKind = 9;
    EXPECT_TRUE(HeaderRowsOf(state).empty());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inspect/HeaderRows.h"

#include <cstdarg>
#include <cstdio>

#include "core/model/TremvikState.h"

namespace tremvik {

namespace {

// Texts are built as printf builds them into the view's 200-character buffer.
std::string Format(const char* szFormat, ...) {
    // Longer texts are cut to 199 characters and the terminator. The result is read back as a C
    // string, so a NUL printed through %c ends it early.
    char abBuffer[200];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(abBuffer, sizeof abBuffer, szFormat, args);
    va_end(args);
    return abBuffer;
}

// The n-th character of a text, NUL beyond its end.
int Char(const std::string& text, std::size_t n) {
    // Going through unsigned char keeps bytes above 127 positive.
    return n < text.size() ? static_cast<unsigned char>(text[n]) : 0;
}

}  // namespace

// Lays out the native header in fixed order, one row per field, with the ": " that opens the value
// as part of the text. The four version characters are split in pairs: "1203" shows as ": 12.03".
// A shorter version string is not read past its end: Char supplies NULs, Format stops at the first
// one, and "12" shows as ": 12.".
std::vector<HeaderRow> NativeHeaderRows(const NativeHeader& h) {
    const std::string& hw = h.hardwareVersion;
    const std::string& sw = h.softwareVersion;
    return {
        {"Header ID", Format(": %s", h.headerId.c_str())},
        {"Station ID", Format(": %s", h.stationId.c_str())},
        {"Hardware version",
         Format(": %c%c.%c%c", Char(hw, 0), Char(hw, 1), Char(hw, 2), Char(hw, 3))},
        {"Software version",
         Format(": %c%c.%c%c", Char(sw, 0), Char(sw, 1), Char(sw, 2), Char(sw, 3))},
        {"Date", Format(": %02d/%02d/%d", h.nDay, h.nMonth, h.nYear)},
        {"Time", Format(": %02d:%02d:%02d", h.nHour, h.nMinute, h.nSecond)},
        {"Latitude", Format(": %s", h.latitude.c_str())},
        {"Longitude", Format(": %s", h.longitude.c_str())},
        {"Number of channels", Format(": %d", h.nChannels)},
        {"Sampling rate", Format(": %d sps", h.nSamplingRate)},
        {"File duration", Format(": %d min", h.nFileDuration)},
        {"Supply voltage", Format(": %d mV", h.nSupplyVoltage)},
        {"Data size", Format(": %d", h.nDataSize)},
    };
}

// Builds the rows in three steps to keep them in display order: the fields up to the time, then
// one row per entry of abVerify, then the rest. The middle part follows the size of the array, so
// its row count is not fixed here.
std::vector<HeaderRow> EarthDataHeaderRows(const EarthDataHeader& h) {
    std::vector<HeaderRow> rows = {
        {"PR2txt", Format(": %s", h.pr2Text.c_str())},
        {"sizeofPR2", Format(": %d", static_cast<int>(h.nSizeofPR2))},
        {"BufVersion", Format(": %d", h.nBufVersion)},
        {"AcqVersion", Format(": %d", h.nAcqVersion)},
        {"timeStandard", Format(": %d", h.nTimeStandard)},
        {"Disk_ID", Format(": %s", h.diskId.c_str())},
        {"Date", Format(": %02d/%02d/%d", h.nDay, h.nMonth, h.nYear)},
        {"Time", Format(": %02d:%02d:%02d", h.nHour, h.nMinute, h.nSecond)},
    };
    // Labels count from 1 while the index counts from 0, so index 4 is Verify5. Both formats take
    // the same two values, two hex digits each: the bytes 0A and 1F show as ": 0a1f", or as ":
    // 0A1F" for Verify5.
    for (std::size_t i = 0; i < h.abVerify.size(); ++i) {
        // Verify5 alone is shown in capitals.
        const char* szFormat = i == 4 ? ": %02X%02X" : ": %02x%02x";
        rows.push_back({"Verify" + std::to_string(i + 1),
                        Format(szFormat, h.abVerify[i][0], h.abVerify[i][1])});
    }
    // Eight spare bytes are read here by fixed index and shown as four groups of two, so abSpare
    // must hold at least eight.
    const auto& s = h.abSpare;
    rows.insert(rows.end(), {
                                {"Digitisers", Format(": %d", h.nDigitisers)},
                                {"nComps", Format(": %d", h.nComps)},
                                {"SampleRate", Format(": %d sps", h.nSampleRate)},
                                {"FileDuration", Format(": %d sec", h.nFileDuration)},
                                {"Spare", Format(": %02x%02x %02x%02x %02x%02x %02x%02x", s[0],
                                                 s[1], s[2], s[3], s[4], s[5], s[6], s[7])},
                                {"UserText", Format(": %s", h.userText.c_str())},
                                {"CHAtxt", Format(": %s", h.chaText.c_str())},
                                {"sizeofCHA", Format(": %d", h.nSizeofCHA)},
                                {"MODtxt", Format(": %s", h.modText.c_str())},
                                {"sizeofMOD", Format(": %d", h.nSizeofMOD)},
                                {"BlockCount", Format(": %d", h.nBlockCount)},
                                {"GpsFlags", Format(": %d", h.nGpsFlags)},
                                {"GpsBlock", Format(": %d", h.nGpsBlock)},
                                {"GpsMessage", Format(": %s", h.gpsMessage.c_str())},
                                {"DATtxt", Format(": %s", h.datText.c_str())},
                                {"sizeofDAT", Format(": %d", h.nSizeofDAT)},
                            });
    return rows;
}

// Field names and values are kept in two parallel lists that are joined by position. A field
// added, removed or moved in one list needs the same change at the same place in the other, or the
// values end up beside the wrong names.
std::vector<HeaderRow> MiniSeedHeaderRows(const MiniSeedChannelInfo& h, bool bChosen) {
    static const char* const kFields[] = {"station code",
                                          "location identifier",
                                          "channel identifier",
                                          "network code",
                                          "quality indicator",
                                          "year",
                                          "julian day",
                                          "start time",
                                          "number of samples",
                                          "sample rate factor",
                                          "sample rate multiplier",
                                          "number of blockettes",
                                          "time correction",
                                          "data offset",
                                          "BLOCKETTE 1000",
                                          "encoding",
                                          "byte order",
                                          "record length",
                                          "frame count"};
    std::vector<HeaderRow> rows;
    // Rows start with names only. For a channel that was not chosen they are returned like this,
    // before anything in h is looked at, so the view keeps its full list of fields.
    for (const char* szField : kFields) rows.push_back({szField, {}});
    if (!bChosen)
        return rows;

    // Picks a format rather than a finished text: each choice holds exactly one %d, which Format
    // fills with the code itself below. Code 11 gives ": STEIM 2 Compression (val:11)", and a code
    // not listed still shows its number after "unknown". The byte order works the same way.
    const char* szEncoding = h.nEncoding == 10   ? ": STEIM 1 Compression (val:%d)"
                             : h.nEncoding == 11 ? ": STEIM 2 Compression (val:%d)"
                             : h.nEncoding == 1  ? ": 16-bit integers (val:%d)"
                             : h.nEncoding == 2  ? ": 24-bit integers (val:%d)"
                             : h.nEncoding == 3  ? ": 32-bit integers (val:%d)"
                             : h.nEncoding == 4  ? ": IEEE floats (val:%d)"
                             : h.nEncoding == 5  ? ": IEEE doubles (val:%d)"
                                                 : ": unknown (val:%d)";
    const char* szByteOrder = h.nByteOrder == 0   ? ": Little endian (val:%d)"
                              : h.nByteOrder == 1 ? ": Big endian (val:%d)"
                                                  : ": unknown (val:%d)";
    // In the order of kFields. "BLOCKETTE 1000" is a heading for the fields after it, so its value
    // is an empty string that holds the place. The day of the year is followed by its calendar
    // date, as in ": 60 (29/02/2024)".
    const std::string values[] = {
        Format(": %s", h.station.c_str()),
        Format(": %s", h.location.c_str()),
        Format(": %s", h.channel.c_str()),
        Format(": %s", h.network.c_str()),
        Format(": %c", h.cQuality),
        Format(": %d", h.nYear),
        Format(": %d (%02d/%02d/%d)", h.nDayOfYear, h.nDay, h.nMonth, h.nYear),
        Format(": %02d:%02d:%02d.%d", h.nHour, h.nMinute, h.nSecond, h.nMilliseconds),
        Format(": %d", h.nSamples),
        Format(": %d", h.nSamplingRate),
        Format(": %d", h.nSampleRateMultiplier),
        Format(": %d", h.nBlockettes),
        Format(": %d", h.nTimeCorrection),
        Format(": %d", h.nDataOffset),
        std::string(),
        Format(szEncoding, h.nEncoding),
        Format(szByteOrder, h.nByteOrder),
        Format(": %d", h.nRecordLength),
        Format(": %d", static_cast<int>(h.nFrameCount)),
    };
    // The loop runs over the rows, so values must have at least as many entries as kFields; both
    // have 19.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].strValue = values[i];
    return rows;
}

// Chooses the layout by the kind of the loaded file and reads only the header that belongs to that
// kind. The load check comes first, so nothing is read from the headers before a recording is
// there. Kinds without a layout give an empty list, which callers can show or write like any
// other.
std::vector<HeaderRow> HeaderRowsOf(const TremvikState& state) {
    if (!state.bRecordingLoaded)
        return {};
    switch (state.nFileKind) {
        case FileKind::Native:
            return NativeHeaderRows(state.headers.native);
        case FileKind::EarthData:
            return EarthDataHeaderRows(state.headers.earthData);
        case FileKind::MiniSeed:
            // Only the first MiniSEED slot is shown. Its flag says "not chosen", while the
            // function expects "chosen", hence the negation.
            return MiniSeedHeaderRows(state.headers.miniSeed[0], !state.aSlot[0].bNotChosen);
        default:
            return {};
    }
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/ascii/AsciiFile.h"

#include <algorithm>
#include <string>

#include "core/base/DecimalText.h"
#include "core/base/Progress.h"
#include "core/formats/ByteView.h"

namespace tremvik {

namespace {

// Longer parts of the file name are cut to these lengths before they reach the header.
constexpr std::size_t kMaxStation = 5;
constexpr std::size_t kMaxDateTime = 9;
// The rate is derived from a fixed length of ten minutes, not from anything in the file.
constexpr std::int32_t kSecondsPerFile = 600;

// Accepts both kinds of slash, whatever the platform. A path without one is the name itself.
std::string_view FileName(std::string_view path) {
    const std::size_t nSlash = path.find_last_of("\\/");
    return nSlash == std::string_view::npos ? path : path.substr(nSlash + 1);
}

// Characters nFirst and nFirst + 1 of a text as a number; missing characters read as none.
std::int32_t TwoDigits(std::string_view text, std::size_t nFirst) {
    // substr throws when its start lies beyond the end, so short texts are caught first. A single
    // remaining character is still read: "5" gives 5.
    if (nFirst >= text.size())
        return 0;
    return AtoiText(text.substr(nFirst, 2));
}

}  // namespace

// Carriage return counts as a blank, so that the last value of a CR LF line does not keep it.
bool IsLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Counts all the values but stores only the first five: a line of seven returns 7. Entries past
// the count keep their former content, so callers must test the count first. The tokens are views
// into the line and last only as long as its text.
std::size_t SplitValues(std::string_view line, std::array<std::string_view, 5>& aToken) {
    std::size_t n = 0, i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsLineSpace(line[i])) ++i;
        if (i >= line.size())
            break;
        const std::size_t nStart = i;
        while (i < line.size() && !IsLineSpace(line[i])) ++i;
        if (n < aToken.size())
            aToken[n] = line.substr(nStart, i - nStart);
        ++n;
    }
    return n;
}

// Every byte given must be a digit, a sign or a blank, but only the first line is split, since the
// bytes may end in the middle of a later one. A first line without its line feed is not accepted.
bool LooksLikeAsciiRecording(const std::uint8_t* p, std::size_t n) {
    if (!p || n == 0)
        return false;
    std::size_t nFirstLineEnd = n;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(p[i]);
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || IsLineSpace(c)))
            return false;
        // The value n means that no line feed was found yet; i never reaches it.
        if (c == '\n' && nFirstLineEnd == n)
            nFirstLineEnd = i;
    }
    if (nFirstLineEnd == n)
        return false;
    std::array<std::string_view, 5> aToken;
    const std::size_t nTokens =
        SplitValues(std::string_view(reinterpret_cast<const char*>(p), nFirstLineEnd), aToken);
    // The sample number and one to three channels.
    return nTokens >= 2 && nTokens <= 4;
}

// In "AB_010203_040506.txt" the first underscore is at 2, so the digits must fill 3 to 8 and 10 to
// 15, with the second underscore at 9 and the dot at 16.
bool HasAsciiFileName(std::string_view path) {
    const std::string_view name = FileName(path);
    const std::size_t nFirst = name.find('_');
    if (nFirst == 0 || nFirst == std::string_view::npos)
        return false;
    auto sixDigits = [&](std::size_t nAt) {
        // Checked before the iterators are formed, which must not pass the end of the name.
        if (nAt + 6 > name.size())
            return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(nAt),
                           name.begin() + static_cast<std::ptrdiff_t>(nAt + 6),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return sixDigits(nFirst + 1) && nFirst + 7 < name.size() && name[nFirst + 7] == '_' &&
           sixDigits(nFirst + 8) && nFirst + 14 < name.size() && name[nFirst + 14] == '.';
}

// Station, date and time come from the file's name; rate and channel count come from its last
// line. A name without these parts is no refusal: the texts stay empty and the numbers become 0.
bool AsciiFile::ReadHeader(const RecordingInfo& info, AsciiHeader& header) const {
    const std::string_view name = FileName(info.path);
    const std::size_t nFirst = name.find('_');
    const std::size_t nSecond =
        nFirst == std::string_view::npos ? std::string_view::npos : name.find('_', nFirst + 1);
    // Each delimiter is sought only after the one before it, so a dot in the station or date part
    // does not end the time.
    const std::size_t nDot =
        nSecond == std::string_view::npos ? std::string_view::npos : name.find('.', nSecond + 1);
    constexpr auto npos = std::string_view::npos;
    // A part whose closing delimiter is missing is empty.
    const std::string_view station = nFirst == npos ? std::string_view() : name.substr(0, nFirst);
    const std::string_view date =
        nSecond == npos ? std::string_view() : name.substr(nFirst + 1, nSecond - nFirst - 1);
    const std::string_view time =
        nDot == npos ? std::string_view() : name.substr(nSecond + 1, nDot - nSecond - 1);

    const ByteView bytes = ByteView::OfFile(info);
    const auto* p = reinterpret_cast<const char*>(bytes.data());
    std::string_view text(p ? p : "", bytes.size());
    // The last line that holds anything, whatever ends the lines (CR LF or LF) and however
    // many blanks follow.
    while (!text.empty() && IsLineSpace(text.back())) text.remove_suffix(1);
    const std::size_t nNewline = text.find_last_of('\n');
    const std::string_view lastLine =
        nNewline == std::string_view::npos ? text : text.substr(nNewline + 1);
    std::array<std::string_view, 5> aToken;
    const std::size_t nTokens = SplitValues(lastLine, aToken);
    // More than three channels would not fit the recording's arrays; none gives nothing to show.
    if (nTokens < 2 || nTokens > 4)
        return false;
    const std::string_view firstToken = aToken[0];
    const auto nBlanks = static_cast<std::ptrdiff_t>(nTokens - 1);

    // The header is written only from here on, so a refused file leaves it as it was.
    header.station = std::string(station.substr(0, kMaxStation));
    header.date = std::string(date.substr(0, kMaxDateTime));
    header.time = std::string(time.substr(0, kMaxDateTime));
    // Pairs of digits are taken in the order day, month, year: "010203" is day 1, month 2, year 3,
    // with no century added.
    header.nDay = static_cast<std::uint8_t>(TwoDigits(header.date, 0));
    header.nMonth = static_cast<std::uint8_t>(TwoDigits(header.date, 2));
    header.nYear = TwoDigits(header.date, 4);
    header.nHour = static_cast<std::uint8_t>(TwoDigits(header.time, 0));
    header.nMinute = static_cast<std::uint8_t>(TwoDigits(header.time, 2));
    header.nSecond = static_cast<std::uint8_t>(TwoDigits(header.time, 4));
    // Sample numbers are taken to start at 0, so a last number of 59999 means 60000 instants and a
    // rate of 100. The sum is made in 64 bits because AtoiText can return the largest 32-bit
    // value. The division drops any remainder, and fewer than 600 instants give rate 0.
    const std::int64_t nInstants = std::int64_t{AtoiText(firstToken)} + 1;
    header.nSamplingRate = static_cast<std::int32_t>(nInstants / kSecondsPerFile);
    header.nFileDuration = 10;
    header.nChannels = static_cast<std::int32_t>(nBlanks);
    return true;
}

std::uint32_t AsciiFile::ReadData(const RecordingInfo& info, const AsciiHeader& header,
                                  std::array<SampleArray, 3>& raw) const {
    // The header's count is limited to the three arrays there are.
    const std::size_t nChannels = static_cast<std::size_t>(std::clamp(header.nChannels, 0, 3));
    // The shortest array in use sets the limit, so one line index is valid for all the channels.
    // The starting value also keeps the line count within the 32-bit result.
    std::size_t nCapacity = UINT32_MAX;
    for (std::size_t c = 0; c < nChannels; ++c) nCapacity = std::min(nCapacity, raw[c].size());

    const ByteView bytes = ByteView::OfFile(info);
    const auto* p = reinterpret_cast<const char*>(bytes.data());
    const std::size_t nLength = bytes.size();
    std::size_t nLines = 0;
    std::size_t nLineStart = 0;
    std::array<std::string_view, 5> aToken;
    for (std::size_t i = 0; i < nLength && nLines < nCapacity; ++i) {
        if (p[i] != '\n')
            continue;
        const std::string_view line(p + nLineStart, i - nLineStart);
        // Moved on before the blank-line test, so that a skipped line does not become part of the
        // next one.
        nLineStart = i + 1;
        // The sample number is passed over; blank lines hold no sampling instant.
        const std::size_t nTokens = SplitValues(line, aToken);
        if (nTokens == 0)
            continue;
        // Channel c is value c + 1 of the line. A line with too few values gives 0 for the missing
        // channels, and surplus values are ignored.
        for (std::size_t c = 0; c < nChannels; ++c)
            raw[c][nLines] = c + 1 < nTokens ? AtoiText(aToken[c + 1]) : 0;
        // Only lines that hold values advance the index, so blank ones leave no gaps in the
        // samples. Progress is reported once in 65536 such lines.
        if ((++nLines & 0xFFFF) == 0)
            ReportProgress(i, nLength);
    }
    return static_cast<std::uint32_t>(nLines);
}

}  // namespace tremvik

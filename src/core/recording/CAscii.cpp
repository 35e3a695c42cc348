/*
 * Reads text recordings that keep station, date and time in the file name and the samples in lines
 * ended by CR LF, each a sample number followed by one value per channel. HasAsciiFileName tests
 * the form of the name alone, without opening the file. ReadHeader splits the name and works out
 * sampling rate and channel count from the last line; ReadData then walks the lines and fills one
 * array per channel. The methods share no state: the header carries the channel count, so
 * ReadHeader has to succeed before ReadData is called.
 */
#include "core/recording/CAscii.h"

#include <algorithm>
#include <string>

#include "core/recording/ByteView.h"
#include "core/recording/TextFields.h"

namespace tremvik {

namespace {

// Longer name parts are cut to these lengths. Only the first six characters of date and time are
// turned into numbers.
constexpr std::size_t kMaxStation = 5;
constexpr std::size_t kMaxDateTime = 9;
// The sampling rate rests on this fixed length, the same 10 minutes that ReadHeader puts in
// nFileDuration; the two have to change together.
constexpr std::int32_t kSecondsPerFile = 600;

std::string_view FileName(std::string_view path) {
    const std::size_t nSlash = path.find_last_of("\\/");
    return nSlash == std::string_view::npos ? path : path.substr(nSlash + 1);
}

// Characters nFirst and nFirst + 1 of a text as a number; missing characters read as none.
std::int32_t TwoDigits(std::string_view text, std::size_t nFirst) {
    // substr throws when its start lies beyond the end, so short texts are caught here.
    if (nFirst >= text.size())
        return 0;
    return AtoiText(text.substr(nFirst, 2));
}

}  // namespace

// For ABC_010203_040506.txt nFirst is 3: digits at 4 to 9, '_' at 10, digits at 11 to 16 and '.'
// at 17. The station must not be empty and cannot contain '_', since the first one found ends it.
// Digits are not checked as a real date or time.
bool HasAsciiFileName(std::string_view path) {
    const std::string_view name = FileName(path);
    const std::size_t nFirst = name.find('_');
    if (nFirst == 0 || nFirst == std::string_view::npos)
        return false;
    auto sixDigits = [&](std::size_t nAt) {
        if (nAt + 6 > name.size())
            return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(nAt),
                           name.begin() + static_cast<std::ptrdiff_t>(nAt + 6),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return sixDigits(nFirst + 1) && nFirst + 7 < name.size() && name[nFirst + 7] == '_' &&
           sixDigits(nFirst + 8) && nFirst + 14 < name.size() && name[nFirst + 14] == '.';
}

// Returns false before anything is written to the header, so a refused file leaves it as it was.
bool CAscii::ReadHeader(const RecordingInfo& info, AsciiHeader& header) const {
    const std::string_view name = FileName(info.szPath);
    const std::size_t nFirst = name.find('_');
    const std::size_t nSecond =
        nFirst == std::string_view::npos ? std::string_view::npos : name.find('_', nFirst + 1);
    // Searched for after the second '_', so a dot in the station or date does not end the time.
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
    const std::size_t nLength = bytes.size();
    // The last line begins after the CR LF that ends the line before it; the search starts at
    // the second-to-last byte so that the file's own final CR LF is not taken for it.
    std::size_t nLastLine = 0;
    // For "0 1\r\n1 2\r\n" (10 bytes) the search starts at 8, finds the line feed at 4 and sets
    // nLastLine to 5. Stopping at 1 keeps p[i - 1] inside the file and the unsigned index from
    // wrapping. When nothing is found the whole file is the last line.
    for (std::size_t i = nLength >= 2 ? nLength - 2 : 0; i >= 1; --i) {
        if (p[i] == '\n' && p[i - 1] == '\r') {
            nLastLine = i + 1;
            break;
        }
    }
    std::string_view lastLine(p ? p + nLastLine : "", nLength - nLastLine);
    const std::string_view firstToken = lastLine.substr(0, lastLine.find(' '));
    if (lastLine.size() >= 2 && lastLine.substr(lastLine.size() - 2) == "\r\n")
        lastLine.remove_suffix(2);
    // One blank stands before each value, so the blanks give the channel count: "5999 12 -7 3" has
    // three. Two blanks in a row would count as two channels.
    const auto nBlanks = std::count(lastLine.begin(), lastLine.end(), ' ');
    // More than three channels would not fit the recording's arrays; none gives nothing to show.
    if (nBlanks < 1 || nBlanks > 3)
        return false;

    header.szStation = std::string(station.substr(0, kMaxStation));
    header.szDate = std::string(date.substr(0, kMaxDateTime));
    header.szTime = std::string(time.substr(0, kMaxDateTime));
    // The date is read as day, month, year: 010203 gives 1, 2 and 3, the year without a century.
    header.nDay = static_cast<std::uint8_t>(TwoDigits(header.szDate, 0));
    header.nMonth = static_cast<std::uint8_t>(TwoDigits(header.szDate, 2));
    header.nYear = TwoDigits(header.szDate, 4);
    header.nHour = static_cast<std::uint8_t>(TwoDigits(header.szTime, 0));
    header.nMinute = static_cast<std::uint8_t>(TwoDigits(header.szTime, 2));
    header.nSecond = static_cast<std::uint8_t>(TwoDigits(header.szTime, 4));
    // Sample numbers start at 0, so the last one plus 1 is the number of instants: 59999 gives
    // 60000 / 600 = 100 samples per second. The division drops any remainder. The sum is made in
    // 64 bits so that adding 1 to the largest 32-bit number cannot overflow.
    const std::int64_t nInstants = std::int64_t{AtoiText(firstToken)} + 1;
    header.nSamplingRate = static_cast<std::int32_t>(nInstants / kSecondsPerFile);
    header.nFileDuration = 10;
    header.nChannels = static_cast<std::int32_t>(nBlanks);
    return true;
}

std::uint32_t CAscii::ReadData(const RecordingInfo& info, const AsciiHeader& header,
                               std::array<SampleArray, 3>& raw) const {
    // Clamped because raw has three arrays, whatever count the header holds.
    const std::size_t nChannels = static_cast<std::size_t>(std::clamp(header.nChannels, 0, 3));
    // Starts at the largest count the return type can hold, then shrinks to the smallest array in
    // use, so nLines is a valid index into each of them.
    std::size_t nCapacity = UINT32_MAX;
    for (std::size_t c = 0; c < nChannels; ++c) nCapacity = std::min(nCapacity, raw[c].size());

    const ByteView bytes = ByteView::OfFile(info);
    const auto* p = reinterpret_cast<const char*>(bytes.data());
    const std::size_t nLength = bytes.size();
    std::size_t nLines = 0;
    std::size_t nLineStart = 0;
    // Starts at 1 so that p[i - 1] exists. A line is stored when its CR LF is reached; text after
    // the last CR LF is not.
    for (std::size_t i = 1; i < nLength && nLines < nCapacity; ++i) {
        if (p[i] != '\n' || p[i - 1] != '\r')
            continue;
        const std::string_view line(p + nLineStart, i - 1 - nLineStart);
        nLineStart = i + 1;
        // The sample number is passed over; each value runs from a blank to the next blank.
        std::size_t nPos = line.find(' ');
        // In "7 12 -3" the first blank is at 1 and the next at 4, giving "12", then "-3" up to the
        // end. A channel with no value left gets what AtoiText makes of an empty text, so the
        // arrays stay in step.
        for (std::size_t c = 0; c < nChannels; ++c) {
            std::string_view value;
            if (nPos != std::string_view::npos) {
                const std::size_t nEnd = line.find_first_of(" \r", nPos + 1);
                value =
                    line.substr(nPos + 1, nEnd == std::string_view::npos ? std::string_view::npos
                                                                         : nEnd - nPos - 1);
                nPos = nEnd;
            }
            raw[c][nLines] = AtoiText(value);
        }
        ++nLines;
    }
    return static_cast<std::uint32_t>(nLines);
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/miniseed/MiniSeedRecord.h"

#include <array>
#include <cstdio>

#include "core/base/Instant.h"

namespace tremvik {

namespace {

// Checked against the bytes at hand before a header field is read; a blockette may not start
// before it either.
constexpr std::size_t kFixedHeaderBytes = 48;
constexpr int kMaxBlockettes = 32;  // a chain longer than this loops or is garbage

// Put together byte by byte, so p needs no alignment and the machine's own byte order does not
// matter. The bytes 07 E7 give 2023 big-endian and 59143 little-endian.
std::uint16_t U16(const std::uint8_t* p, bool bBig) {
    return bBig ? static_cast<std::uint16_t>((p[0] << 8) | p[1])
                : static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p, bool bBig) {
    // Widened before the shifts: a byte of 0x80 or more, promoted to int and shifted by 24, would
    // run into the sign bit.
    const std::uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
    return bBig ? (b0 << 24) | (b1 << 16) | (b2 << 8) | b3
                : b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

// Tells the header's byte order. The year 2023 read in the wrong order is 59143 and fails the
// range. Day 366 passes here for every year; ParseMiniSeedRecord checks it against the year's real
// length later.
bool PlausibleYearDay(const std::uint8_t* p, bool bBig) {
    const std::uint16_t nYear = U16(p + 20, bBig);
    const std::uint16_t nDay = U16(p + 22, bBig);
    return nYear >= 1900 && nYear <= 2100 && nDay >= 1 && nDay <= 366;
}

// Strips blanks and zero bytes at the end but blanks alone at the front. A field of nothing but
// padding becomes an empty string, as with a location code that is not set.
std::string Trimmed(const std::uint8_t* p, std::size_t n) {
    std::string s(reinterpret_cast<const char*>(p), n);
    while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
    std::size_t nFirst = 0;
    while (nFirst < s.size() && s[nFirst] == ' ') ++nFirst;
    return s.substr(nFirst);
}

bool IsLeapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 to the first of January of year y.
std::int64_t DaysToYear(std::int64_t y) {
    // One of the two loops runs, or neither for 1970 itself: 1972 gives 365 + 365 = 730, 1969
    // gives -365. The cost grows with the distance from 1970, which the parser's limits of 1900 to
    // 2100 keep small.
    std::int64_t nDays = 0;
    for (std::int64_t k = 1970; k < y; ++k) nDays += IsLeapYear(k) ? 366 : 365;
    for (std::int64_t k = y; k < 1970; ++k) nDays -= IsLeapYear(k) ? 366 : 365;
    return nDays;
}

// Words for the refusal text. The parser asks for encodings that Supported turned down, so the
// decodable ones have no entry here and would come out as "unknown".
const char* EncodingName(std::uint8_t n) {
    switch (n) {
        case 0:
            return "text";
        case 12:
            return "GEOSCOPE 24-bit";
        case 13:
        case 14:
            return "GEOSCOPE 16-bit";
        case 15:
            return "US National Network";
        case 16:
            return "CDSN";
        case 17:
            return "Graefenberg";
        case 18:
            return "IPG Strasbourg";
        case 19:
            return "Steim3";
        case 30:
            return "SRO";
        case 31:
            return "HGLP";
        case 32:
            return "DWWSSN";
        case 33:
            return "RSTN";
        default:
            return "unknown";
    }
}

bool Supported(std::uint8_t n) {
    using namespace MiniSeedEncoding;
    return n == Int16 || n == Int24 || n == Int32 || n == Float32 || n == Float64 || n == Steim1 ||
           n == Steim2;
}

// Returns false in every case, so that a check can end the parse in one statement with the kind
// and the reason both set.
bool Fail(MiniSeedRecordHeader& h, RefusalKind kind, std::string& strReason, std::string text) {
    h.fault = kind;
    strReason = std::move(text);
    return false;
}

// The format may hold at most two conversions, both %lld, because both arguments are passed as
// long long; an unused second one is ignored. Text beyond 159 characters is cut off.
std::string Printf(const char* szFormat, long long a, long long b = 0) {
    char sz[160];
    std::snprintf(sz, sizeof sz, szFormat, a, b);
    return sz;
}

}  // namespace

// Takes whole months off the day number until the rest fits. Day 60 of a common year: 60 - 31 = 29
// is more than 28, so 1 March; in a leap year 29 fits and gives 29 February.
void MonthAndDayOfYear(std::int32_t nYear, std::int32_t nDayOfYear, std::uint8_t& nMonth,
                       std::uint8_t& nDay) {
    const std::array<std::int32_t, 12> nDaysInMonth = {
        31, IsLeapYear(nYear) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int32_t nRemainder = nDayOfYear;
    std::size_t nIndex = 0;
    // The bound on the index comes first and ends the search at December, so a day number too
    // large cannot read past the table.
    while (nIndex < nDaysInMonth.size() - 1 && nDaysInMonth[nIndex] < nRemainder) {
        nRemainder -= nDaysInMonth[nIndex];
        ++nIndex;
    }
    nDay = static_cast<std::uint8_t>(nRemainder);
    nMonth = static_cast<std::uint8_t>(nIndex + 1);
}

// An empty code still keeps its dots, as in "IU.ANMO..BHZ", so the parts can be found again by
// position.
std::string ChannelCodeOf(const MiniSeedRecordHeader& h) {
    return h.network + "." + h.station + "." + h.location + "." + h.channel;
}

// A positive factor counts samples per second and a negative one seconds per sample; a positive
// multiplier multiplies, a negative one divides. So 20 and 1 give 20 Hz, 200 and -10 give 20 Hz,
// -10 and 1 give 0.1 Hz, and -10 and -10 give 0.01 Hz.
double SeedSamplingRate(std::int16_t f, std::int16_t m) {
    if (f == 0 || m == 0)
        return 0.0;
    // In double, since the product of two 16-bit values or the quotient of two integers would not
    // fit or would lose its fraction.
    const double df = f, dm = m;
    if (f > 0 && m > 0)
        return df * dm;
    if (f > 0)
        return -df / dm;
    if (m > 0)
        return -dm / df;
    return 1.0 / (df * dm);
}

std::int64_t MicrosecondsOfSeedTime(std::int32_t nYear, std::int32_t nDayOfYear, int nHour,
                                    int nMinute, int nSecond, std::int64_t nMicroseconds) {
    // Day 1 is 1 January itself, hence the 1 taken off.
    const std::int64_t nDays = DaysToYear(nYear) + nDayOfYear - 1;
    // Plain sums, so parts beyond their usual range carry over: second 60 becomes the next
    // minute's start, and the microseconds may be negative or more than a second. Day 2 of 1970 at
    // 00:00:01 with 500 microseconds gives 86401 * 1000000 + 500.
    const std::int64_t nSeconds = nDays * 86400 + nHour * 3600LL + nMinute * 60LL + nSecond;
    return nSeconds * 1000000 + nMicroseconds;
}

CivilTime CivilTimeOf(std::int64_t t) {
    // Floor divisions, so that a time before 1970 still counts down to its millisecond.
    const std::int64_t nMs = FloorDiv(t, 1000);
    const std::int64_t nSec = FloorDiv(nMs, 1000);
    const std::int64_t nDays = FloorDiv(nSec, 86400);
    // For t = -1 the floors give -1 ms, -1 s and day -1, so the second of the day is -1 + 86400 =
    // 86399 and the millisecond -1 + 1000 = 999: 1969-12-31 at 23:59:59.999. Division towards zero
    // would give negative parts.
    const std::int64_t nSecOfDay = nSec - nDays * 86400;
    CivilTime c;
    c.nMillisecond = static_cast<int>(nMs - nSec * 1000);
    c.nHour = static_cast<int>(nSecOfDay / 3600);
    c.nMinute = static_cast<int>(nSecOfDay / 60 % 60);
    c.nSecond = static_cast<int>(nSecOfDay % 60);
    int nYear = 0;
    CivilFromDays(nDays, nYear, c.nMonth, c.nDay);
    c.nYear = nYear;
    return c;
}

std::string IsoTimeText(const CivilTime& c) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", static_cast<int>(c.nYear),
                  c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond, c.nMillisecond);
    return sz;
}

std::string IsoTimeText(std::int64_t t) {
    return IsoTimeText(CivilTimeOf(t));
}

// Checks run from the cheapest to those that need the blockettes, and h is filled along the way,
// so after a failure it holds what was read until then. Pass a fresh h: flags such as bHas1001 and
// bPastAvailable are raised here but not cleared.
bool ParseMiniSeedRecord(const std::uint8_t* p, std::size_t nAvailable, MiniSeedRecordHeader& h,
                         std::string& strReason, const MiniSeedAssumed* pAssumed) {
    if (!p || nAvailable < kFixedHeaderBytes) {
        // With a null pointer more bytes would not change the verdict, so the flag stays down.
        h.bPastAvailable = p != nullptr;
        return Fail(h, RefusalKind::Damaged, strReason,
                    Printf("only %lld bytes, less than a fixed header",
                           static_cast<long long>(nAvailable)));
    }
    for (int i = 0; i < 6; ++i)
        if (!((p[i] >= '0' && p[i] <= '9') || p[i] == ' ' || p[i] == 0))
            return Fail(h, RefusalKind::NotThisFormat, strReason,
                        "not a data record (the sequence number is not a number)");
    h.cQuality = static_cast<char>(p[6]);
    if (h.cQuality != 'D' && h.cQuality != 'R' && h.cQuality != 'Q' && h.cQuality != 'M' &&
        h.cQuality != ' ')
        return Fail(h, RefusalKind::NotThisFormat, strReason,
                    Printf("not a data record (quality indicator %lld)", p[6]));

    // The standard writes headers big-endian; some writers use their own byte order, which the
    // year and day tell.
    if (PlausibleYearDay(p, true))
        h.bBigEndianHeader = true;
    else if (PlausibleYearDay(p, false))
        h.bBigEndianHeader = false;
    else
        return Fail(h, RefusalKind::Damaged, strReason,
                    "the start date is not a valid year and day of year");
    // Holds for the fixed header and the blockettes. The samples have an order of their own, in
    // nWordOrder.
    const bool b = h.bBigEndianHeader;

    h.station = Trimmed(p + 8, 5);
    h.location = Trimmed(p + 13, 2);
    h.channel = Trimmed(p + 15, 3);
    h.network = Trimmed(p + 18, 2);
    h.rawStation.assign(reinterpret_cast<const char*>(p + 8), 5);
    h.rawLocation.assign(reinterpret_cast<const char*>(p + 13), 2);
    h.rawChannel.assign(reinterpret_cast<const char*>(p + 15), 3);
    h.rawNetwork.assign(reinterpret_cast<const char*>(p + 18), 2);
    h.nYear = U16(p + 20, b);
    h.nDayOfYear = U16(p + 22, b);
    h.nHour = p[24];
    h.nMinute = p[25];
    h.nSecond = p[26];
    h.nTenThousandths = U16(p + 28, b);
    // Second 60 is let through for a leap second; MicrosecondsOfSeedTime turns it into the first
    // second of the next minute.
    if (h.nHour > 23 || h.nMinute > 59 || h.nSecond > 60)
        return Fail(h, RefusalKind::Damaged, strReason,
                    "the start time is not a valid time of day");
    h.bTenThousandthsCarried = h.nTenThousandths > 9999;
    // The test of the byte order let day 366 pass for any year; here day 366 of 2023 is refused.
    if ((IsLeapYear(h.nYear) ? 366 : 365) < h.nDayOfYear)
        return Fail(h, RefusalKind::Damaged, strReason,
                    Printf("day %lld lies beyond the year %lld", h.nDayOfYear, h.nYear));
    h.nSamples = U16(p + 30, b);
    h.nRateFactor = static_cast<std::int16_t>(U16(p + 32, b));
    h.nRateMultiplier = static_cast<std::int16_t>(U16(p + 34, b));
    h.nActivityFlags = p[36];
    // Kept for the caller; the walk below follows the links from blockette to blockette, not this
    // count.
    h.nBlockettes = p[39];
    h.nTimeCorrection = static_cast<std::int32_t>(U32(p + 40, b));
    h.nDataOffset = U16(p + 44, b);
    h.nFirstBlockette = U16(p + 46, b);

    bool bHas1000 = false;
    // Offsets count from the start of the record, and 0 ends the chain, so a record without
    // blockettes skips the loop.
    std::size_t nAt = h.nFirstBlockette;
    // Each blockette must start at or after this point. Starting it at 48 keeps the first one out
    // of the fixed header, and moving it along means a link cannot lead backwards.
    std::size_t nLastEnd = kFixedHeaderBytes;
    for (int nCount = 0; nAt != 0; ++nCount) {
        if (nCount >= kMaxBlockettes)
            return Fail(h, RefusalKind::Damaged, strReason, "the blockette chain does not end");
        if (nAt < nLastEnd)
            return Fail(h, RefusalKind::Damaged, strReason,
                        Printf("blockette at byte %lld overlaps the one before it",
                               static_cast<long long>(nAt)));
        // The type and the link take four bytes, which must be there before they are read. The
        // flag tells the caller that a longer buffer might let the record pass.
        if (nAt + 4 > nAvailable) {
            h.bPastAvailable = true;
            return Fail(
                h, RefusalKind::Damaged, strReason,
                Printf("blockette at byte %lld lies beyond the file", static_cast<long long>(nAt)));
        }
        const std::uint16_t nType = U16(p + nAt, b);
        const std::uint16_t nNext = U16(p + nAt + 2, b);
        // The sizes of other blockette types are not looked up: just their four-byte head counts
        // for the overlap check and for the end of the chain.
        std::size_t nSize = 4;
        if (nType == 1000 || nType == 1001) {
            nSize = 8;
            if (nAt + nSize > nAvailable) {
                h.bPastAvailable = true;
                return Fail(h, RefusalKind::Damaged, strReason,
                            Printf("blockette %lld at byte %lld lies beyond the file", nType,
                                   static_cast<long long>(nAt)));
            }
            if (nType == 1000) {
                bHas1000 = true;
                h.nEncoding = p[nAt + 4];
                h.nWordOrder = p[nAt + 5];
                const std::uint8_t nExponent = p[nAt + 6];
                // The length is a power of two: 9 gives 512 bytes, 12 gives 4096. The limits allow
                // 128 bytes to 1 MiB and also keep the shift below within 32 bits.
                if (nExponent < 7 || nExponent > 20)
                    return Fail(h, RefusalKind::Unsupported, strReason,
                                Printf("record length 2^%lld is not supported", nExponent));
                h.nRecordLength = 1u << nExponent;
            } else {
                h.bHas1001 = true;
                // Signed, so it can move the time back: the byte 0xCE is -50 microseconds.
                h.nMicroseconds = static_cast<std::int8_t>(p[nAt + 5]);
            }
        }
        nLastEnd = nAt + nSize;
        nAt = nNext;
    }
    h.bHas1000 = bHas1000;
    if (!bHas1000) {
        // WalkMiniSeedRecords compares this reason word for word to decide whether to try again
        // with an assumed length, so the text must change in both places or in neither.
        if (!pAssumed)
            return Fail(h, RefusalKind::Damaged, strReason, "no blockette 1000");
        h.nRecordLength = pAssumed->nRecordLength;
        h.nEncoding = pAssumed->nEncoding;
        // Nothing states the samples' byte order here, so they are taken to follow the header's.
        h.nWordOrder = h.bBigEndianHeader ? 1 : 0;
    }
    // Can be tested no earlier: the chain was checked against the bytes available, which may run
    // on into later records, and the record's length is known from here on.
    if (nLastEnd > h.nRecordLength)
        return Fail(h, RefusalKind::Damaged, strReason,
                    Printf("a blockette lies beyond the record length %lld",
                           static_cast<long long>(h.nRecordLength)));
    // This flag stands apart from the fault because the record's length is known by now and its
    // chain checked, so the walker can step over it exactly instead of searching for the next
    // header.
    h.bUnsupportedEncoding = !Supported(h.nEncoding);
    if (h.bUnsupportedEncoding)
        return Fail(h, RefusalKind::UnsupportedEncoding, strReason,
                    "encoding " + std::to_string(h.nEncoding) + " (" + EncodingName(h.nEncoding) +
                        ") is not supported");
    if (h.nWordOrder > 1)
        return Fail(h, RefusalKind::Damaged, strReason,
                    Printf("word order %lld is neither 0 nor 1", h.nWordOrder));
    // A record without samples may leave the offset at 0. Otherwise the data must start behind the
    // last blockette and inside the record, or blockettes would be decoded as samples.
    if (h.nSamples > 0 && (h.nDataOffset < nLastEnd || h.nDataOffset >= h.nRecordLength))
        return Fail(h, RefusalKind::Damaged, strReason,
                    Printf("beginning of data %lld lies outside the record's data "
                           "(bytes %lld on)",
                           h.nDataOffset, static_cast<long long>(nLastEnd)));

    // Units of 0.0001 s become microseconds. A field of 1234 gives 123400; a blockette 1001 of -50
    // makes it 123350, and a correction of 20 not yet applied adds 2000, giving 125350. A field of
    // 12500 gives 1250000, so the second moves on by itself.
    std::int64_t nUs = std::int64_t{h.nTenThousandths} * 100;
    if (h.bHas1001)
        nUs += h.nMicroseconds;
    // Bit 1 of the activity flags: the time correction is already in the header time.
    if ((h.nActivityFlags & 0x02) == 0)
        nUs += std::int64_t{h.nTimeCorrection} * 100;
    h.nStartUs = MicrosecondsOfSeedTime(h.nYear, h.nDayOfYear, h.nHour, h.nMinute, h.nSecond, nUs);
    return true;
}

// Looks at the fixed header alone and follows no blockettes, so a place reported as Data can still
// fail ParseMiniSeedRecord. The order matters: control headers and noise are settled before the
// tests that fit data records.
SeedSpot SeedSpotAt(const std::uint8_t* p, std::size_t nAvailable) {
    if (!p || nAvailable < kFixedHeaderBytes)
        return SeedSpot::None;
    for (int i = 0; i < 6; ++i)
        if (!((p[i] >= '0' && p[i] <= '9') || p[i] == ' ' || p[i] == 0))
            return SeedSpot::None;
    const char cType = static_cast<char>(p[6]);
    if (cType == 'V' || cType == 'A' || cType == 'S' || cType == 'T') {
        // The first blockette of a control header is three digits of its type.
        const bool bContinued = p[7] == '*';
        // A blank is followed by a blockette type, as in "000001V 010". A '*' continues the header
        // before, so its payload may begin in the middle of a blockette and its digits are not
        // tested.
        if (p[7] != ' ' && !bContinued)
            return SeedSpot::None;
        for (int i = 8; i < 11 && !bContinued; ++i)
            if (p[i] < '0' || p[i] > '9')
                return SeedSpot::None;
        return SeedSpot::Control;
    }
    // A noise record's sequence number has no blanks, so the blanks that pad a control
    // header are not taken for one.
    bool bBlank = true;
    // Both loops stop at the first byte that does not fit: six characters without a blank, then
    // blanks through byte 47.
    for (std::size_t i = 0; i < 6 && bBlank; ++i) bBlank = p[i] != ' ';
    for (std::size_t i = 6; i < kFixedHeaderBytes && bBlank; ++i) bBlank = p[i] == ' ';
    if (bBlank)
        return SeedSpot::Blank;
    if (cType != 'D' && cType != 'R' && cType != 'Q' && cType != 'M' && cType != ' ')
        return SeedSpot::None;
    if (p[7] != ' ' && p[7] != 0)
        return SeedSpot::None;
    if (p[24] > 23 || p[25] > 59 || p[26] > 60)
        return SeedSpot::None;
    // Either byte order will do; which one it is gets settled in the full parse.
    if (!PlausibleYearDay(p, true) && !PlausibleYearDay(p, false))
        return SeedSpot::None;
    return SeedSpot::Data;
}

SeedSpot FirstRecordSpot(const std::uint8_t* p, std::size_t nAvailable, bool* pUndecided) {
    // Noise records first: the next header after them decides, at the smallest record
    // length's steps.
    bool bAfterNoise = false;
    // The addition comes before the comparison, so a full header lies in the buffer at each place
    // tested. A null p skips the loop.
    for (std::size_t nAt = 0; p && nAt + kFixedHeaderBytes <= nAvailable; nAt += 128) {
        const SeedSpot spot = SeedSpotAt(p + nAt, nAvailable - nAt);
        // A 512-byte noise record is Blank at 0 and None at 128, 256 and 384, so after noise a
        // None means "go on". Without noise before it, the first None is the answer. Such an early
        // return leaves *pUndecided unwritten, so the caller has to set it beforehand.
        if (spot == SeedSpot::Blank)
            bAfterNoise = true;
        else if (spot != SeedSpot::None || !bAfterNoise)
            return spot;
    }
    if (pUndecided)
        *pUndecided = bAfterNoise || nAvailable < kFixedHeaderBytes;
    return SeedSpot::None;
}

// Noise alone does not count: if the buffer ends before a data or control header turns up, the
// answer is false.
bool LooksLikeMiniSeedRecord(const std::uint8_t* p, std::size_t nAvailable) {
    const SeedSpot spot = FirstRecordSpot(p, nAvailable, nullptr);
    return spot == SeedSpot::Data || spot == SeedSpot::Control;
}

}  // namespace tremvik

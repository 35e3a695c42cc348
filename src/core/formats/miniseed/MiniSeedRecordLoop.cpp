// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/miniseed/MiniSeedRecordLoop.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tremvik {

namespace {

constexpr std::size_t kFixedHeaderBytes = 48;
// Must not exceed the shortest record ParseMiniSeedRecord accepts, 2^7 bytes, or the search in
// NextHeader could step over a record.
constexpr std::size_t kStep = 128;  // the smallest record length: where a record may start

// A range that runs past the end of the text counts as not being digits, so callers need no length
// check of their own.
bool Digits(const std::string& s, std::size_t nAt, std::size_t n) {
    if (nAt + n > s.size())
        return false;
    for (std::size_t i = nAt; i < nAt + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// The -1 stands for text that is too short or not all digits, blanks included. The callers ask for
// at most four digits, far from what std::stoi could not hold.
int Number(const std::string& s, std::size_t nAt, std::size_t n) {
    return Digits(s, nAt, n) ? std::stoi(s.substr(nAt, n)) : -1;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    const std::size_t n = s.find_first_not_of(' ');
    return n == std::string::npos ? std::string() : s.substr(n);
}

// The ASCII blockettes of a SEED volume's control headers, as far as the data records need
// them: the logical record length, the data format dictionary and each channel's format.
class VolumeDictionary {
public:
    // Adds the payload of one control record (its bytes from 8 on).
    void Add(const std::uint8_t* p, std::size_t n, bool bContinued) {
        // A header that is not a continuation starts afresh, and an unfinished blockette of the
        // one before is dropped. Otherwise its tail would be joined to unrelated text.
        if (!bContinued)
            m_pending.clear();
        m_pending.append(reinterpret_cast<const char*>(p), n);
        std::size_t nAt = 0;
        for (;;) {
            while (nAt < m_pending.size() && m_pending[nAt] == ' ') ++nAt;
            // A blockette opens with three digits of type and four of length, the length counting
            // these seven: "0100095" is type 10 with 95 characters in all.
            const int nType = Number(m_pending, nAt, 3);
            const int nLength = Number(m_pending, nAt + 3, 4);
            // A length below 7 could not hold its own head, and a length of 0 would keep the loop
            // at the same place for ever.
            if (nType < 0 || nLength < 7) {
                // Blanks to the record's end, or nothing this reader understands.
                if (nAt + 7 <= m_pending.size())
                    nAt = m_pending.size();
                break;
            }
            if (nAt + static_cast<std::size_t>(nLength) > m_pending.size())
                break;  // continued in the next record
            Blockette(nType, m_pending.substr(nAt, static_cast<std::size_t>(nLength)));
            nAt += static_cast<std::size_t>(nLength);
        }
        // What stays is the start of an unfinished blockette, to which the next continuation
        // appends.
        m_pending.erase(0, nAt);
    }

    // Stays 0 until a blockette 10 with a usable exponent has been read.
    std::uint32_t RecordLength() const { return m_nRecordLength; }

    // The volume's record length from a blockette 10 that opens a volume header, before the
    // header's own length is known.
    void PeekRecordLength(const std::uint8_t* p, std::size_t n) {
        // Thirteen bytes reach just past the two digits of the exponent at 11 and 12. Add needs
        // the header's whole length first, so it cannot supply this value in time.
        if (n >= 13 && std::equal(p, p + 3, "010"))
            Blockette(10, std::string(reinterpret_cast<const char*>(p), 13));
    }

    // The encoding of a channel's records; 0 when the dictionary does not say.
    std::uint8_t EncodingOf(const MiniSeedRecordHeader& h) const {
        // The key leaves out the network and uses trimmed codes, the same form in which blockette
        // 52 stores it below; the two must stay alike.
        const auto channel = m_channelFormat.find(h.station + "." + h.location + "." + h.channel);
        if (channel != m_channelFormat.end()) {
            const auto format = m_formats.find(channel->second);
            if (format != m_formats.end())
                return format->second;
        }
        // With a single format in the dictionary there is no choice, so it also serves a channel
        // that is not listed or whose code has no entry.
        if (m_formats.size() == 1)
            return m_formats.begin()->second;
        return 0;
    }

private:
    // Blockettes have to arrive in file order, because a 52 belongs to the station of the last 50.
    // Formats from 30 may come before or after the channels that use them, as they are joined in
    // EncodingOf. An entry that does not parse is passed over in silence.
    void Blockette(int nType, const std::string& b) {
        if (nType == 10) {
            const int nExponent = Number(b, 11, 2);
            // Exponent 12 gives 4096 bytes. Outside 8 to 20 the length known so far stays.
            if (nExponent >= 8 && nExponent <= 20)
                m_nRecordLength = 1u << nExponent;
        } else if (nType == 30) {
            // The name varies in length and ends in '~', so the fields behind it are found from
            // there: the code at +1, the family at +5, the decoder keys from +10.
            const std::size_t nName = b.find('~', 7);
            if (nName == std::string::npos)
                return;
            const int nCode = Number(b, nName + 1, 4);
            const int nFamily = Number(b, nName + 5, 3);
            if (nCode < 0 || nFamily < 0)
                return;
            const std::string keys = nName + 10 <= b.size() ? b.substr(nName + 10) : std::string();
            m_formats[nCode] = EncodingOfDictionaryEntry(nFamily, keys, b.substr(7, nName - 7));
        } else if (nType == 50) {
            m_station = b.size() >= 12 ? Trim(b.substr(7, 5)) : std::string();
        } else if (nType == 52) {
            const std::size_t nComment = b.find('~', 19);
            // The format code sits a fixed distance behind the '~' that ends the comment: with the
            // '~' at 25 it is at 25 + 1 + 49 = 75. A real position cannot be 0, so 0 marks a
            // missing '~'.
            const std::size_t nFormat = nComment == std::string::npos ? 0 : nComment + 1 + 49;
            const int nCode = nFormat ? Number(b, nFormat, 4) : -1;
            // The location is taken from 7 and the channel from 9, hence the need for 12
            // characters.
            if (nCode >= 0 && b.size() >= 12)
                m_channelFormat[m_station + "." + Trim(b.substr(7, 2)) + "." +
                                Trim(b.substr(9, 3))] = nCode;
        }
    }

    // Text received but not yet parsed, carried from one control record to its continuation.
    std::string m_pending;
    std::uint32_t m_nRecordLength = 0;
    // An encoding may be 0, for an entry that EncodingOfDictionaryEntry did not recognise.
    std::map<int, std::uint8_t> m_formats;  // dictionary code -> encoding
    std::map<std::string, int> m_channelFormat;
    std::string m_station;
};

// Where the next record header (or noise record) after nFrom starts, at 128-byte steps from
// nFrom; the file's end when none does.
std::size_t NextHeader(const ByteView& file, std::size_t nFrom) {
    // Begins one step beyond nFrom, so the caller moves forward even when nFrom itself holds a
    // header. The result may be a noise record or a control header as well as data.
    for (std::size_t nAt = nFrom + kStep; nAt + kFixedHeaderBytes <= file.size(); nAt += kStep)
        if (SeedSpotAt(file.data() + nAt, file.size() - nAt) != SeedSpot::None)
            return nAt;
    return file.size();
}

// nEnd is the first byte after the range, while the text names the last one inside it: 0 and 512
// give "bytes 0 to 511".
std::string Range(std::size_t nFirst, std::size_t nEnd) {
    return "bytes " + std::to_string(nFirst) + " to " + std::to_string(nEnd - 1);
}

// Asked for encodings the dictionary gave, which come from the list the reader decodes; Steim1 is
// the one of them left to the default.
const char* EncodingName(std::uint8_t n) {
    switch (n) {
        case MiniSeedEncoding::Int16:
            return "INT16";
        case MiniSeedEncoding::Int24:
            return "INT24";
        case MiniSeedEncoding::Int32:
            return "INT32";
        case MiniSeedEncoding::Float32:
            return "FLOAT32";
        case MiniSeedEncoding::Float64:
            return "FLOAT64";
        case MiniSeedEncoding::Steim2:
            return "Steim2";
        default:
            return "Steim1";
    }
}

}  // namespace

// Compares without regard to case and returns 0 for an entry it cannot place; the walker then
// falls back on Steim1.
std::uint8_t EncodingOfDictionaryEntry(int nFamily, const std::string& keys,
                                       const std::string& name) {
    const std::string k = Upper(keys), n = Upper(name);
    if (nFamily == 50) {
        const bool bSteim2 =
            k.find("D30") != std::string::npos || n.find("STEIM2") != std::string::npos ||
            n.find("STEIM-2") != std::string::npos || n.find("STEIM 2") != std::string::npos;
        return bSteim2 ? MiniSeedEncoding::Steim2 : MiniSeedEncoding::Steim1;
    }
    if (nFamily == 0) {
        // The name is tried before the widths: an entry called FLOAT with W4 among its keys is
        // Float32, not Int32.
        if (n.find("IEEE") != std::string::npos || n.find("FLOAT") != std::string::npos)
            return n.find("DOUBLE") != std::string::npos || n.find("64") != std::string::npos
                       ? MiniSeedEncoding::Float64
                       : MiniSeedEncoding::Float32;
        if (k.find("W2") != std::string::npos)
            return MiniSeedEncoding::Int16;
        if (k.find("W3") != std::string::npos)
            return MiniSeedEncoding::Int24;
        if (k.find("W4") != std::string::npos)
            return MiniSeedEncoding::Int32;
    }
    return 0;
}

// Steps through the file record by record and hands each waveform record to sink. False means that
// sink asked to stop, and the closing summaries are then not added. Damage does not make it false:
// it goes into the warnings and the first fault in walk. Each turn of the loop moves nAt forward
// or leaves the loop.
bool WalkMiniSeedRecords(const ByteView& file, const std::string& strWhere, MiniSeedWalk& walk,
                         std::vector<std::string>& warnings, const MiniSeedRecordSink& sink) {
    VolumeDictionary volume;
    std::size_t nAt = 0;
    // Counts from 1 and includes noise, control headers and records that do not parse, so a number
    // in a message tells the place in the file.
    std::uint32_t nRecord = 1;
    std::uint32_t nLastLength = 0;  // of the last record that parsed
    std::uint32_t nNo1000 = 0, nFirstNo1000 = 0, nAssumed = 0;
    std::uint8_t nDictionaryEncoding = 0;
    std::uint32_t nCarried = 0, nFirstCarried = 0;
    const std::uint8_t* const p = file.data();
    const std::size_t nSize = file.size();

    // Skips the record at nAt that does not parse: to the next multiple of its length where a
    // record starts, else to the next header found at 128-byte steps.
    auto noteFault = [&](RefusalKind kind, std::string text) {
        // The first fault wins; later ones are found in the warnings alone.
        if (!walk.strFirstFault.empty())
            return;
        walk.strFirstFault = std::move(text);
        walk.firstFaultKind = kind;
    };
    auto skipDamaged = [&](RefusalKind kind, const std::string& strWhy, std::uint32_t nLength) {
        const std::string strRecord = "record " + std::to_string(nRecord);
        noteFault(kind, strWhere + strRecord + ": " + strWhy);
        std::size_t nNext = nSize;
        // One record length ahead is tried first, and a full header must fit there before it is
        // read. For a bad 512-byte record at 1024 that is 1536; if no header starts there, the
        // search goes through 1152, 1280 and so on.
        if (nLength > 0 && nAt + nLength + kFixedHeaderBytes <= nSize &&
            SeedSpotAt(p + nAt + nLength, nSize - nAt - nLength) != SeedSpot::None)
            nNext = nAt + nLength;
        else
            nNext = NextHeader(file, nAt);
        // Written before nAt and nRecord move on, since the text names the range and the number of
        // the record being skipped.
        warnings.push_back(strWhere + Range(nAt, nNext) +
                           (nNext == nSize ? " (to the end of the file)" : "") +
                           " skipped: " + strRecord + " does not parse (" + strWhy + ")");
        nAt = nNext;
        ++nRecord;
    };

    while (nAt < nSize) {
        const std::size_t nLeft = nSize - nAt;
        if (nLeft < kFixedHeaderBytes) {
            // Padding after the last record says nothing; anything else is a cut record.
            const bool bPadding =
                std::all_of(p + nAt, p + nSize, [](std::uint8_t b) { return b == 0 || b == ' '; });
            // At the very start of the file even padding is reported, as there was no record for
            // it to follow.
            if (!bPadding || nAt == 0) {
                const std::string strWhy =
                    "only " + std::to_string(nLeft) + " bytes, less than a fixed header";
                noteFault(RefusalKind::Damaged,
                          strWhere + "record " + std::to_string(nRecord) + ": " + strWhy);
                warnings.push_back(strWhere + "record " + std::to_string(nRecord) + ": " + strWhy +
                                   "; the rest of the file is not read");
            }
            break;
        }
        const SeedSpot spot = SeedSpotAt(p + nAt, nLeft);
        if (spot == SeedSpot::Blank) {
            ++walk.nSkipped;
            ++nRecord;
            // A noise record does not state its length, so the next header marks its end.
            nAt = NextHeader(file, nAt);
            continue;
        }
        if (spot == SeedSpot::Control) {
            // Comes before the length is chosen, because the first volume header states its own
            // record length in the blockette that opens it.
            volume.PeekRecordLength(p + nAt + 8, nLeft - 8);
            const std::size_t nLength = volume.RecordLength() && volume.RecordLength() <= nLeft
                                            ? volume.RecordLength()
                                            : NextHeader(file, nAt) - nAt;
            // The payload starts after the sequence number, the type and the continuation mark.
            // nLength is at least 48 here, so the subtraction cannot wrap around.
            volume.Add(p + nAt + 8, nLength - 8, p[nAt + 7] == '*');
            ++walk.nControlHeaders;
            ++nRecord;
            nAt += nLength;
            continue;
        }

        MiniSeedRecordHeader h;
        std::string strWhy;
        // A place that SeedSpotAt called None is parsed too, to get a reason for the warning.
        bool bOk = ParseMiniSeedRecord(p + nAt, nLeft, h, strWhy);
        if (!bOk && spot == SeedSpot::Data && !h.bHas1000 && strWhy == "no blockette 1000") {
            MiniSeedAssumed assumed;
            // Without another header the length runs to the end of the file.
            assumed.nRecordLength = static_cast<std::uint32_t>(NextHeader(file, nAt) - nAt);
            // The first attempt left h partly filled, and its flags would carry over into the
            // second.
            h = MiniSeedRecordHeader{};
            // The codes were cleared along with h, so they are read once more into a header of
            // their own. That parse fails again for want of a blockette 1000, but the codes are
            // set before it does.
            const std::uint8_t nFromVolume = [&] {
                MiniSeedRecordHeader codes;
                std::string ignored;
                ParseMiniSeedRecord(p + nAt, nLeft, codes, ignored);
                return volume.EncodingOf(codes);
            }();
            assumed.nEncoding = nFromVolume ? nFromVolume : MiniSeedEncoding::Steim1;
            bOk = ParseMiniSeedRecord(p + nAt, nLeft, h, strWhy, &assumed);
            // Counted only when the assumed values got the record through, or as far as its
            // encoding; a record that fails in another way is reported as damaged instead.
            if (bOk || h.bUnsupportedEncoding) {
                if (nNo1000++ == 0)
                    nFirstNo1000 = nRecord;
                if (nFromVolume)
                    nDictionaryEncoding = nFromVolume;
                else
                    ++nAssumed;
            }
        }
        if (!bOk && !h.bUnsupportedEncoding) {
            // Its own length serves if blockette 1000 was reached, otherwise that of the last good
            // record. With neither, 0 leads straight to the search by steps.
            skipDamaged(h.fault, strWhy, h.nRecordLength ? h.nRecordLength : nLastLength);
            continue;
        }
        const std::string strRecord = strWhere + "record " + std::to_string(nRecord);
        // The parser accepts a record longer than the bytes left, so this must come before nAt
        // moves and before sink is called: the samples would be read past the end of the file.
        if (h.nRecordLength > nLeft) {
            const std::string strCut = "cut off after " + std::to_string(nLeft) + " of its " +
                                       std::to_string(h.nRecordLength) + " bytes";
            noteFault(RefusalKind::Damaged, strRecord + ": " + strCut);
            warnings.push_back(strRecord + ": " + strCut + "; the rest of the file is not read");
            break;
        }
        // Offset and number are kept before both move on, as sink needs those of this record.
        const std::size_t nOffset = nAt;
        const std::uint32_t nThis = nRecord++;
        nAt += h.nRecordLength;
        nLastLength = h.nRecordLength;
        // Comes before the test for unsupported encodings, which text records would also meet: log
        // text is no fault and gets no warning.
        if (h.nEncoding == 0 || h.nSamples == 0) {
            ++walk.nSkipped;  // log text, opaque data, event records
            continue;
        }
        if (h.bUnsupportedEncoding) {
            noteFault(RefusalKind::UnsupportedEncoding, strRecord + ": " + strWhy);
            warnings.push_back(strRecord + ": " + strWhy + "; its samples are left out");
            continue;
        }
        // The count goes up for carried records alone, and the number is noted while the count is
        // still 0, which is at the first of them.
        if (h.bTenThousandthsCarried && nCarried++ == 0)
            nFirstCarried = nThis;
        ++walk.nWaveform;
        if (!sink(h, nOffset, nThis))
            return false;
    }

    // One summary for the whole file, since a volume without blockette 1000 would otherwise give a
    // warning for each record.
    if (nNo1000 > 0) {
        std::string text = strWhere + std::to_string(nNo1000) +
                           " records without blockette 1000 (the first is record " +
                           std::to_string(nFirstNo1000) +
                           "): each takes its length from where the next record starts";
        if (nAssumed > 0)
            text += "; their encoding is not stated, Steim1 is assumed";
        else
            text += std::string(", its encoding ") + EncodingName(nDictionaryEncoding) +
                    " from the volume's data format dictionary";
        warnings.push_back(text);
    }
    if (nCarried > 0)
        warnings.push_back(strWhere + std::to_string(nCarried) +
                           " records with a .0001 s field of 10000 or more (the first is "
                           "record " +
                           std::to_string(nFirstCarried) + "): carried into the seconds");
    return true;
}

}  // namespace tremvik

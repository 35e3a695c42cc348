#include "core/formats/miniseed/MiniSeedChannels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/formats/miniseed/MiniSeedDecode.h"
#include "core/formats/miniseed/MiniSeedRecord.h"

namespace tremvik {

namespace {

constexpr std::int64_t kUsPerSecond = 1000000;
constexpr std::int64_t kMaxSpanUs = 31LL * 86400 * kUsPerSecond;
// Samples per channel the arrays and the view's integer arithmetic can take.
constexpr std::uint64_t kMaxSamples = 0x3FFFFFFF;

// One channel as found in the files.
struct FoundChannel {
    std::string strCode;
    std::uint32_t nFile = 0;  // where it first appears
    std::vector<MiniSeedRecordPlace> records;
    MiniSeedRecordHeader first;
    double dRate = 0.0;
};

std::string FileName(std::uint32_t nFile, std::size_t nFiles) {
    return nFiles > 1 ? "file " + std::to_string(nFile + 1) + ", " : std::string();
}

std::string RateText(double d) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.6g", d);
    return sz;
}

void FillInfo(const MiniSeedRecordHeader& h, const FoundChannel& c, MiniSeedChannelInfo& info) {
    info = MiniSeedChannelInfo{};
    info.cQuality = h.cQuality;
    info.station = h.rawStation;
    info.location = h.rawLocation;
    info.channel = h.rawChannel;
    info.network = h.rawNetwork;
    info.nYear = h.nYear;
    info.nDayOfYear = h.nDayOfYear;
    MonthAndDayOfYear(h.nYear, h.nDayOfYear, info.nMonth, info.nDay);
    info.nHour = h.nHour;
    info.nMinute = h.nMinute;
    info.nSecond = h.nSecond;
    info.nMilliseconds = h.nTenThousandths / 10;
    info.nSamples = h.nSamples;
    info.nSamplingRate = static_cast<std::int32_t>(std::lround(c.dRate));
    info.nSampleRateMultiplier = h.nRateMultiplier;
    info.nBlockettes = h.nBlockettes;
    info.nTimeCorrection = h.nTimeCorrection;
    info.nDataOffset = h.nDataOffset;
    info.nEncoding = h.nEncoding;
    info.nByteOrder = h.nWordOrder;
    info.nRecordLength = static_cast<std::int32_t>(h.nRecordLength);
    info.nFrameCount = static_cast<std::uint32_t>(c.records.size());
}

// Reads the record headers of one file into the channels, in file order.
bool ScanFile(const ByteView& file, std::uint32_t nFile, std::size_t nFiles,
              std::vector<FoundChannel>& channels, std::vector<std::string>& warnings,
              std::string& strReason) {
    std::size_t nAt = 0;
    std::uint32_t nRecord = 1;
    std::vector<std::int32_t> scratch;
    // Where each code sits in `channels`: a file of many channels is grouped in linear time.
    std::unordered_map<std::string, std::size_t> indexOf;
    indexOf.reserve(file.size() / 4096);
    while (nAt < file.size()) {
        MiniSeedRecordHeader h;
        std::string strWhy;
        const std::string strWhere = FileName(nFile, nFiles) + "record " + std::to_string(nRecord);
        bool bOk = ParseMiniSeedRecord(file.data() + nAt, file.size() - nAt, h, strWhy);
        if (bOk && h.nRecordLength > file.size() - nAt) {
            bOk = false;
            strWhy = "cut off after " + std::to_string(file.size() - nAt) + " of its " +
                     std::to_string(h.nRecordLength) + " bytes";
        }
        if (!bOk) {
            if (nRecord == 1) {
                strReason = strWhere + ": " + strWhy;
                return false;
            }
            warnings.push_back(strWhere + ": " + strWhy + "; the rest of the file is not read");
            return true;
        }
        const std::size_t nOffset = nAt;
        nAt += h.nRecordLength;
        const std::uint32_t nThis = nRecord++;
        if (h.nSamples == 0)
            continue;  // log and event records carry no samples
        const double dRate = SeedSamplingRate(h.nRateFactor, h.nRateMultiplier);
        if (!(dRate > 0.0)) {
            strReason = strWhere + ": the sampling rate is 0";
            return false;
        }
        // Decoded once here so that a bad record is known before anything is replaced.
        scratch.resize(h.nSamples);
        const std::size_t nDataBytes = h.nRecordLength - h.nDataOffset;
        const RecordDecodeResult r = DecodeMiniSeedData(h.nEncoding, h.nWordOrder == 1,
                                                        file.data() + nOffset + h.nDataOffset,
                                                        nDataBytes, h.nSamples, scratch.data());
        if (!r.bOk) {
            warnings.push_back(strWhere + ": " + r.strError + "; its samples are left out");
            continue;
        }
        if (!r.strWarning.empty())
            warnings.push_back(strWhere + ": " + r.strWarning);

        std::string strCode = ChannelCodeOf(h);
        const auto [at, bNew] = indexOf.try_emplace(strCode, channels.size());
        if (bNew) {
            FoundChannel c;
            c.strCode = std::move(strCode);
            c.nFile = nFile;
            c.first = h;
            c.dRate = dRate;
            channels.push_back(std::move(c));
        }
        FoundChannel* pFound = &channels[at->second];
        if (!bNew && std::fabs(dRate - pFound->dRate) > 1e-9 * pFound->dRate) {
            strReason = strWhere + ": the sampling rate " + RateText(dRate) + " differs from " +
                        RateText(pFound->dRate) + " of the channel's first record";
            return false;
        }
        MiniSeedRecordPlace place;
        place.nFile = nFile;
        place.nOffset = nOffset;
        place.nRecord = nThis;
        place.nLength = h.nRecordLength;
        place.nDataOffset = h.nDataOffset;
        place.nEncoding = h.nEncoding;
        place.bBigEndian = h.nWordOrder == 1;
        place.nSamples = h.nSamples;
        place.nStartUs = h.nStartUs;
        pFound->records.push_back(place);
    }
    return true;
}

std::string CodeList(const std::vector<FoundChannel>& channels) {
    std::string text;
    for (const FoundChannel& c : channels) text += (text.empty() ? "" : ", ") + c.strCode;
    return text;
}

// Sample index of time t on the grid that starts at t0, to the nearest sample.
std::uint64_t IndexAt(std::int64_t t, std::int64_t t0, std::uint32_t nRate) {
    const auto nNum = static_cast<unsigned __int128>(t - t0) * nRate;
    return static_cast<std::uint64_t>((nNum + kUsPerSecond / 2) / kUsPerSecond);
}

}  // namespace

bool MatchesChannelPattern(const std::string& pattern, const std::string& code) {
    // Iterative wildcard match with one backtrack point for the last star.
    std::size_t p = 0, c = 0, nStar = std::string::npos, nMark = 0;
    while (c < code.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == code[c])) {
            ++p;
            ++c;
        } else if (p < pattern.size() && pattern[p] == '*') {
            nStar = p++;
            nMark = c;
        } else if (nStar != std::string::npos) {
            p = nStar + 1;
            c = ++nMark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int ComponentRank(const std::string& code) {
    const char c = code.empty() ? 0 : code.back();
    switch (c) {
        case 'Z':
            return 0;
        case 'N':
        case '1':
            return 1;
        case 'E':
        case '2':
            return 2;
        default:
            return 3;
    }
}

bool PlanMiniSeed(const MiniSeedFiles& files, const MiniSeedChoice& choice, MiniSeedLayout& layout,
                  std::array<MiniSeedChannelInfo, 3>& infos, MiniSeedRefusal& refusal) {
    layout = MiniSeedLayout{};
    std::size_t nFiles = 0;
    for (const ByteView& f : files) nFiles += f.data() != nullptr ? 1 : 0;
    if (nFiles == 0) {
        refusal.strReason = "no file was chosen";
        return false;
    }

    std::vector<FoundChannel> found;
    std::unordered_map<std::string, std::size_t> foundAt;
    std::array<std::size_t, 3> anCodesInFile{};
    for (std::uint32_t k = 0; k < 3; ++k) {
        if (!files[k].data())
            continue;
        std::vector<FoundChannel> own;
        if (!ScanFile(files[k], k, nFiles, own, layout.warnings, refusal.strReason))
            return false;
        anCodesInFile[k] = own.size();
        if (found.empty()) {
            found = std::move(own);
            continue;
        }
        if (foundAt.empty())
            for (std::size_t i = 0; i < found.size(); ++i) foundAt.emplace(found[i].strCode, i);
        for (FoundChannel& c : own) {
            const auto [at, bNew] = foundAt.try_emplace(c.strCode, found.size());
            if (bNew) {
                found.push_back(std::move(c));
            } else {
                FoundChannel* pFound = &found[at->second];
                if (std::fabs(c.dRate - pFound->dRate) > 1e-9 * pFound->dRate) {
                    refusal.strReason = "channel " + c.strCode + " has the sampling rates " +
                                        RateText(pFound->dRate) + " and " + RateText(c.dRate);
                    return false;
                }
                pFound->records.insert(pFound->records.end(), c.records.begin(), c.records.end());
            }
        }
    }
    if (found.empty()) {
        refusal.strReason =
            layout.warnings.empty() ? "the files hold no samples" : layout.warnings.front();
        return false;
    }

    // Which found channel goes to recording channel k.
    std::array<const FoundChannel*, 3> aChannel{};
    if (choice.Appending()) {
        for (const FoundChannel& c : found) {
            const auto it = std::find(choice.aAppendTo.begin(), choice.aAppendTo.end(), c.strCode);
            if (it == choice.aAppendTo.end()) {
                refusal.strReason =
                    "the file holds channel " + c.strCode + ", which the recording does not have";
                return false;
            }
            aChannel[static_cast<std::size_t>(it - choice.aAppendTo.begin())] = &c;
        }
        layout.nChannels = 0;
        for (std::size_t k = 0; k < 3; ++k)
            if (!choice.aAppendTo[k].empty())
                layout.nChannels = k + 1;
    } else {
        bool bOnePerFile = found.size() <= 3;
        for (std::size_t k = 0; k < 3; ++k)
            if (files[k].data() && anCodesInFile[k] != 1)
                bOnePerFile = false;
        if (choice.bKeepSlots && bOnePerFile && found.size() == nFiles && choice.patterns.empty()) {
            // One channel file per slot, as the "Open Channels" dialog assigns them.
            for (const FoundChannel& c : found) aChannel[c.nFile] = &c;
            layout.nChannels = 3;
        } else {
            std::vector<const FoundChannel*> chosen;
            for (const FoundChannel& c : found) {
                const bool bWanted = choice.patterns.empty() ||
                                     std::any_of(choice.patterns.begin(), choice.patterns.end(),
                                                 [&](const std::string& p) {
                                                     return MatchesChannelPattern(p, c.strCode);
                                                 });
                if (bWanted)
                    chosen.push_back(&c);
            }
            if (chosen.empty()) {
                refusal.strReason =
                    "no channel matches the channels asked for; the files hold " + CodeList(found);
                return false;
            }
            if (chosen.size() > 3) {
                refusal.strReason = "the files hold " + std::to_string(chosen.size()) +
                                    " channels, at most three can be shown: ";
                for (const FoundChannel* c : chosen) {
                    refusal.strReason +=
                        (refusal.channelsToChoose.empty() ? "" : ", ") + c->strCode;
                    refusal.channelsToChoose.push_back(c->strCode);
                }
                return false;
            }
            std::stable_sort(chosen.begin(), chosen.end(),
                             [](const FoundChannel* a, const FoundChannel* b) {
                                 return ComponentRank(a->strCode) < ComponentRank(b->strCode);
                             });
            for (std::size_t k = 0; k < chosen.size(); ++k) aChannel[k] = chosen[k];
            layout.nChannels = chosen.size();
        }
    }

    // One rate for all, a whole number of samples per second.
    const FoundChannel* pFirst = nullptr;
    for (const FoundChannel* c : aChannel) {
        if (!c)
            continue;
        if (!pFirst) {
            pFirst = c;
        } else if (std::fabs(c->dRate - pFirst->dRate) > 1e-9 * pFirst->dRate) {
            refusal.strReason = "the channels have different sampling rates: " + pFirst->strCode +
                                " " + RateText(pFirst->dRate) + ", " + c->strCode + " " +
                                RateText(c->dRate);
            return false;
        }
    }
    const double dRate = pFirst->dRate;
    if (std::fabs(dRate - std::round(dRate)) > 1e-9 * dRate || dRate < 1.0 || dRate > 1000.0) {
        refusal.strReason = "the sampling rate " + RateText(dRate) +
                            " is not a whole number of samples per second from 1 to 1000";
        return false;
    }
    layout.nRate = static_cast<std::uint32_t>(std::lround(dRate));

    // Time order within each channel; the earliest first sample is the recording's start.
    std::array<std::vector<MiniSeedRecordPlace>, 3> aRecords;
    bool bAny = false;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!aChannel[k])
            continue;
        aRecords[k] = aChannel[k]->records;
        std::stable_sort(aRecords[k].begin(), aRecords[k].end(),
                         [](const MiniSeedRecordPlace& a, const MiniSeedRecordPlace& b) {
                             return a.nStartUs < b.nStartUs;
                         });
        const std::int64_t t = aRecords[k].front().nStartUs;
        layout.nStartUs = bAny ? std::min(layout.nStartUs, t) : t;
        bAny = true;
    }

    // The span first, before anything is sized by it.
    std::int64_t nEndUs = layout.nStartUs;
    std::uint64_t nMostDecoded = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        std::uint64_t nDecoded = 0;
        for (const MiniSeedRecordPlace& r : aRecords[k]) {
            nDecoded += r.nSamples;
            const std::int64_t nLast =
                r.nStartUs + static_cast<std::int64_t>(
                                 (static_cast<double>(r.nSamples) * kUsPerSecond) / layout.nRate);
            nEndUs = std::max(nEndUs, nLast);
        }
        layout.anDecoded[k] = nDecoded;
        nMostDecoded = std::max(nMostDecoded, nDecoded);
    }
    const std::int64_t nSpanUs = nEndUs - layout.nStartUs;
    const double dSpanSamples = static_cast<double>(nSpanUs) * layout.nRate / kUsPerSecond;
    if (nSpanUs > kMaxSpanUs || dSpanSamples > 2.0 * static_cast<double>(nMostDecoded) + 1.0 ||
        dSpanSamples > static_cast<double>(kMaxSamples)) {
        char sz[200];
        std::snprintf(sz, sizeof sz,
                      "the records span %.3f s from %s, more than twice the %llu samples they hold "
                      "or more than 31 days",
                      static_cast<double>(nSpanUs) / kUsPerSecond,
                      IsoTimeText(layout.nStartUs).c_str(),
                      static_cast<unsigned long long>(nMostDecoded));
        refusal.strReason = sz;
        return false;
    }

    // Each record at its true time: what is missing before it is filled, what repeats earlier
    // data by more than half a sample is dropped.
    std::uint64_t nLength = 0;
    std::array<std::uint64_t, 3> anEnd{};
    for (std::size_t k = 0; k < 3; ++k) {
        std::uint64_t& nEnd = anEnd[k];
        for (MiniSeedRecordPlace& r : aRecords[k]) {
            r.nIndex = IndexAt(r.nStartUs, layout.nStartUs, layout.nRate);
            if (r.nIndex > nEnd) {
                layout.gaps.push_back(
                    {static_cast<std::uint32_t>(k + 1), 0, nEnd, r.nIndex - nEnd});
            } else if (r.nIndex < nEnd) {
                const std::uint64_t nOver = std::min<std::uint64_t>(nEnd - r.nIndex, r.nSamples);
                r.nSkip = static_cast<std::uint32_t>(nOver);
                layout.overlaps.push_back({static_cast<std::uint32_t>(k + 1), 0, r.nIndex, nOver});
            }
            nEnd = std::max(nEnd, r.nIndex + r.nSamples);
        }
        nLength = std::max(nLength, nEnd);
    }
    // A channel that ends before the others is filled to the common end.
    for (std::size_t k = 0; k < 3; ++k)
        if (aChannel[k] && anEnd[k] < nLength)
            layout.gaps.push_back(
                {static_cast<std::uint32_t>(k + 1), 0, anEnd[k], nLength - anEnd[k]});
    std::stable_sort(
        layout.gaps.begin(), layout.gaps.end(),
        [](const MiniSeedStretch& a, const MiniSeedStretch& b) { return a.nChannel < b.nChannel; });
    for (auto* pList : {&layout.gaps, &layout.overlaps})
        for (MiniSeedStretch& s : *pList)
            s.nStartUs = layout.nStartUs + static_cast<std::int64_t>(static_cast<double>(s.nFirst) *
                                                                     kUsPerSecond / layout.nRate);
    layout.nSamples = static_cast<std::uint32_t>(nLength);

    for (std::size_t k = 0; k < 3; ++k) {
        infos[k] = MiniSeedChannelInfo{};
        if (!aChannel[k])
            continue;
        layout.aCode[k] = aChannel[k]->strCode;
        layout.aRecords[k] = std::move(aRecords[k]);
        FillInfo(aChannel[k]->first, *aChannel[k], infos[k]);
        if (aChannel[k]->first.nEncoding == MiniSeedEncoding::Float32 ||
            aChannel[k]->first.nEncoding == MiniSeedEncoding::Float64)
            layout.bFloat = true;
        for (const MiniSeedRecordPlace& r : layout.aRecords[k])
            if (r.nEncoding == MiniSeedEncoding::Float32 ||
                r.nEncoding == MiniSeedEncoding::Float64)
                layout.bFloat = true;
    }
    return true;
}

void DecodeMiniSeed(const MiniSeedFiles& files, const MiniSeedLayout& layout,
                    const std::array<std::int32_t*, 3>& out) {
    std::vector<std::int32_t> scratch;
    for (std::size_t k = 0; k < 3; ++k) {
        std::int32_t* pOut = out[k];
        if (!pOut)
            continue;
        if (layout.aRecords[k].empty()) {
            std::fill_n(pOut, layout.nSamples, 0);
            continue;
        }
        for (const MiniSeedRecordPlace& r : layout.aRecords[k]) {
            const ByteView& f = files[r.nFile];
            if (!f.Has(r.nOffset, r.nLength) || r.nSkip >= r.nSamples)
                continue;
            const std::uint8_t* pData = f.data() + r.nOffset + r.nDataOffset;
            const std::size_t nDataBytes = r.nLength - r.nDataOffset;
            std::int32_t* pTarget = pOut + r.nIndex;
            if (r.nSkip == 0 && r.nIndex + r.nSamples <= layout.nSamples) {
                DecodeMiniSeedData(r.nEncoding, r.bBigEndian, pData, nDataBytes, r.nSamples,
                                   pTarget);
                continue;
            }
            scratch.resize(r.nSamples);
            DecodeMiniSeedData(r.nEncoding, r.bBigEndian, pData, nDataBytes, r.nSamples,
                               scratch.data());
            const std::uint64_t nFrom = r.nIndex + r.nSkip;
            const std::uint64_t nCount = std::min<std::uint64_t>(
                r.nSamples - r.nSkip,
                layout.nSamples - std::min<std::uint64_t>(nFrom, layout.nSamples));
            std::copy_n(scratch.data() + r.nSkip, nCount, pOut + nFrom);
        }
        // The filled stretches hold the last value before them (the first after, at the start),
        // so that they neither jump nor move the channel's mean.
        for (const MiniSeedStretch& g : layout.gaps) {
            if (g.nChannel != k + 1)
                continue;
            const std::uint64_t nEnd =
                std::min<std::uint64_t>(g.nFirst + g.nCount, layout.nSamples);
            const std::int32_t nValue = g.nFirst > 0             ? pOut[g.nFirst - 1]
                                        : nEnd < layout.nSamples ? pOut[nEnd]
                                                                 : 0;
            std::fill(pOut + g.nFirst, pOut + nEnd, nValue);
        }
    }
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/miniseed/MiniSeedChannels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/base/PrintfNumber.h"
#include "core/base/Progress.h"
#include "core/formats/miniseed/MiniSeedDecode.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/formats/miniseed/MiniSeedRecordLoop.h"

namespace tremvik {

namespace {

// Turns miniSEED files into at most three recording channels in two steps. PlanMiniSeed scans the
// records, groups them by channel code, chooses and orders the channels, checks rates and span,
// and places each record on one common sample grid, the MiniSeedLayout. DecodeMiniSeed then writes
// the samples to the caller's arrays as that layout says. It needs the same files in the same
// slots, because the layout names records by slot and byte offset. Refusals come from planning;
// decoding reports none.
constexpr std::int64_t kUsPerSecond = 1000000;
// Up to 801 samples per second this limit is reached first. From 802 on kMaxSamples is, since 802
// * 2678400 s is 2148076800 samples.
constexpr std::int64_t kMaxSpanUs = 31LL * 86400 * kUsPerSecond;
// Samples per channel that sample numbers and the hand-off record's 32-bit fields can count.
constexpr std::uint64_t kMaxSamples = 0x7FFFFFFF;

// A run of NaN or infinite samples in one record.
struct NotFiniteRun {
    // File and offset together identify the record, so that the run can be matched to it again
    // after the records have been sorted by time.
    std::uint32_t nFile = 0;
    std::size_t nOffset = 0;  // of the record
    // Counted from the record's own first sample, before an overlap takes samples off its front.
    std::uint32_t nFrom = 0, nCount = 0;
};

bool IsFloatEncoding(std::uint8_t n) {
    return n == MiniSeedEncoding::Float32 || n == MiniSeedEncoding::Float64;
}

// One channel as found in the files.
struct FoundChannel {
    // Becomes the basis of the channel's scale, so NaN and infinite samples must stay out of it.
    double dMaxAbs = 0.0;  // of its finite floating-point samples
    bool bFloat = false;
    std::vector<NotFiniteRun> notFinite;
    std::string strCode;
    std::uint32_t nFile = 0;  // where it first appears
    std::vector<MiniSeedRecordPlace> records;
    // The header met first in file order, which need not be the earliest in time.
    MiniSeedRecordHeader first;
    double dRate = 0.0;
};

std::string FileName(std::uint32_t nFile, std::size_t nFiles) {
    return nFiles > 1 ? "file " + std::to_string(nFile + 1) + ", " : std::string();
}

std::string RateText(double d) {
    return PrintfNumber("%.6g", d);
}

// Most fields describe the one header h, but the rate and nFrameCount come from the channel as a
// whole: nFrameCount is the number of its records over the files, while nSamples counts the
// samples of h alone.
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
    // Whole milliseconds, cut off and not rounded: 1239 ten-thousandths give 123.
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
// False refuses the whole load (the reason in `refusal`); `fault` says why nothing of the
// file could be read, where nothing could.
bool ScanFile(const ByteView& file, std::uint32_t nFile, std::size_t nFiles,
              const std::optional<TimeWindow>& window, std::vector<FoundChannel>& channels,
              MiniSeedLayout& layout, ReadRefusal& fault, MiniSeedRefusal& refusal,
              std::size_t& nOutside) {
    // Both buffers live outside the record loop so that their memory is reused from record to
    // record.
    std::vector<std::int32_t> scratch;
    std::vector<double> values;
    // Where each code sits in `channels`: a file of many channels is grouped in linear time.
    std::unordered_map<std::string, std::size_t> indexOf;
    indexOf.reserve(file.size() / 4096);
    std::vector<std::string>& warnings = layout.warnings;
    const std::string strFile = FileName(nFile, nFiles);
    std::string strLeftOut;  // the first record left out by the checks below
    std::size_t nKept = 0;
    // Each text becomes a warning, and the first is also kept as the reason to give if the file
    // yields no record at all.
    auto leaveOut = [&](const std::string& text) {
        if (strLeftOut.empty())
            strLeftOut = text;
        warnings.push_back(text);
    };
    MiniSeedWalk walk;
    const bool bOk = WalkMiniSeedRecords(
        file, strFile, walk, warnings,
        [&](const MiniSeedRecordHeader& h, std::size_t nOffset, std::uint32_t nThis) {
            const std::string strWhere = strFile + "record " + std::to_string(nThis);
            const double dRate = SeedSamplingRate(h.nRateFactor, h.nRateMultiplier);
            // Written as a negated comparison so that a NaN rate is left out too.
            if (!(dRate > 0.0)) {
                leaveOut(strWhere + ": the sampling rate is 0; its samples are left out");
                return true;
            }
            // The record's end is its start plus its duration, rounded to the microsecond: 412
            // samples at 100 per second last 4120000. This needs the rate to be above 0, which the
            // check before ensures.
            if (window &&
                !window->Overlaps(h.nStartUs, h.nStartUs + static_cast<std::int64_t>(
                                                               h.nSamples * 1e6 / dRate + 0.5))) {
                ++nOutside;  // neither decoded nor planned
                return true;
            }
            // Decoded once here so that a bad record is known before anything is replaced.
            const bool bFloat = IsFloatEncoding(h.nEncoding);
            const std::size_t nDataBytes = h.nRecordLength - h.nDataOffset;
            const std::uint8_t* pData = file.data() + nOffset + h.nDataOffset;
            RecordDecodeResult r;
            if (bFloat) {
                values.resize(h.nSamples);
                r = DecodeMiniSeedValues(h.nEncoding, h.nWordOrder == 1, pData, nDataBytes,
                                         h.nSamples, values.data());
            } else {
                scratch.resize(h.nSamples);
                r = DecodeMiniSeedData(h.nEncoding, h.nWordOrder == 1, pData, nDataBytes,
                                       h.nSamples, scratch.data());
            }
            // A record that fails to decode costs only its own samples. It never enters the
            // channel list, so the stretch it covered can later show up as a gap.
            if (!r.bOk) {
                leaveOut(strWhere + ": " + r.strError + "; its samples are left out");
                return true;
            }
            if (!r.strWarning.empty())
                warnings.push_back(strWhere + ": " + r.strWarning);

            std::string strCode = ChannelCodeOf(h);
            // The index stored for a new code is the position the channel is about to get, so the
            // push_back below must follow before anything else is added to `channels`.
            const auto [at, bNew] = indexOf.try_emplace(strCode, channels.size());
            if (bNew) {
                FoundChannel c;
                c.strCode = std::move(strCode);
                c.nFile = nFile;
                c.first = h;
                c.dRate = dRate;
                channels.push_back(std::move(c));
            }
            // Taken after the push_back, which may move the vector's elements and would leave an
            // earlier pointer dangling.
            FoundChannel* pFound = &channels[at->second];
            // The tolerance is relative, one part in 10^9, because rates worked out from different
            // factor and multiplier pairs may differ in the last bits. A real change of rate ends
            // the load, since one channel has one sample grid.
            if (!bNew && std::fabs(dRate - pFound->dRate) > 1e-9 * pFound->dRate) {
                refusal.kind = RefusalKind::Unsupported;
                refusal.strReason = strWhere + ": the sampling rate " + RateText(dRate) +
                                    " differs from " + RateText(pFound->dRate) +
                                    " of the channel's first record";
                return false;
            }
            if (bFloat) {
                pFound->bFloat = true;
                for (std::uint32_t i = 0; i < h.nSamples; ++i) {
                    const double v = values[i];
                    if (std::isfinite(v)) {
                        pFound->dMaxAbs = std::max(pFound->dMaxAbs, std::fabs(v));
                        continue;
                    }
                    std::vector<NotFiniteRun>& runs = pFound->notFinite;
                    // A run grows only while the samples are adjacent in the same record. NaN at
                    // samples 5, 6 and 7 gives one run from 5 with count 3; another at 9 starts a
                    // new run.
                    if (!runs.empty() && runs.back().nOffset == nOffset &&
                        runs.back().nFile == nFile && runs.back().nFrom + runs.back().nCount == i)
                        ++runs.back().nCount;
                    else
                        runs.push_back({nFile, nOffset, i, 1});
                }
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
            ++nKept;
            if ((nThis & 255) == 0)
                ReportProgress(nOffset + h.nRecordLength, file.size());
            return true;
        });
    layout.nSkipped += walk.nSkipped;
    layout.nControlHeaders += walk.nControlHeaders;
    // The reasons are tried from the most telling down: a fault met on the walk, then a record
    // left out here, then a file of nothing but skipped records. If the window excluded the
    // records and nothing else went wrong, `fault` stays None.
    if (nKept == 0 && fault.kind == RefusalKind::None) {
        if (!walk.strFirstFault.empty())
            fault = {walk.firstFaultKind, walk.strFirstFault};
        else if (!strLeftOut.empty())
            fault = {RefusalKind::Damaged, strLeftOut};  // a rate of 0 or undecodable samples
        else if (walk.nSkipped > 0)
            fault = {RefusalKind::NoSamples, strFile + "no waveform records, only " +
                                                 std::to_string(walk.nSkipped) +
                                                 " records of log text, opaque data or noise"};
    }
    return bOk;
}

std::string CodeList(const std::vector<FoundChannel>& channels) {
    std::string text;
    for (const FoundChannel& c : channels) text += (text.empty() ? "" : ", ") + c.strCode;
    return text;
}

// Sample index of time t on the grid that starts at t0, to the nearest sample.
std::uint64_t IndexAt(std::int64_t t, std::int64_t t0, std::uint32_t nRate) {
    // Adding half a second's worth before the division rounds to nearest. At 100 per second,
    // 1234567 microseconds after t0 gives (123456700 + 500000) / 1000000 = 123. The time t must
    // not lie before t0, as the product is unsigned; callers pass the earliest start as t0.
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
            // The star first stands for nothing; the branch below lets it take more when the rest
            // fails to match.
            nStar = p++;
            nMark = c;
        } else if (nStar != std::string::npos) {
            // Goes back to just after the star and gives it one more character. For "*Z" and "ZNZ"
            // the first Z matches too early, the star then takes "Z" and "ZN", and the last Z
            // completes the match.
            p = nStar + 1;
            c = ++nMark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Orders channels by the last character of the code, so that codes ending in E, N and Z are shown
// as Z, N, E. An empty code or another ending ranks last.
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

// The layout is reset at once and may be half filled when this returns false, so it is to be used
// only after true. `infos` is written at the very end and keeps its old contents on a refusal.
bool PlanMiniSeed(const MiniSeedFiles& files, const MiniSeedChoice& choice, MiniSeedLayout& layout,
                  std::array<MiniSeedChannelInfo, 3>& infos, MiniSeedRefusal& refusal) {
    layout = MiniSeedLayout{};
    std::size_t nFiles = 0;
    for (const ByteView& f : files) nFiles += f.data() != nullptr ? 1 : 0;
    if (nFiles == 0) {
        refusal.kind = RefusalKind::NoSamples;
        refusal.strReason = "no file was chosen";
        return false;
    }

    // Channels merged over the files, in the order they first appear; when the choice does not fix
    // slots, this order decides between channels of equal rank.
    std::vector<FoundChannel> found;
    std::unordered_map<std::string, std::size_t> foundAt;
    std::array<std::size_t, 3> anCodesInFile{};
    std::size_t nOutside = 0;
    for (std::uint32_t k = 0; k < 3; ++k) {
        if (!files[k].data())
            continue;
        std::vector<FoundChannel> own;
        const ProgressPart part(double(k) / 3, double(k + 1) / 3);
        ReadRefusal fileFault;
        // Lets the check below tell a file that is unreadable from one whose records merely lie
        // outside the window. The second kind does not stop the load while another file has
        // samples.
        const std::size_t nOutsideBefore = nOutside;
        if (!ScanFile(files[k], k, nFiles, choice.window, own, layout, fileFault, refusal,
                      nOutside))
            return false;
        // A file of which nothing could be read is refused, also beside sound ones.
        if (own.empty() && fileFault.kind != RefusalKind::None && nOutside == nOutsideBefore) {
            refusal.kind = fileFault.kind;
            refusal.strReason = fileFault.strReason;
            return false;
        }
        // Must be read before `own` is moved from. It counts the codes per file before merging,
        // which the one-channel-per-file test needs.
        anCodesInFile[k] = own.size();
        if (found.empty()) {
            found = std::move(own);
            continue;
        }
        // The index is built only when a second file with channels turns up; a single file does
        // not need it.
        if (foundAt.empty())
            for (std::size_t i = 0; i < found.size(); ++i) foundAt.emplace(found[i].strCode, i);
        for (FoundChannel& c : own) {
            const auto [at, bNew] = foundAt.try_emplace(c.strCode, found.size());
            if (bNew) {
                found.push_back(std::move(c));
            } else {
                FoundChannel* pFound = &found[at->second];
                // ScanFile compared rates within one file only, so channels that continue from one
                // file to the next are compared here.
                if (std::fabs(c.dRate - pFound->dRate) > 1e-9 * pFound->dRate) {
                    refusal.kind = RefusalKind::Unsupported;
                    refusal.strReason = "channel " + c.strCode + " has the sampling rates " +
                                        RateText(pFound->dRate) + " and " + RateText(c.dRate);
                    return false;
                }
                // Appended in slot order, not by time; the records are sorted by start time
                // further down.
                pFound->records.insert(pFound->records.end(), c.records.begin(), c.records.end());
                pFound->bFloat = pFound->bFloat || c.bFloat;
                pFound->dMaxAbs = std::max(pFound->dMaxAbs, c.dMaxAbs);
                pFound->notFinite.insert(pFound->notFinite.end(), c.notFinite.begin(),
                                         c.notFinite.end());
            }
        }
    }
    // nOutside can only be above 0 when a window was given, so dereferencing choice.window here is
    // valid.
    if (found.empty() && nOutside > 0) {
        refusal.kind = RefusalKind::NoSamples;
        refusal.strReason = "the files hold no samples " + WindowText(*choice.window);
        return false;
    }
    if (found.empty()) {
        refusal.kind = RefusalKind::NoSamples;
        refusal.strReason =
            layout.warnings.empty() ? "the files hold no samples" : layout.warnings.front();
        return false;
    }

    // Which found channel goes to recording channel k.
    std::array<const FoundChannel*, 3> aChannel{};
    // When appending, the recording's existing channels fix the slots: each code goes where the
    // recording already has it, and a code it lacks refuses the load. A channel the files do not
    // continue leaves its pointer null.
    if (choice.Appending()) {
        for (const FoundChannel& c : found) {
            const auto it = std::find(choice.aAppendTo.begin(), choice.aAppendTo.end(), c.strCode);
            if (it == choice.aAppendTo.end()) {
                refusal.kind = RefusalKind::DoesNotContinue;
                refusal.strReason =
                    "the file holds channel " + c.strCode + ", which the recording does not have";
                return false;
            }
            aChannel[static_cast<std::size_t>(it - choice.aAppendTo.begin())] = &c;
        }
        // The highest named slot counts, not the number of names: codes in slots 1 and 3 give 3
        // channels.
        layout.nChannels = 0;
        for (std::size_t k = 0; k < 3; ++k)
            if (!choice.aAppendTo[k].empty())
                layout.nChannels = k + 1;
    } else {
        // Slots can be kept only if each given file holds exactly one code. The later comparison
        // with nFiles also rules out two files with the same code, which have merged into one
        // found channel.
        bool bOnePerFile = found.size() <= 3;
        for (std::size_t k = 0; k < 3; ++k)
            if (files[k].data() && anCodesInFile[k] != 1)
                bOnePerFile = false;
        if (choice.bKeepSlots && bOnePerFile && found.size() == nFiles && choice.patterns.empty()) {
            // One channel file per slot, as the "Open Channels" dialog assigns them.
            for (const FoundChannel& c : found) aChannel[c.nFile] = &c;
            // Stays 3 even with fewer files, so that a file in the third slot remains channel 3
            // and empty slots remain empty.
            layout.nChannels = 3;
        } else {
            std::vector<const FoundChannel*> chosen;
            for (const FoundChannel& c : found) {
                // Without patterns each found channel is wanted; with several, matching one of
                // them is enough.
                const bool bWanted = choice.patterns.empty() ||
                                     std::any_of(choice.patterns.begin(), choice.patterns.end(),
                                                 [&](const std::string& p) {
                                                     return MatchesChannelPattern(p, c.strCode);
                                                 });
                if (bWanted)
                    chosen.push_back(&c);
            }
            if (chosen.empty()) {
                refusal.kind = RefusalKind::ChannelChoice;
                refusal.strReason =
                    "no channel matches the channels asked for; the files hold " + CodeList(found);
                return false;
            }
            if (chosen.size() > 3) {
                refusal.kind = RefusalKind::ChannelChoice;
                refusal.strReason = "the files hold " + std::to_string(chosen.size()) +
                                    " channels, at most three can be shown: ";
                // The codes go both into the message and into channelsToChoose, so the caller can
                // offer them without parsing text. The separator test reads the list before the
                // push_back, which is why the append comes first.
                for (const FoundChannel* c : chosen) {
                    refusal.strReason +=
                        (refusal.channelsToChoose.empty() ? "" : ", ") + c->strCode;
                    refusal.channelsToChoose.push_back(c->strCode);
                }
                return false;
            }
            // Stable, so channels with the same component, such as two ending in Z, keep the order
            // in which they were found.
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
    // Null slots are passed over. Comparing each channel with the first is enough, because a
    // single grid serves them all.
    for (const FoundChannel* c : aChannel) {
        if (!c)
            continue;
        if (!pFirst) {
            pFirst = c;
        } else if (std::fabs(c->dRate - pFirst->dRate) > 1e-9 * pFirst->dRate) {
            refusal.kind = RefusalKind::Unsupported;
            refusal.strReason = "the channels have different sampling rates: " + pFirst->strCode +
                                " " + RateText(pFirst->dRate) + ", " + c->strCode + " " +
                                RateText(c->dRate);
            return false;
        }
    }
    // pFirst is set here: `found` is not empty, and each way of choosing above has either filled
    // at least one slot or returned.
    const double dRate = pFirst->dRate;
    // A rate within rounding error of a whole number passes and is rounded below. A rate of 99.5
    // is 0.5 away from 100 and is refused, because the layout stores the rate as an integer.
    if (std::fabs(dRate - std::round(dRate)) > 1e-9 * dRate || dRate < 1.0 || dRate > 1000.0) {
        refusal.kind = RefusalKind::Unsupported;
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
        // Sorts a copy, as the found channels are const here. Records with equal start times keep
        // their file order, so the first one read wins where they overlap.
        aRecords[k] = aChannel[k]->records;
        std::stable_sort(aRecords[k].begin(), aRecords[k].end(),
                         [](const MiniSeedRecordPlace& a, const MiniSeedRecordPlace& b) {
                             return a.nStartUs < b.nStartUs;
                         });
        // front() is valid because a channel is created only together with its first record.
        const std::int64_t t = aRecords[k].front().nStartUs;
        layout.nStartUs = bAny ? std::min(layout.nStartUs, t) : t;
        bAny = true;
    }

    // The span first, before anything is sized by it.
    std::int64_t nEndUs = layout.nStartUs;
    for (std::size_t k = 0; k < 3; ++k) {
        std::uint64_t nDecoded = 0;
        for (const MiniSeedRecordPlace& r : aRecords[k]) {
            nDecoded += r.nSamples;
            // The time just after the record's last sample: 412 samples at 100 per second end 4.12
            // s after the start. The maximum over the records is needed because a long early
            // record may end after a later short one.
            const std::int64_t nLast =
                r.nStartUs + static_cast<std::int64_t>(
                                 (static_cast<double>(r.nSamples) * kUsPerSecond) / layout.nRate);
            nEndUs = std::max(nEndUs, nLast);
        }
        layout.anDecoded[k] = nDecoded;
    }
    const std::int64_t nSpanUs = nEndUs - layout.nStartUs;
    const double dSpanSamples = static_cast<double>(nSpanUs) * layout.nRate / kUsPerSecond;
    // Any gaps are filled, so the span alone sizes the arrays; whether they fit in memory is
    // for the load to find out before anything on screen changes.
    if (nSpanUs > kMaxSpanUs || dSpanSamples > static_cast<double>(kMaxSamples)) {
        char sz[240];
        if (nSpanUs > kMaxSpanUs)
            std::snprintf(sz, sizeof sz, "the records span %.3f s from %s, more than 31 days",
                          static_cast<double>(nSpanUs) / kUsPerSecond,
                          IsoTimeText(layout.nStartUs).c_str());
        else
            std::snprintf(sz, sizeof sz,
                          "the records span %.0f samples per channel from %s, more than the "
                          "2147483647 a recording can hold",
                          dSpanSamples, IsoTimeText(layout.nStartUs).c_str());
        refusal.kind = RefusalKind::TooLarge;
        refusal.strReason = sz;
        return false;
    }

    // Each record at its true time: what is missing before it is filled, what repeats earlier
    // data by more than half a sample is dropped.
    std::uint64_t nLength = 0;
    // For each channel, the grid index just after the samples placed so far. It starts at 0, so a
    // channel that begins after the common start gets a gap at its front.
    std::array<std::uint64_t, 3> anEnd{};
    for (std::size_t k = 0; k < 3; ++k) {
        std::uint64_t& nEnd = anEnd[k];
        // With 100 samples per record and the first at index 0, nEnd is 100. A record at 150
        // leaves a gap of 50 from 100 and moves nEnd to 250. One at 230 then overlaps by 20, so
        // its first 20 samples are skipped and nEnd becomes 330.
        for (MiniSeedRecordPlace& r : aRecords[k]) {
            r.nIndex = IndexAt(r.nStartUs, layout.nStartUs, layout.nRate);
            if (r.nIndex > nEnd) {
                layout.gaps.push_back(
                    {static_cast<std::uint32_t>(k + 1), 0, nEnd, r.nIndex - nEnd});
            } else if (r.nIndex < nEnd) {
                // Limited to the record's length: a record lying wholly within earlier data is
                // skipped entirely, and the maximum below keeps nEnd from moving back.
                const std::uint64_t nOver = std::min<std::uint64_t>(nEnd - r.nIndex, r.nSamples);
                r.nSkip = static_cast<std::uint32_t>(nOver);
                layout.overlaps.push_back({static_cast<std::uint32_t>(k + 1), 0, r.nIndex, nOver});
            }
            nEnd = std::max(nEnd, r.nIndex + r.nSamples);
        }
        nLength = std::max(nLength, nEnd);
    }
    // NaN and infinite samples where their records were placed, less what an overlap drops.
    for (std::size_t k = 0; k < 3; ++k) {
        if (!aChannel[k] || aChannel[k]->notFinite.empty())
            continue;
        // The pointers refer to elements of aRecords[k], which must not be resized or reordered
        // while the map is in use.
        std::unordered_map<std::uint64_t, const MiniSeedRecordPlace*> placeOf;
        for (const MiniSeedRecordPlace& r : aRecords[k])
            placeOf.emplace((std::uint64_t{r.nFile} << 48) | r.nOffset, &r);
        for (const NotFiniteRun& run : aChannel[k]->notFinite) {
            // The slot sits above bit 47 and the offset below it, so the key is unique for offsets
            // under 2^48. It must be formed exactly as in the insertion above.
            const auto it = placeOf.find((std::uint64_t{run.nFile} << 48) | run.nOffset);
            if (it == placeOf.end())
                continue;
            const MiniSeedRecordPlace& r = *it->second;
            // Cuts off the part an overlap drops. A run of 5 from sample 10 in a record with nSkip
            // 12 leaves 3 samples from 12; a run wholly inside the skipped part leaves none.
            const std::uint32_t nFrom = std::max(run.nFrom, r.nSkip);
            const std::uint32_t nEnd = run.nFrom + run.nCount;
            if (nFrom < nEnd)
                layout.notFinite.push_back(
                    {static_cast<std::uint32_t>(k + 1), 0, r.nIndex + nFrom, nEnd - nFrom});
        }
    }
    // The runs were collected in file order, which can differ from time order, so they are brought
    // into index order here.
    std::stable_sort(layout.notFinite.begin(), layout.notFinite.end(),
                     [](const MiniSeedStretch& a, const MiniSeedStretch& b) {
                         return a.nChannel != b.nChannel ? a.nChannel < b.nChannel
                                                         : a.nFirst < b.nFirst;
                     });

    // A channel that ends before the others is filled to the common end.
    for (std::size_t k = 0; k < 3; ++k)
        if (aChannel[k] && anEnd[k] < nLength)
            layout.gaps.push_back(
                {static_cast<std::uint32_t>(k + 1), 0, anEnd[k], nLength - anEnd[k]});
    // The gaps at the channel ends were added after those of all channels. A stable sort by
    // channel alone brings them together and keeps each channel's gaps in rising index order.
    std::stable_sort(
        layout.gaps.begin(), layout.gaps.end(),
        [](const MiniSeedStretch& a, const MiniSeedStretch& b) { return a.nChannel < b.nChannel; });
    // The lists were built with indices only and a start time of 0; the times are worked out here
    // in one place. At 100 per second, index 250 lies 2.5 s after the start.
    for (auto* pList : {&layout.gaps, &layout.overlaps, &layout.notFinite})
        for (MiniSeedStretch& s : *pList)
            s.nStartUs = layout.nStartUs + static_cast<std::int64_t>(static_cast<double>(s.nFirst) *
                                                                     kUsPerSecond / layout.nRate);
    // The span check above keeps this within 32 bits.
    layout.nSamples = static_cast<std::uint32_t>(nLength);
    // Where each channel's first sample is drawn against its true time.
    for (std::size_t k = 0; k < 3; ++k) {
        if (aRecords[k].empty())
            continue;
        const MiniSeedRecordPlace& r = aRecords[k].front();
        // The first channel whose earliest record starts exactly at the common start. 0 means none
        // has been found yet, hence the numbering from 1.
        if (r.nStartUs == layout.nStartUs && layout.nGridChannel == 0)
            layout.nGridChannel = static_cast<std::uint32_t>(k + 1);
        // Turns the rounded index back into time, so the difference is what the rounding moved. At
        // 100 per second a start 7000 microseconds late goes to index 1, drawn at 10000, a shift
        // of +3000; one 4000 late goes to index 0, a shift of -4000.
        const auto nDrawnUs = static_cast<std::int64_t>(
            (static_cast<unsigned __int128>(r.nIndex) * kUsPerSecond + layout.nRate / 2) /
            layout.nRate);
        const std::int64_t nShift = layout.nStartUs + nDrawnUs - r.nStartUs;
        if (nShift != 0)
            layout.shifts.push_back({static_cast<std::uint32_t>(k + 1), nShift});
    }

    for (std::size_t k = 0; k < 3; ++k) {
        infos[k] = MiniSeedChannelInfo{};
        if (!aChannel[k])
            continue;
        layout.aCode[k] = aChannel[k]->strCode;
        // The sorted copy is moved out, so aRecords must not be read after this loop. FillInfo
        // counts the records of the found channel instead and is not affected.
        layout.aRecords[k] = std::move(aRecords[k]);
        FillInfo(aChannel[k]->first, *aChannel[k], infos[k]);
        layout.abFloat[k] = aChannel[k]->bFloat;
        layout.bFloat = layout.bFloat || aChannel[k]->bFloat;
        // A positive append scale comes first, also for integer records, so that new counts have
        // the same size as those already in the recording. Otherwise floating-point data gets a
        // scale from its largest finite value, and integers keep their counts.
        layout.adScale[k] = choice.adAppendScale[k] > 0.0 ? choice.adAppendScale[k]
                            : aChannel[k]->bFloat         ? ScaleForFloats(aChannel[k]->dMaxAbs)
                                                          : 1.0;
    }
    return true;
}

// Each non-null array must have room for layout.nSamples elements. Either pointer of a channel may
// be null when that form is not wanted, and a channel with both null is skipped.
void DecodeMiniSeed(const MiniSeedFiles& files, const MiniSeedLayout& layout,
                    const std::array<std::int32_t*, 3>& out, const std::array<double*, 3>& values) {
    std::vector<std::int32_t> scratch;
    std::vector<double> fileValues;
    for (std::size_t k = 0; k < 3; ++k) {
        std::int32_t* pOut = out[k];
        double* pValues = values[k];
        if (!pOut && !pValues)
            continue;
        const double dScale = layout.adScale[k];
        // An integer channel is decoded through doubles too when it carries a scale other than 1:
        // a sample of 10 at scale 0.5 becomes 20 counts, while its value stays 10.
        const bool bScaled = layout.abFloat[k] || dScale != 1.0;
        // A channel without records has no gap entries either, so it is zeroed here and the fill
        // step below is not needed.
        if (layout.aRecords[k].empty()) {
            if (pOut)
                std::fill_n(pOut, layout.nSamples, 0);
            if (pValues)
                std::fill_n(pValues, layout.nSamples, 0.0);
            continue;
        }
        const ProgressPart part(double(k) / 3, double(k + 1) / 3);
        for (const MiniSeedRecordPlace& r : layout.aRecords[k]) {
            if ((r.nRecord & 255) == 0)
                ReportProgress(r.nIndex, layout.nSamples);
            const ByteView& f = files[r.nFile];
            // The first test keeps the reads below inside the file's bytes. The second passes over
            // records whose samples all repeat earlier data; it also keeps the subtraction below
            // from wrapping.
            if (!f.Has(r.nOffset, r.nLength) || r.nSkip >= r.nSamples)
                continue;
            const std::uint8_t* pData = f.data() + r.nOffset + r.nDataOffset;
            const std::size_t nDataBytes = r.nLength - r.nDataOffset;
            const std::uint64_t nFrom = r.nIndex + r.nSkip;
            // Cuts the record at the end of the arrays: from index 990 of 1000, a record of 20
            // samples writes 10. The inner minimum makes the room 0 when nFrom lies beyond the
            // end, where a plain unsigned subtraction would wrap.
            const std::uint64_t nCount = std::min<std::uint64_t>(
                r.nSamples - r.nSkip,
                layout.nSamples - std::min<std::uint64_t>(nFrom, layout.nSamples));
            if (bScaled) {
                fileValues.resize(r.nSamples);
                if (!DecodeMiniSeedValues(r.nEncoding, r.bBigEndian, pData, nDataBytes, r.nSamples,
                                          fileValues.data())
                         .bOk)
                    continue;
                for (std::uint64_t i = 0; i < nCount; ++i) {
                    const double v = fileValues[r.nSkip + i];
                    // The 0 is a placeholder that the fill step replaces through layout.notFinite.
                    // It also keeps NaN and infinity away from the rounding to an integer.
                    if (pOut)
                        pOut[nFrom + i] = std::isfinite(v) ? RoundedCount(v / dScale) : 0;
                    if (pValues)
                        pValues[nFrom + i] = v;
                }
                continue;
            }
            // The decoder is handed a place for the whole record, so decoding straight into the
            // output is possible only when nothing is skipped and the end fits. Otherwise it would
            // overwrite the samples kept from earlier records or run past the array.
            if (pOut && r.nSkip == 0 && r.nIndex + r.nSamples <= layout.nSamples) {
                DecodeMiniSeedData(r.nEncoding, r.bBigEndian, pData, nDataBytes, r.nSamples,
                                   pOut + r.nIndex);
            } else {
                scratch.resize(r.nSamples);
                DecodeMiniSeedData(r.nEncoding, r.bBigEndian, pData, nDataBytes, r.nSamples,
                                   scratch.data());
                if (pOut)
                    std::copy_n(scratch.data() + r.nSkip, nCount, pOut + nFrom);
            }
            // When pOut is null the branch above has filled scratch, so one of the two sources
            // holds the samples in either case.
            if (pValues)
                for (std::uint64_t i = 0; i < nCount; ++i)
                    pValues[nFrom + i] = pOut ? pOut[nFrom + i] : scratch[r.nSkip + i];
        }
        if (!pOut)
            continue;
        // The filled stretches hold the last value before them (the first after, at the start),
        // so that they neither jump nor move the channel's mean; gaps and NaN runs in index
        // order, so that each takes a value already final. A NaN run keeps the file's values.
        struct Fill {
            // Points into the layout's lists, which stay unchanged during decoding.
            const MiniSeedStretch* p;
            bool bGap;
        };
        // Runs after the channel's records have been written, because the fill values are taken
        // from the output itself.
        std::vector<Fill> fills;
        for (const MiniSeedStretch& g : layout.gaps)
            if (g.nChannel == k + 1)
                fills.push_back({&g, true});
        for (const MiniSeedStretch& g : layout.notFinite)
            if (g.nChannel == k + 1)
                fills.push_back({&g, false});
        std::stable_sort(fills.begin(), fills.end(),
                         [](const Fill& a, const Fill& b) { return a.p->nFirst < b.p->nFirst; });
        for (const Fill& fill : fills) {
            const MiniSeedStretch& g = *fill.p;
            const std::uint64_t nEnd =
                std::min<std::uint64_t>(g.nFirst + g.nCount, layout.nSamples);
            if (g.nFirst >= nEnd)
                continue;
            // After sample 99 with count 57, a gap from 100 to 149 becomes 57 throughout. A
            // stretch at the start takes the sample just after it, and one that covers the whole
            // channel becomes 0.
            const std::int32_t nValue = g.nFirst > 0             ? pOut[g.nFirst - 1]
                                        : nEnd < layout.nSamples ? pOut[nEnd]
                                                                 : 0;
            std::fill(pOut + g.nFirst, pOut + nEnd, nValue);
            // Multiplying by the scale reverses the division made above, so counts and values
            // agree in the gap: 57 counts at scale 0.5 are a value of 28.5.
            if (pValues && fill.bGap)
                std::fill(pValues + g.nFirst, pValues + nEnd, nValue * dScale);
        }
    }
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/sds/DayFileRange.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/formats/RegularFile.h"
#include "core/formats/miniseed/MiniSeedRecord.h"

namespace tremvik {

namespace {

// nCount bytes from nOffset, fewer at the file's end; false on a read error.
bool ReadAt(const ReadOnlyFile& file, std::uint64_t nOffset, std::size_t nCount,
            std::vector<std::uint8_t>& bytes, std::string& reason) {
    bytes.resize(nCount);
    std::size_t nDone = 0;
    while (nDone < nCount) {
        // pread may return fewer bytes than asked for, so the loop carries on from nDone. A call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::pread(file.Descriptor(), bytes.data() + nDone, nCount - nDone,
                                  static_cast<off_t>(nOffset + nDone));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (n == 0)
            break;
        nDone += static_cast<std::size_t>(n);
    }
    // Cuts the buffer to what was read when the file ended early.
    bytes.resize(nDone);
    return true;
}

// The instant one sample interval after the last sample, rounded to a microsecond: 412 samples at
// 100 Hz end 4120000 after the start. Without a usable rate the record counts as 1 microsecond
// long.
std::int64_t EndOf(const MiniSeedRecordHeader& h) {
    const double dRate = SeedSamplingRate(h.nRateFactor, h.nRateMultiplier);
    return dRate > 0.0 ? h.nStartUs + static_cast<std::int64_t>(h.nSamples * 1e6 / dRate + 0.5)
                       : h.nStartUs + 1;
}

}  // namespace

// The first record decides whether halving can work. If so, two searches find the range lo to hi
// and one read fetches it; if not, or if a probed record turns out not to fit, the whole file is
// read.
bool ReadDayFileRange(const std::string& path, const std::string& code, const TimeWindow& window,
                      std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::uint64_t nSize = 0;
    const ReadOnlyFile file = OpenRegularFile(path, &reason, &nSize);
    if (!file.IsOpen())
        return false;
    auto readWhole = [&] {
        if (nSize > UINT32_MAX) {
            reason = "The file is larger than 4 GB.";
            return false;
        }
        return ReadAt(file, 0, static_cast<std::size_t>(nSize), bytes, reason);
    };
    constexpr std::size_t kFirstBytes = 8192;  // more than any archive's record
    std::vector<std::uint8_t> probe;
    if (!ReadAt(file, 0, static_cast<std::size_t>(std::min<std::uint64_t>(nSize, kFirstBytes)),
                probe, reason))
        return false;
    MiniSeedRecordHeader first;
    std::string strWhy;
    // Record i can only be found at i * nLength if the records share one length and fill the file
    // exactly. The first record must also state its length itself and belong to the wanted
    // channel.
    if (!ParseMiniSeedRecord(probe.data(), probe.size(), first, strWhy) || !first.bHas1000 ||
        first.nRecordLength < 128 || first.nRecordLength > kFirstBytes ||
        nSize % first.nRecordLength != 0 || ChannelCodeOf(first) != code)
        return readWhole();
    const std::size_t nLength = first.nRecordLength;
    const std::uint64_t nRecords = nSize / nLength;
    // The record at index i as its header says, or false when it does not parse as one of
    // this file's records.
    auto recordAt = [&](std::uint64_t i, MiniSeedRecordHeader& h) {
        std::string why;
        return ReadAt(file, i * nLength, nLength, probe, reason) &&
               ParseMiniSeedRecord(probe.data(), probe.size(), h, why) &&
               h.nRecordLength == nLength && ChannelCodeOf(h) == code;
    };
    // lo: records before it end before the window; hi: it and those after start after it.
    std::uint64_t lo = 0, hi = nRecords;
    // Keeps a at a record that ends by the window's start, or at 0, which is not tested. With
    // eight 10 s records from 0 s and a window of 25 to 45 s, the probes 4, 2 and 1 leave lo = 1:
    // one record too early at most, none too late.
    for (std::uint64_t a = 0, b = nRecords; b - a > 1;) {
        const std::uint64_t mid = a + (b - a) / 2;
        MiniSeedRecordHeader h;
        if (!recordAt(mid, h))
            return readWhole();
        (EndOf(h) <= window.start.nMicroseconds ? a : b) = mid;
        lo = a;
    }
    // Looks for the first record that starts at or after the window's end. In the same example the
    // probes 4, 6 and 5 give hi = 5, so records 1 to 4 are read.
    for (std::uint64_t a = lo, b = nRecords; b > a + 1;) {
        const std::uint64_t mid = a + (b - a) / 2;
        MiniSeedRecordHeader h;
        if (!recordAt(mid, h))
            return readWhole();
        (h.nStartUs < window.end.nMicroseconds ? a : b) = mid;
        hi = b;
    }
    return ReadAt(file, lo * nLength, static_cast<std::size_t>((hi - lo) * nLength), bytes, reason);
}

}  // namespace tremvik

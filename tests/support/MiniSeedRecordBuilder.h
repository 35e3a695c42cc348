// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/model/RecordingInfo.h"

namespace tremvik {

// Builds MiniSEED data records byte by byte, so that a test states exactly the words, codes
// and header fields it is about.
struct MiniSeedRecordFields {
    char cQuality = 'D';
    std::string station = "ST1  ", location = "00", channel = "HHZ", network = "XX";
    std::uint16_t nYear = 2014, nDayOfYear = 64;
    std::uint8_t nHour = 10, nMinute = 30, nSecond = 0;
    std::uint16_t nTenThousandths = 0;
    std::uint16_t nSamples = 0;
    std::uint16_t nFactor = 100, nMultiplier = 1;
    std::uint8_t nBlockettes = 1;
    std::int32_t nTimeCorrection = 0;
    std::uint16_t nDataOffset = 64;
    std::uint16_t nBlocketteType = 1000;
    std::uint8_t nEncoding = 10, nByteOrder = 0;
    std::int8_t nExponent = 12;
    bool bBigEndian = false;  // every header field and data word big-endian, as SEED writes them
};

// One Steim1 frame: sixteen words and their codes; word 0 (the control word) is made from
// the codes.
struct Steim1Frame {
    std::uint32_t aWord[16] = {};
    std::uint8_t aCode[16] = {};
    Steim1Frame& Set(int nWord, std::uint8_t nCode, std::uint32_t nValue) {
        aCode[nWord] = nCode;
        aWord[nWord] = nValue;
        return *this;
    }
    static std::uint32_t Bytes(std::int8_t a, std::int8_t b, std::int8_t c, std::int8_t d) {
        return static_cast<std::uint8_t>(a) | (static_cast<std::uint8_t>(b) << 8) |
               (static_cast<std::uint8_t>(c) << 16) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
    }
    static std::uint32_t Halves(std::int16_t lo, std::int16_t hi) {
        return static_cast<std::uint16_t>(lo) |
               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(hi)) << 16);
    }
};

inline void PutLe16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v, bool bBig) {
    if (!bBig)
        return PutLe16(b, at, v);
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, bool bBig) {
    if (!bBig)
        return PutLe32(b, at, v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

inline void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text,
                    std::size_t nWidth) {
    for (std::size_t i = 0; i < nWidth; ++i)
        b[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

// A record of 2^nExponent bytes (nRecordBytes overrides it) holding the given frames from
// frame 1 on; the remaining frames are zero.
inline std::vector<std::uint8_t> MakeMiniSeedRecord(const MiniSeedRecordFields& s,
                                                    const std::vector<Steim1Frame>& frames,
                                                    std::size_t nRecordBytes = 0) {
    if (nRecordBytes == 0)
        nRecordBytes = std::size_t{1} << (s.nExponent > 0 ? s.nExponent : 0);
    std::vector<std::uint8_t> b(std::max<std::size_t>(nRecordBytes, 64), 0);
    PutText(b, 0, "000001", 6);
    b[6] = static_cast<std::uint8_t>(s.cQuality);
    b[7] = ' ';
    PutText(b, 8, s.station, 5);
    PutText(b, 13, s.location, 2);
    PutText(b, 15, s.channel, 3);
    PutText(b, 18, s.network, 2);
    const bool be = s.bBigEndian;
    Put16(b, 20, s.nYear, be);
    Put16(b, 22, s.nDayOfYear, be);
    b[24] = s.nHour;
    b[25] = s.nMinute;
    b[26] = s.nSecond;
    Put16(b, 28, s.nTenThousandths, be);
    Put16(b, 30, s.nSamples, be);
    Put16(b, 32, s.nFactor, be);
    Put16(b, 34, s.nMultiplier, be);
    b[39] = s.nBlockettes;
    Put32(b, 40, static_cast<std::uint32_t>(s.nTimeCorrection), be);
    Put16(b, 44, s.nDataOffset, be);
    Put16(b, 46, 48, be);
    Put16(b, 48, s.nBlocketteType, be);
    b[52] = s.nEncoding;
    b[53] = s.nByteOrder;
    b[54] = static_cast<std::uint8_t>(s.nExponent);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::size_t at = 64 * (f + 1);
        if (at + 64 > b.size())
            break;
        std::uint32_t nControl = 0;
        for (int w = 0; w < 16; ++w)
            nControl |= static_cast<std::uint32_t>(frames[f].aCode[w] & 3) << (30 - 2 * w);
        Put32(b, at, nControl, s.bBigEndian);
        for (int w = 1; w < 16; ++w) Put32(b, at + 4 * w, frames[f].aWord[w], s.bBigEndian);
    }
    return b;
}

inline RecordingInfo SlotWith(std::vector<std::uint8_t> bytes, std::string path = {}) {
    RecordingInfo info;
    info.path = std::move(path);
    info.nFileLength = static_cast<std::uint32_t>(bytes.size());
    info.fileBytes = std::move(bytes);
    return info;
}

// The fields' start moved on by nSamples at its rate (factor x multiplier), within the day.
inline void AdvanceStart(MiniSeedRecordFields& s, std::size_t nSamples) {
    const std::uint64_t nRate = std::uint64_t{s.nFactor} * s.nMultiplier;
    std::uint64_t t = ((s.nHour * 60ull + s.nMinute) * 60 + s.nSecond) * 10000 + s.nTenThousandths;
    t += nRate ? nSamples * 10000 / nRate : 0;
    s.nTenThousandths = static_cast<std::uint16_t>(t % 10000);
    t /= 10000;
    s.nSecond = static_cast<std::uint8_t>(t % 60);
    s.nMinute = static_cast<std::uint8_t>(t / 60 % 60);
    s.nHour = static_cast<std::uint8_t>(t / 3600 % 24);
    // Past midnight the day of the year moves on, and past its last day the year.
    for (std::uint64_t nDays = t / 86400; nDays > 0; --nDays) {
        const bool bLeap = (s.nYear % 4 == 0 && s.nYear % 100 != 0) || s.nYear % 400 == 0;
        if (++s.nDayOfYear > (bLeap ? 366 : 365)) {
            s.nDayOfYear = 1;
            ++s.nYear;
        }
    }
}

// A channel file of 512-byte records holding nSamples samples nFirst, nFirst + nStep, ...,
// each record starting where the one before it ends and carrying its reverse constant.
inline std::vector<std::uint8_t> MakeMiniSeedChannel(MiniSeedRecordFields s, std::size_t nSamples,
                                                     std::int32_t nFirst, std::int8_t nStep = 1) {
    s.nExponent = 9;
    std::vector<std::uint8_t> file;
    for (std::size_t nDone = 0; nDone < nSamples;) {
        const std::size_t n = std::min<std::size_t>(400, nSamples - nDone);
        s.nSamples = static_cast<std::uint16_t>(n);
        std::vector<Steim1Frame> frames(7);
        for (std::size_t f = 0; f < frames.size(); ++f)
            for (int w = f == 0 ? 3 : 1; w < 16; ++w)
                frames[f].Set(w, 1, Steim1Frame::Bytes(nStep, nStep, nStep, nStep));
        const auto nX0 = static_cast<std::uint32_t>(nFirst) +
                         static_cast<std::uint32_t>(nDone) * static_cast<std::uint32_t>(nStep);
        frames[0].Set(1, 0, nX0);
        frames[0].Set(2, 0,
                      nX0 + static_cast<std::uint32_t>(n - 1) * static_cast<std::uint32_t>(nStep));
        const auto record = MakeMiniSeedRecord(s, frames);
        file.insert(file.end(), record.begin(), record.end());
        nDone += n;
        AdvanceStart(s, n);
    }
    return file;
}

// The data of nSamples samples in an uncompressed encoding (1 INT16, 2 INT24, 3 INT32,
// 4 FLOAT32, 5 FLOAT64), in the given byte order.
inline std::vector<std::uint8_t> EncodeSamples(std::uint8_t nEncoding, bool bBig,
                                               const std::vector<double>& samples) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint64_t v, int nBytes) {
        for (int i = 0; i < nBytes; ++i) {
            const int nShift = bBig ? 8 * (nBytes - 1 - i) : 8 * i;
            out.push_back(static_cast<std::uint8_t>(v >> nShift));
        }
    };
    for (double d : samples) {
        switch (nEncoding) {
            case 1:
                put(static_cast<std::uint16_t>(static_cast<std::int16_t>(d)), 2);
                break;
            case 2:
                put(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)) & 0xFFFFFFu, 3);
                break;
            case 3:
                put(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)), 4);
                break;
            case 4: {
                const float f = static_cast<float>(d);
                std::uint32_t u;
                std::memcpy(&u, &f, 4);
                put(u, 4);
                break;
            }
            default: {
                std::uint64_t u;
                std::memcpy(&u, &d, 8);
                put(u, 8);
                break;
            }
        }
    }
    return out;
}

// Steim2 frames of the samples: words of seven 4-bit differences where they fit, else one
// 30-bit difference; X0 and Xn in words 1 and 2 of the first frame.
inline std::vector<std::uint8_t> EncodeSteim2(bool bBig, const std::vector<std::int32_t>& samples,
                                              std::size_t nFrames) {
    std::vector<std::uint8_t> out(64 * nFrames, 0);
    std::vector<std::int64_t> diffs;
    for (std::size_t i = 0; i < samples.size(); ++i)
        diffs.push_back(i == 0 ? 0 : std::int64_t{samples[i]} - samples[i - 1]);
    std::size_t f = 0, w = 3, k = 0;
    std::uint32_t nControl = 0;
    auto flushControl = [&] { Put32(out, 64 * f, nControl, bBig); };
    while (k < diffs.size() && f < nFrames) {
        std::uint32_t nWord = 0, nCode = 0;
        bool bSmall = k + 7 <= diffs.size();
        for (std::size_t j = 0; bSmall && j < 7; ++j)
            bSmall = diffs[k + j] >= -8 && diffs[k + j] <= 7;
        if (bSmall) {
            nCode = 3;
            nWord = 2u << 30;
            for (int j = 0; j < 7; ++j)
                nWord |= (static_cast<std::uint32_t>(diffs[k + j]) & 0xFu) << (4 * (6 - j));
            k += 7;
        } else {
            nCode = 2;
            nWord = (1u << 30) | (static_cast<std::uint32_t>(diffs[k]) & 0x3FFFFFFFu);
            k += 1;
        }
        nControl |= nCode << (30 - 2 * w);
        Put32(out, 64 * f + 4 * w, nWord, bBig);
        if (++w == 16) {
            flushControl();
            ++f;
            w = 1;
            nControl = 0;
        }
    }
    if (f < nFrames)
        flushControl();
    if (!samples.empty()) {
        Put32(out, 4, static_cast<std::uint32_t>(samples.front()), bBig);
        Put32(out, 8, static_cast<std::uint32_t>(samples.back()), bBig);
    }
    return out;
}

// A record with the fields' header and `data` from their data offset on.
inline std::vector<std::uint8_t> MakeMiniSeedDataRecord(const MiniSeedRecordFields& s,
                                                        const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b = MakeMiniSeedRecord(s, {});
    std::fill(b.begin() + 64, b.end(), 0);
    for (std::size_t i = 0; i < data.size() && s.nDataOffset + i < b.size(); ++i)
        b[s.nDataOffset + i] = data[i];
    return b;
}

// A file of many channels: one 128-byte record of ten INT32 samples per entry of `channels`,
// channel i being station "C" and i in four base-36 digits; the records start at 10:30 and
// nTenThousandths.
inline std::string ManyChannelStation(std::size_t i) {
    std::string station = "C0000";
    for (std::size_t k = 4; k >= 1; --k, i /= 36)
        station[k] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 36];
    return station;
}

inline std::vector<std::uint8_t> MakeManyChannelFile(const std::vector<std::size_t>& channels,
                                                     std::uint16_t nTenThousandths = 0) {
    MiniSeedRecordFields s;
    s.nEncoding = 3;
    s.nExponent = 7;
    s.nSamples = 10;
    s.nTenThousandths = nTenThousandths;
    const std::vector<std::uint8_t> data = EncodeSamples(3, false, std::vector<double>(10, 7));
    std::vector<std::uint8_t> file;
    file.reserve(channels.size() * 128);
    for (std::size_t i : channels) {
        s.station = ManyChannelStation(i);
        const auto record = MakeMiniSeedDataRecord(s, data);
        file.insert(file.end(), record.begin(), record.end());
    }
    return file;
}

// An ASCII blockette of a SEED control header: its type, its length (of the whole blockette)
// and its fields.
inline std::string SeedBlockette(int nType, const std::string& fields) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%03d%04zu", nType, fields.size() + 7);
    return sz + fields;
}

// A control header of a SEED volume (type V, A, S or T) of nLength bytes: the blockettes from
// byte 8, blanks after them.
inline std::vector<std::uint8_t> MakeSeedControlRecord(char cType, const std::string& blockettes,
                                                       std::size_t nLength, int nSequence = 1) {
    std::vector<std::uint8_t> b(nLength, ' ');
    char sz[16];
    std::snprintf(sz, sizeof sz, "%06d", nSequence);
    std::copy_n(sz, 6, b.begin());
    b[6] = static_cast<std::uint8_t>(cType);
    for (std::size_t i = 0; i < blockettes.size() && 8 + i < nLength; ++i)
        b[8 + i] = static_cast<std::uint8_t>(blockettes[i]);
    return b;
}

// The record with its blockette chain removed: no blockette 1000, as older SEED writers left it.
inline void RemoveBlockettes(std::vector<std::uint8_t>& record) {
    record[39] = 0;
    record[46] = record[47] = 0;
    std::fill(record.begin() + 48, record.begin() + 56, std::uint8_t{0});
}

}  // namespace tremvik

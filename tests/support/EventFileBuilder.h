// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tremvik {

// An event file as the companion writes it: the 64-byte header, then one block per station.
struct EventFileBuilder {
    std::uint8_t nHour = 10, nMinute = 59, nSecond = 30, nDay = 31, nMonth = 12;
    std::int8_t nYear = 14;
    std::uint16_t nRate = 100;
    std::uint8_t nChannels = 3;
    std::int32_t nOffset = 12000;
    std::uint32_t nN = 0;  // sample bytes per block; 0: from the first block's samples
    std::vector<std::string> stations;
    std::vector<std::vector<std::uint8_t>> samples;  // per block

    void AddBlock(const std::string& name, std::vector<std::uint8_t> bytes) {
        stations.push_back(name);
        samples.push_back(std::move(bytes));
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> b(64, 0);
        b[13] = nHour;
        b[14] = nMinute;
        b[15] = nSecond;
        b[16] = nDay;
        b[17] = nMonth;
        b[18] = static_cast<std::uint8_t>(nYear);
        b[21] = static_cast<std::uint8_t>(nRate);
        b[22] = static_cast<std::uint8_t>(nRate >> 8);
        b[23] = nChannels;
        const std::uint32_t nN32 = nN ? nN : static_cast<std::uint32_t>(samples.at(0).size());
        for (int i = 0; i < 4; ++i) {
            b[24 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(nOffset) >> (8 * i));
            b[32 + i] = static_cast<std::uint8_t>(nN32 >> (8 * i));
        }
        for (std::size_t k = 0; k < stations.size(); ++k) {
            std::vector<std::uint8_t> header(80, 'z');
            std::copy(stations[k].begin(), stations[k].end(), header.begin());
            b.insert(b.end(), header.begin(), header.end());
            b.insert(b.end(), samples[k].begin(), samples[k].end());
        }
        return b;
    }
};

// n sampling instants of c channels; sample i of channel ch is base + 100 * ch + i.
inline std::vector<std::uint8_t> EventSamples(std::size_t n, int nChannels,
                                              std::uint32_t base = 8388608) {
    std::vector<std::uint8_t> b;
    for (std::size_t i = 0; i < n; ++i)
        for (int ch = 0; ch < nChannels; ++ch) {
            const std::uint32_t v = base + 100 * ch + static_cast<std::uint32_t>(i);
            b.push_back(static_cast<std::uint8_t>(v));
            b.push_back(static_cast<std::uint8_t>(v >> 8));
            b.push_back(static_cast<std::uint8_t>(v >> 16));
        }
    return b;
}

}  // namespace tremvik

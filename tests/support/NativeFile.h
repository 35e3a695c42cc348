// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tremvik {

// Builds native recorder files ("HEADER1") for tests.
struct NativeFileFields {
    std::string station = "TRV1";
    std::string date = "050314";  // day, month, year as two-digit texts
    std::string time = "103015";  // hour, minute, second
    std::uint8_t nChannels = 3;
    std::uint16_t nSamplingRate = 100;
    std::uint16_t nSupplyVoltage = 12400;
    std::uint32_t nInstants = 100;
    // Sample of channel ch at instant i (24-bit offset binary); default a small ramp.
    std::function<std::uint32_t(std::uint32_t i, int ch)> sample = [](std::uint32_t i, int ch) {
        return 8388608u + i + 1000u * static_cast<std::uint32_t>(ch);
    };
};

inline std::vector<std::uint8_t> MakeNativeFile(const NativeFileFields& fields) {
    std::vector<std::uint8_t> b(128, 0);
    std::memcpy(b.data(), "HEADER1", 8);
    std::memcpy(b.data() + 8, fields.station.data(),
                std::min<std::size_t>(fields.station.size(), 9));
    std::memcpy(b.data() + 17, "0102", 4);
    std::memcpy(b.data() + 22, "0304", 4);
    std::memcpy(b.data() + 27, fields.date.data(), std::min<std::size_t>(fields.date.size(), 6));
    std::memcpy(b.data() + 34, fields.time.data(), std::min<std::size_t>(fields.time.size(), 6));
    std::memcpy(b.data() + 41, "N59.9139000", 11);
    std::memcpy(b.data() + 53, "E010.7522000", 12);
    b[65] = fields.nChannels;
    b[66] = fields.nSamplingRate & 0xFF;
    b[67] = fields.nSamplingRate >> 8;
    b[70] = fields.nSupplyVoltage & 0xFF;
    b[71] = fields.nSupplyVoltage >> 8;
    const int c = fields.nChannels >= 1 && fields.nChannels <= 3 ? fields.nChannels : 3;
    b.reserve(128 + std::size_t{fields.nInstants} * 3 * c);
    for (std::uint32_t i = 0; i < fields.nInstants; ++i)
        for (int ch = 0; ch < c; ++ch) {
            const std::uint32_t v = fields.sample(i, ch);
            b.push_back(v & 0xFF);
            b.push_back((v >> 8) & 0xFF);
            b.push_back((v >> 16) & 0xFF);
        }
    return b;
}

// A folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "tremvik-test-XXXXXX").string();
        if (::mkdtemp(templ.data()))
            m_path = templ;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Writes the bytes to a file of that name and returns its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = File(name);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace tremvik

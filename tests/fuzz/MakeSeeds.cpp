// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the reader fuzzers: small valid files of each kind, built with the
// tests' own file builders. Run: make_fuzz_seeds <corpus folder>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"
#include "support/Pr2FileBuilder.h"

using namespace tremvik;

namespace {

namespace fs = std::filesystem;

// The load fuzzers take a file name before the file: one length byte, the name, the bytes.
void WriteLoadSeed(const fs::path& folder, const std::string& seed, const std::string& name,
                   const std::vector<std::uint8_t>& file) {
    fs::create_directories(folder);
    // Opening truncates, so a second run replaces seeds of the same name.
    std::ofstream out(folder / seed, std::ios::binary);
    // The length is a single byte, so a name may have at most 255 bytes; a longer one would no
    // longer match its length.
    out.put(static_cast<char>(name.size()));
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
}

std::vector<std::uint8_t> AsciiLines(int nLines, int nValues) {
    std::string text;
    for (int i = 0; i < nLines; ++i) {
        text += std::to_string(i);
        for (int v = 0; v < nValues; ++v)
            text += " " + std::to_string((v + 1) * 1000 + (i * 37) % 200 - 100);
        text += "\r\n";
    }
    return {text.begin(), text.end()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const fs::path root = argv[1];

    NativeFileFields native;
    native.nInstants = 40;
    WriteLoadSeed(root / "load_native", "three-channels", "event.r01", MakeNativeFile(native));
    // The same fields object is changed step by step, so this seed keeps the 40 instants set
    // above, and the header-only one needs its count set to 0.
    native.nChannels = 1;
    native.nSamplingRate = 250;
    WriteLoadSeed(root / "load_native", "one-channel", "event.r01", MakeNativeFile(native));
    native.nChannels = 2;
    native.nSamplingRate = 1000;
    native.nInstants = 0;
    WriteLoadSeed(root / "load_native", "header-only", "event.r01", MakeNativeFile(native));

    WriteLoadSeed(root / "load_earthdata", "three-channels", "event.m01", MakePr2(3, 600));
    WriteLoadSeed(root / "load_earthdata", "one-channel", "event.m01", MakePr2(1, 300));
    WriteLoadSeed(root / "load_earthdata", "ssm-tag", "event.m01", MakePr2(2, 300, "SSM"));

    MiniSeedRecordFields fields;
    WriteLoadSeed(root / "load_miniseed", "ramp", "ST1.HHZ.mseed",
                  MakeMiniSeedChannel(fields, 900, 100));
    WriteLoadSeed(root / "load_miniseed", "falling", "ST1.HHN.mseed",
                  MakeMiniSeedChannel(fields, 300, -5000, -3));

    // Every encoding in both word orders, records of their own length and encoding in one
    // file, three channels interleaved.
    std::vector<std::int32_t> steim(180);
    // In each run of 30, 25 samples stay between 0 and 6 and the last five jump between 0, 40000
    // and 80000. Steim packs differences, so the mix needs both narrow and wide fields.
    for (std::size_t i = 0; i < steim.size(); ++i)
        steim[i] = static_cast<std::int32_t>(i % 30 < 25 ? i % 7 : 40000 * (i % 3));
    std::vector<double> values;
    // Odd positions rise and even ones fall, as in 7.5 at 3 and -4001 at 4, so the values change
    // sign and some have fractions.
    for (int i = 0; i < 60; ++i) values.push_back(i % 2 ? 2.5 * i : -1000.25 * i);
    for (bool bBig : {false, true}) {
        const std::string order = bBig ? "-big" : "-little";
        for (std::uint8_t nEncoding : {1, 2, 3, 4, 5, 11}) {
            MiniSeedRecordFields s;
            s.nEncoding = nEncoding;
            s.bBigEndian = bBig;
            // The order flag in the fields must agree with the order in which the samples are
            // encoded below.
            s.nByteOrder = bBig ? 1 : 0;
            s.nExponent = 9;
            // The count must match the data chosen below: 180 samples for encoding 11, 60 for the
            // others.
            s.nSamples = static_cast<std::uint16_t>(nEncoding == 11 ? steim.size() : values.size());
            const auto data = nEncoding == 11 ? EncodeSteim2(bBig, steim, 7)
                                              : EncodeSamples(nEncoding, bBig, values);
            WriteLoadSeed(root / "load_miniseed", "encoding-" + std::to_string(nEncoding) + order,
                          "ST1.HHZ.mseed", MakeMiniSeedDataRecord(s, data));
        }
    }
    std::vector<std::uint8_t> mixed;
    for (const char* szChannel : {"HHZ", "HHN", "HHE"}) {
        MiniSeedRecordFields s;
        s.channel = szChannel;
        const auto part = MakeMiniSeedChannel(s, 500, 10);
        // Each channel's records are appended whole after those of the one before, so the channel
        // changes twice within the file.
        mixed.insert(mixed.end(), part.begin(), part.end());
    }
    WriteLoadSeed(root / "load_miniseed", "three-channels-one-file", "day.mseed", mixed);

    // The lines carry only an index and values, so the file name is all else that these seeds give
    // the loader. The two names differ in form, with digits after the final a and without.
    WriteLoadSeed(root / "load_ascii", "three-channels", "ST1_050314_103000.a01",
                  AsciiLines(600, 3));
    WriteLoadSeed(root / "load_ascii", "one-channel", "AB_311299_235959.a", AsciiLines(600, 1));
    return 0;
}

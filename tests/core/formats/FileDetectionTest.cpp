// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/formats/FileDetection.h"
#include "core/model/RecordingInfo.h"
#include "support/NativeFile.h"

using namespace tremvik;

TEST(FileDetection, TellsNativeFilesByTheirMagic) {
    const auto native = MakeNativeFile({});
    EXPECT_EQ(DetectFileKind(native.data(), native.size()), FileKind::Native);

    // A space in the eighth place is enough for these bytes to be refused, although a ninth byte
    // is NUL.
    const std::uint8_t notNul[] = {'H', 'E', 'A', 'D', 'E', 'R', '1', ' ', 0};
    EXPECT_FALSE(DetectFileKind(notNul, sizeof notNul).has_value());
    // Seven bytes of a valid file are too few to decide; a null pointer with length 0 must be
    // answered without a read.
    EXPECT_FALSE(DetectFileKind(native.data(), 7).has_value());
    EXPECT_FALSE(DetectFileKind(nullptr, 0).has_value());
}

TEST(FileDetection, ReadsTheFirstBytesOfAFile) {
    TempFolder dir;
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("a.r01", MakeNativeFile({}))), FileKind::Native);
    EXPECT_FALSE(DetectFileKindOfFile(dir.Write("b.txt", {'x', 'y'})).has_value());
    // A file that cannot be opened gives no kind, like unknown content.
    EXPECT_FALSE(DetectFileKindOfFile(dir.File("missing")).has_value());
}

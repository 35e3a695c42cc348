// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/base/TimeWindow.h"

using namespace tremvik;

namespace {

// Checks how typed time texts are read as UTC, then the limits and wording of time windows. Each
// typed case is parsed and compared with the instant the ISO parser gives for szIso, so a date
// alone is judged by the full midnight form it stands for. The window tests build their ends from
// microsecond counts, which lets them probe a limit to the exact microsecond.
struct TypedCase {
    const char* szName;
    const char* text;
    const char* szIso;  // nullptr: refused
};

class TypedTimes : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTimes, ReadAsUtc) {
    const TypedCase& c = GetParam();
    const std::optional<Instant> t = InstantFromTypedText(c.text);
    if (!c.szIso) {
        // The streamed text is evaluated only when the expectation fails, that is when t holds a
        // value, so the dereference never meets an empty optional.
        EXPECT_FALSE(t) << IsoText(*t);
        return;
    }
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, *InstantFromIso(c.szIso));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTimes,
    ::testing::Values(TypedCase{"Full", "2026-05-03T13:40:05.123456Z",
                                "2026-05-03T13:40:05.123456Z"},
                      TypedCase{"NoZ", "2026-05-03T13:40:05", "2026-05-03T13:40:05Z"},
                      TypedCase{"NoSeconds", "2026-05-03T13:40Z", "2026-05-03T13:40:00Z"},
                      TypedCase{"DateOnly", "2026-05-03", "2026-05-03T00:00:00Z"},
                      TypedCase{"Blank", "2026-05-03 13:40", "2026-05-03T13:40:00Z"},
                      TypedCase{"LeapDay", "2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
                      TypedCase{"NoLeapDay", "2026-02-29", nullptr},
                      TypedCase{"HourTooLarge", "2026-05-03T24:00", nullptr},
                      TypedCase{"Offset", "2026-05-03T13:40:00+02:00", nullptr},
                      TypedCase{"Trailing", "2026-05-03T13:40:00Zx", nullptr},
                      TypedCase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(TimeWindow, EndAfterStartAndAtMost31Days) {
    const Instant t0 = *InstantFromIso("2026-01-01T00:00:00Z");
    // The longest span is inclusive: exactly kMaxWindowUs passes and one microsecond more is
    // refused.
    EXPECT_EQ(CheckTimeWindow({t0, Instant{t0.nMicroseconds + kMaxWindowUs}}), WindowFault::None);
    EXPECT_EQ(CheckTimeWindow({t0, Instant{t0.nMicroseconds + kMaxWindowUs + 1}}),
              WindowFault::LongerThan31Days);
    // A window of no length gets the same fault as a reversed one, so the end must be strictly
    // later than the start.
    EXPECT_EQ(CheckTimeWindow({t0, t0}), WindowFault::EndNotAfterStart);
    EXPECT_EQ(CheckTimeWindow({t0, Instant{t0.nMicroseconds - 1}}), WindowFault::EndNotAfterStart);
}

TEST(TimeWindow, TextSaysWhichEndsAreOpen) {
    const Instant a = *InstantFromIso("2026-05-03T13:40:00Z");
    const Instant b = *InstantFromIso("2026-05-03T14:10:00Z");
    EXPECT_EQ(WindowText({a, b}), "from 2026-05-03T13:40:00.000Z to 2026-05-03T14:10:00.000Z");
    EXPECT_EQ(WindowText({a, kOpenEnd}), "from 2026-05-03T13:40:00.000Z on");
    EXPECT_EQ(WindowText({kOpenStart, b}), "before 2026-05-03T14:10:00.000Z");
}

}  // namespace

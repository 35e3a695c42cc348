// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeZone>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/base/TimeWindow.h"
#include "core/formats/sds/SdsArchive.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"
#include "ui/formats/OpenArchiveDialog.h"
#include "ui/formats/UtcDateTimeEdit.h"

using namespace tremvik;

namespace {

// The result is dereferenced without a check, so pass only text that parses.
Instant At(const char* szIso) {
    return *InstantFromTypedText(szIso);
}

// Day 2026-001 holds four streams, day 002 one.
void WriteDayFile(const std::string& root, const std::string& station, const std::string& channel,
                  int nDayOfYear) {
    MiniSeedRecordFields s;
    s.station = station;
    s.channel = channel;
    s.nYear = 2026;
    s.nDayOfYear = static_cast<std::uint16_t>(nDayOfYear);
    s.nHour = 0, s.nMinute = 0, s.nSecond = 0;
    // The stream name puts the station and channel between fixed parts: VIK01 and HHZ give
    // XX.VIK01.00.HHZ, the text the dialog lists later.
    const std::string path =
        SdsDayFilePath(root, "XX." + station + ".00." + channel, 2026, nDayOfYear);
    // fopen creates the file but no folders. A folder that is there already is no error, so
    // several days can share one.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::vector<std::uint8_t> bytes = MakeMiniSeedChannel(s, 400, 0);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(OpenArchiveDialog, ListsTheStreamsOfTheDayAndOpensAtMostThree) {
    TempFolder dir;
    const std::string root = dir.Path().string();
    for (const char* szChannel : {"HHZ", "HHN", "HHE"}) WriteDayFile(root, "VIK01", szChannel, 1);
    WriteDayFile(root, "VIK02", "HHZ", 1);
    WriteDayFile(root, "VIK01", "HHZ", 2);

    OpenArchiveDialog dlg(
        {root, {"XX.VIK01.00.HHZ"}, {At("2026-01-01T13:40:00Z"), At("2026-01-01T14:10:00Z")}});
    EXPECT_EQ(dlg.Folder()->text().toStdString(), root);
    // Five files were written, but the one for day 2 must not show.
    ASSERT_EQ(dlg.Streams()->count(), 4);
    // The files were written as HHZ, HHN, HHE, so the rows follow the names and not the order of
    // writing. The stream given therefore stands in row 2, and VIK02 in row 3.
    EXPECT_EQ(dlg.Streams()->item(0)->text(), QStringLiteral("XX.VIK01.00.HHE"));
    EXPECT_EQ(dlg.Streams()->item(2)->checkState(), Qt::Checked) << "the stream given is ticked";
    EXPECT_TRUE(dlg.OpenButton()->isEnabled());

    for (int i = 0; i < 4; ++i) dlg.Streams()->item(i)->setCheckState(Qt::Checked);
    EXPECT_FALSE(dlg.OpenButton()->isEnabled()) << "four streams are one too many";
    dlg.Streams()->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dlg.OpenButton()->isEnabled());

    // Three streams are still ticked, which was allowed a moment ago, so only the window can
    // disable the button here.
    dlg.End()->setDateTime(dlg.Start()->dateTime().addSecs(-1));
    EXPECT_FALSE(dlg.OpenButton()->isEnabled()) << "an end before the start";
    // 1800 seconds after 13:40 is 14:10, the end the dialog was opened with.
    dlg.End()->setDateTime(dlg.Start()->dateTime().addSecs(1800));
    const ArchiveWindow chosen = dlg.Chosen();
    EXPECT_EQ(chosen.root, root);
    EXPECT_EQ(chosen.streams,
              (std::vector<std::string>{"XX.VIK01.00.HHE", "XX.VIK01.00.HHN", "XX.VIK01.00.HHZ"}));
    EXPECT_EQ(chosen.window.start, At("2026-01-01T13:40:00Z"));
    EXPECT_EQ(chosen.window.end, At("2026-01-01T14:10:00Z"));

    // Another day lists its own streams; the ticks of those it still holds stay.
    dlg.Start()->setDateTime(dlg.Start()->dateTime().addDays(1));
    ASSERT_EQ(dlg.Streams()->count(), 1);
    EXPECT_EQ(dlg.Streams()->item(0)->text(), QStringLiteral("XX.VIK01.00.HHZ"));
    EXPECT_EQ(dlg.Streams()->item(0)->checkState(), Qt::Checked);
}

// Every UTC time can be typed, also the local hour the clocks skip in spring.
TEST(UtcDateTimeEdit, HoldsTheHourLocalClocksSkip) {
    // A null array means the variable was not set, which differs from set but empty. The last step
    // uses this to decide between removing TZ and putting the old value back.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
    UtcDateTimeEdit edit;
    // On this day Berlin clocks jump from 02:00 to 03:00, so 02:30 does not exist as local time
    // but does in UTC.
    const QDateTime skipped(QDate(2024, 3, 31), QTime(2, 30), QTimeZone::utc());
    edit.setDateTime(skipped);
    // QDateTime compares instants, so 04:30 Berlin summer time would pass this check too. The
    // offset and the clock time below pin the UTC form.
    EXPECT_EQ(edit.dateTime(), skipped);
    EXPECT_EQ(edit.dateTime().offsetFromUtc(), 0);
    EXPECT_EQ(edit.dateTime().time(), QTime(2, 30));
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    ::tzset();
}

}  // namespace

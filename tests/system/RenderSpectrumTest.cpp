// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLineOptions.h"
#include "support/MemoryStore.h"
#include "ui/mainwindow/RenderSpectrumToFile.h"
#include "ui/mainwindow/RenderToFile.h"

using namespace tremvik;

namespace {

const std::string kSample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";

CommandLineOptions RenderOptions(const std::string& out) {
    CommandLineOptions options;
    options.form = RunForm::RenderSpectrum;
    options.outPath = out;
    options.screen = ScreenSize{1280, 1024};
    options.files = {kSample};
    return options;
}

TEST(RenderSpectrum, WritesTheWindowOfTheWholeRecording) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("spectrum.png")).toStdString();
    ASSERT_EQ(RenderSpectrumToFile(RenderOptions(out)), 0);
    const QImage image(QString::fromStdString(out));
    // The panels and axes: the window less its 30-pixel status bar.
    ASSERT_EQ(image.size(), QSize(1280, 1024 - 30));
    // Panel 0 spans x 128 .. 1153 from y 33 on this screen: framed in the grid colour,
    // the black background inside, a major grid line 205 pixels in.
    EXPECT_EQ(image.pixelColor(500, 33), QColor(210, 210, 180));
    EXPECT_EQ(image.pixelColor(140, 45), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(128 + 205, 45), QColor(210, 210, 180));
}

TEST(RenderSpectrum, StretchAndFilterOptions) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("s.png")).toStdString());
    options.from = 4700;
    options.to = 5900;
    options.bFilter = true;
    EXPECT_EQ(RenderSpectrumToFile(options), 0);
    EXPECT_FALSE(QImage(QString::fromStdString(options.outPath)).isNull());
}

// --log-frequency and --decibels draw the other axes for this picture and store nothing.
TEST(RenderSpectrum, AxisOptionsChangeThePictureNotTheSettings) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("l.png")).toStdString());
    ASSERT_EQ(RenderSpectrumToFile(options), 0);
    const QImage linear(QString::fromStdString(options.outPath));
    std::vector<QImage> images;
    for (auto [bLog, bDb] : {std::pair{true, false}, {false, true}, {true, true}}) {
        options.bLogFrequency = bLog;
        options.bDecibels = bDb;
        options.outPath =
            dir.filePath(QStringLiteral("a%1%2.png").arg(bLog).arg(bDb)).toStdString();
        ASSERT_EQ(RenderSpectrumToFile(options), 0);
        images.emplace_back(QString::fromStdString(options.outPath));
        ASSERT_EQ(images.back().size(), linear.size());
    }
    // Panel 0 of each picture: the curves differ between each pair of axis choices.
    const QRect panel(129, 34, 1024, 290);
    EXPECT_NE(linear.copy(panel), images[0].copy(panel));
    EXPECT_NE(linear.copy(panel), images[1].copy(panel));
    EXPECT_NE(images[0].copy(panel), images[2].copy(panel));
    // In dB the noise floor fills far more of the panel than on the linear axis.
    auto yellow = [&](const QImage& image) {
        int n = 0;
        for (int y = panel.top(); y <= panel.bottom(); ++y)
            for (int x = panel.left(); x <= panel.right(); ++x)
                n += image.pixelColor(x, y) == QColor(255, 255, 0);
        return n;
    };
    EXPECT_GT(yellow(images[1]), 3 * yellow(linear));
    std::uint32_t n = 0;
    EXPECT_FALSE(SettingsPaths().ReadNumber(RegKey::Spectrum, "LogFrequency", n));
    EXPECT_FALSE(SettingsPaths().ReadNumber(RegKey::Spectrum, "Decibels", n));
}

// The window's remembered choices never reach a headless picture: with log frequency, dB and
// separate scales stored, the pictures without options equal those of a fresh settings store,
// and the options still choose.
TEST(RenderSpectrum, RememberedChoicesDoNotChangeThePicture) {
    QTemporaryDir dir;
    CommandLineOptions spectrum =
        RenderOptions(dir.filePath(QStringLiteral("fresh.png")).toStdString());
    spectrum.screen.reset();  // 1280 x 1024 whatever the display
    CommandLineOptions window = RenderOptions(dir.filePath(QStringLiteral("w0.png")).toStdString());
    window.form = RunForm::Render;
    QImage freshSpectrum, freshWindow;
    {
        ScopedMemoryStore settings;
        ASSERT_EQ(RenderSpectrumToFile(spectrum), 0);
        ASSERT_EQ(RenderMainWindowToFile(window), 0);
        freshSpectrum = QImage(QString::fromStdString(spectrum.outPath));
        freshWindow = QImage(QString::fromStdString(window.outPath));
    }
    EXPECT_EQ(freshSpectrum.size(), QSize(1280, 1024 - 30));
    ScopedMemoryStore settings;
    SettingsPaths().WriteNumber(RegKey::Spectrum, "LogFrequency", 1);
    SettingsPaths().WriteNumber(RegKey::Spectrum, "Decibels", 1);
    SettingsPaths().WriteNumber(RegKey::View, "SeparateScales", 1);
    SettingsPaths().WriteNumber(RegKey::View, "TimeAxis", 0);
    spectrum.outPath = dir.filePath(QStringLiteral("stored.png")).toStdString();
    window.outPath = dir.filePath(QStringLiteral("w1.png")).toStdString();
    ASSERT_EQ(RenderSpectrumToFile(spectrum), 0);
    ASSERT_EQ(RenderMainWindowToFile(window), 0);
    EXPECT_EQ(QImage(QString::fromStdString(spectrum.outPath)), freshSpectrum);
    EXPECT_EQ(QImage(QString::fromStdString(window.outPath)), freshWindow);

    window.bSeparateScales = true;
    window.outPath = dir.filePath(QStringLiteral("w2.png")).toStdString();
    ASSERT_EQ(RenderMainWindowToFile(window), 0);
    EXPECT_NE(QImage(QString::fromStdString(window.outPath)), freshWindow);
}

TEST(RenderSpectrum, RefusesAnEmptyStretchAndAMissingFile) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("e.png")).toStdString());
    options.from = 900000;
    options.to = 900100;
    EXPECT_NE(RenderSpectrumToFile(options), 0);
    options.from.reset();
    options.to.reset();
    options.files = {dir.filePath(QStringLiteral("missing.r01")).toStdString()};
    EXPECT_NE(RenderSpectrumToFile(options), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(options.outPath)));
}

// --render --filter: the main window in Filter mode, its status pane 1 saying so.
TEST(RenderFiltered, TheMainWindowShowsTheFilteredTraces) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("n.png")).toStdString());
    options.form = RunForm::Render;
    ASSERT_EQ(RenderMainWindowToFile(options), 0);
    const QImage normal(QString::fromStdString(options.outPath));
    options.outPath = dir.filePath(QStringLiteral("f.png")).toStdString();
    options.bFilter = true;
    ASSERT_EQ(RenderMainWindowToFile(options), 0);
    const QImage filtered(QString::fromStdString(options.outPath));
    ASSERT_EQ(filtered.size(), normal.size());
    // The pictures differ in the strips (the traces) and in the status bar's mode text.
    int nDiffering = 0;
    for (int y = 60; y < normal.height() - 60; ++y)
        for (int x = 0; x < normal.width(); ++x)
            nDiffering += normal.pixel(x, y) != filtered.pixel(x, y);
    EXPECT_GT(nDiffering, 100);
    const QRect status(380, normal.height() - 60, 80, 40);
    EXPECT_NE(normal.copy(status), filtered.copy(status));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>
#include <optional>
#include <string>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/shell/CommandIds.h"
#include "core/startup/CommandLine.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"
#include "support/MainWindowTestAccess.h"
#include "support/NativeFile.h"
#include "support/ScopedSettingsFile.h"
#include "ui/dsp/AmplitudeSpectrumWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RenderSpectrumToFile.h"
#include "ui/mainwindow/RenderToFile.h"

using namespace tremvik;

namespace {

const std::string kSample = TREMVIK_SAMPLE;

// Whether the PDF's page is w x h points.
bool HasPage(const QByteArray& pdf, int w, int h) {
    const QRegularExpression box(
        QStringLiteral("/MediaBox \\[0 0 %1(\\.0+)? %2(\\.0+)?\\]").arg(w).arg(h));
    return box.match(QString::fromLatin1(pdf)).hasMatch();
}

// The sample recording in the main window as --render lays it out, never shown on a screen.
class ExportImageTest : public ::testing::Test {
protected:
    ScopedSettingsFile settings;
    TempFolder dir;
    MainWindow dlg;

    void SetUp() override {
        dlg.setAttribute(Qt::WA_DontShowOnScreen);
        ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024"})));
        dlg.resize(1280, 1024);
        dlg.show();
        QApplication::processEvents();
        ASSERT_TRUE(OpenCommandLineFiles(dlg.State(), dlg, {kSample}));
        QApplication::processEvents();
    }

    // File > "Export Image..." with the analyst naming `path` in the save dialog.
    void ExportThroughTheMenu(const std::string& path) {
        MainWindowTestAccess::SetHeadless(dlg, false);
        AnswerTheSaveDialog(path, [&] { dlg.ActionsFor(Cmd::ExportImage).front()->trigger(); });
        MainWindowTestAccess::SetHeadless(dlg, true);
    }

    // Runs `open`, which shows a save dialog, and names `path` in it.
    static void AnswerTheSaveDialog(const std::string& path, const std::function<void()>& open) {
        bool bAnswered = false;
        QTimer::singleShot(0, [&] {
            if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                EXPECT_EQ(pDialog->acceptMode(), QFileDialog::AcceptSave);
                pDialog->selectFile(QString::fromStdString(path));
                QMetaObject::invokeMethod(pDialog, "accept");
                bAnswered = true;
            }
        });
        open();
        EXPECT_TRUE(bAnswered);
    }

    int RenderPlotOnly(const std::string& path) {
        CommandLineOptions o = ParseCommandLine({"--render", path, "--plot-only", kSample});
        return RenderMainWindowToFile(o);
    }
};

TEST_F(ExportImageTest, ThePngIsThePictureOfRenderPlotOnly) {
    const std::string exported = dir.File("exported.png");
    ExportThroughTheMenu(exported);
    const std::string rendered = dir.File("rendered.png");
    ASSERT_EQ(RenderPlotOnly(rendered), 0);

    const QImage a(QString::fromStdString(exported));
    const QImage b(QString::fromStdString(rendered));
    ASSERT_FALSE(a.isNull());
    // The plot area alone: the window's width, between the toolbar and the status bar.
    const Rect& rc = dlg.State().view.rcPlot;
    EXPECT_EQ(a.size(), QSize(1280, rc.Height()));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    // Traces, not an empty canvas.
    int nWave = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) nWave += a.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(nWave, 3000);
}

TEST_F(ExportImageTest, SvgAndPdfAreWellFormed) {
    const std::string svg = dir.File("plot.svg");
    ExportThroughTheMenu(svg);
    QFile svgFile(QString::fromStdString(svg));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    QString root;
    int nElements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (root.isEmpty())
                root = xml.name().toString();
            ++nElements;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    EXPECT_GT(nElements, 20) << "the strips, texts and traces as drawing elements";

    const std::string pdf = dir.File("plot.pdf");
    ExportThroughTheMenu(pdf);
    QFile pdfFile(QString::fromStdString(pdf));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdfFile.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // One page of the plot area's size, one point a pixel.
    EXPECT_TRUE(HasPage(bytes, 1280, dlg.State().view.rcPlot.Height()));

    // --render writes the whole window in each format the same way.
    for (const char* szName : {"window.svg", "window.pdf", "window.png"}) {
        CommandLineOptions o = ParseCommandLine({"--render", dir.File(szName), kSample});
        EXPECT_EQ(RenderMainWindowToFile(o), 0) << szName;
    }
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("window.png"))).size(), QSize(1280, 1024));
    QFile window(QString::fromStdString(dir.File("window.pdf")));
    ASSERT_TRUE(window.open(QIODevice::ReadOnly));
    EXPECT_TRUE(HasPage(window.readAll(), 1280, 1024));
}

TEST_F(ExportImageTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    const std::string path = dir.File("missing-folder/plot.png");
    CommandLineOptions o = ParseCommandLine({"--render", path, "--plot-only", kSample});
    EXPECT_EQ(RenderMainWindowToFile(o), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The spectrum window's Export Image... writes its panels and axes, and --render-spectrum
// writes the same picture.
TEST_F(ExportImageTest, TheSpectrumWindowExportsWhatRenderSpectrumWrites) {
    const std::optional<SpectrumStretch> stretch = SpectrumStretchForCommand(dlg.State(), dlg);
    ASSERT_TRUE(stretch);
    AmplitudeSpectrumWindow spectrum(dlg.State(), *stretch, QSize(1280, 1024));
    const std::string exported = dir.File("spectrum.png");
    AnswerTheSaveDialog(exported, [&] { spectrum.ExportAction()->trigger(); });
    const std::string rendered = dir.File("rendered-spectrum.png");
    CommandLineOptions o =
        ParseCommandLine({"--render-spectrum", rendered, "--screen", "1280x1024", kSample});
    ASSERT_EQ(RenderSpectrumToFile(o), 0);
    const QImage a(QString::fromStdString(exported));
    ASSERT_EQ(a.size(), QSize(1280, 1024 - AmplitudeSpectrumWindow::kStatusHeight));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32));

    for (const char* szName : {"spectrum.svg", "spectrum.pdf"}) {
        o = ParseCommandLine({"--render-spectrum", dir.File(szName), kSample});
        ASSERT_EQ(RenderSpectrumToFile(o), 0) << szName;
    }
    QFile svg(QString::fromStdString(dir.File("spectrum.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QFile pdf(QString::fromStdString(dir.File("spectrum.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-1."));
}

}  // namespace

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
#include "core/view/FigureColours.h"
#include "support/MainWindowTestAccess.h"
#include "support/NativeFile.h"
#include "support/ScopedSettingsFile.h"
#include "ui/dsp/AmplitudeSpectrumWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RenderSpectrumToFile.h"
#include "ui/mainwindow/RenderToFile.h"
#include "ui/view/FigurePicture.h"

using namespace tremvik;

namespace {

// Exports a window's picture through the save dialog and through the headless renderers, then
// reads the written files back to check them. The fixture opens the sample recording in a main
// window that stays off the screen and gives each test a temporary folder. The menu path triggers
// an action and answers its modal dialog from a timer, while the headless path goes from
// ParseCommandLine straight to a render function that returns 0 on success. PNG files are compared
// or counted pixel by pixel, SVG files are read as XML, and PDF files are searched as raw bytes.
const std::string kSample = TREMVIK_SAMPLE;

// Whether the PDF's page is w x h points.
bool HasPage(const QByteArray& pdf, int w, int h) {
    // The optional groups let a writer add zero decimals: for 1280 and 1024 both "[0 0 1280 1024]"
    // and "[0 0 1280.00 1024.00]" match, but "1280.5" does not.
    const QRegularExpression box(
        QStringLiteral("/MediaBox \\[0 0 %1(\\.0+)? %2(\\.0+)?\\]").arg(w).arg(h));
    // Latin-1 maps each byte to one character, so the binary streams inside the PDF cannot upset
    // the conversion.
    return box.match(QString::fromLatin1(pdf)).hasMatch();
}

// The sample recording in the main window as --render lays it out, never shown on a screen.
class ExportImageTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the settings file and the
    // folder exist for the whole life of the window.
    ScopedSettingsFile settings;
    TempFolder dir;
    MainWindow dlg;

    void SetUp() override {
        // Must be set before show(): the window then gets its layout and counts as visible to Qt
        // without being mapped on a screen.
        dlg.setAttribute(Qt::WA_DontShowOnScreen);
        ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024"})));
        dlg.resize(1280, 1024);
        dlg.show();
        // Delivers the pending resize and layout events before the recording is opened; the second
        // call below does the same for what the opening has queued, so that tests read a settled
        // rcPlot.
        QApplication::processEvents();
        ASSERT_TRUE(OpenCommandLineFiles(dlg.State(), dlg, {kSample}));
        QApplication::processEvents();
    }

    // File > "Export Image..." with the analyst naming `path` in the save dialog.
    void ExportThroughTheMenu(const std::string& path) {
        // Headless is off just around the triggered action, because this route has to raise a real
        // save dialog, and on again for whatever the test does next.
        MainWindowTestAccess::SetHeadless(dlg, false);
        AnswerTheSaveDialog(path, [&] { dlg.ActionsFor(Cmd::ExportImage).front()->trigger(); });
        MainWindowTestAccess::SetHeadless(dlg, true);
    }

    // Runs `open`, which shows a save dialog, and names `path` in it.
    static void AnswerTheSaveDialog(const std::string& path, const std::function<void()>& open) {
        bool bAnswered = false;
        // Has to be queued before open(), which blocks in the dialog's own event loop; that loop
        // is what fires the timer. The captures by reference hold because this frame is still
        // waiting in open() at that moment.
        QTimer::singleShot(0, [&] {
            if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                EXPECT_EQ(pDialog->acceptMode(), QFileDialog::AcceptSave);
                pDialog->selectFile(QString::fromStdString(path));
                // QFileDialog::accept() is protected, so it is called by name through the
                // meta-object. In the same thread this runs directly, and the dialog is closed
                // before bAnswered is set.
                QMetaObject::invokeMethod(pDialog, "accept");
                bAnswered = true;
            }
        });
        open();
        // Fails when the active modal widget was not a file dialog at the time the timer fired, so
        // a test cannot go on with a file nobody named.
        EXPECT_TRUE(bAnswered);
    }

    // Hands the renderer the parsed options alone and nothing of dlg, so a picture equal to the
    // menu's export shows that two separate routes agree. Returns the renderer's exit code.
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
    // The plot area alone (the window's width, between the toolbar and the status bar) under
    // the title line.
    const Rect& rc = dlg.State().view.rcPlot;
    // Computed from the title the view itself chooses, so the expected height follows the title's
    // text instead of a fixed number.
    const int nTitle = FigureTitleHeight(FigureChoiceOfView(dlg.State()).title);
    // Without this a title height of 0 would let the size check below pass for a picture that has
    // no title line.
    EXPECT_GT(nTitle, 10);
    EXPECT_EQ(a.size(), QSize(1280, rc.Height() + nTitle));
    // Images in different formats compare as unequal, so both are brought to RGB32 first and only
    // the colours count.
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    // Traces, not an empty canvas.
    int nWave = 0;
    // Each comparison adds 0 or 1. The match is exact, so pixels blended at the edge of a trace
    // are not counted.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) nWave += a.pixel(x, y) == qRgb(255, 255, 0);
    // Two solid lines across the 1280-pixel width would give 2560 pixels and still fail, so a few
    // stray lines do not pass for traces.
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
    // The loop also ends at the first syntax error, which is why hasError() is asked afterwards;
    // reading through to the end is itself the test of well-formedness.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            // Keeps the first start element only, which in XML is the root.
            if (root.isEmpty())
                root = xml.name().toString();
            ++nElements;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    // An SVG that merely wrapped one bitmap would hold a handful of elements and fail here.
    EXPECT_GT(nElements, 20) << "the strips, texts and traces as drawing elements";

    const std::string pdf = dir.File("plot.pdf");
    ExportThroughTheMenu(pdf);
    QFile pdfFile(QString::fromStdString(pdf));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdfFile.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    // Trimmed first, because a line break may follow the end marker.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // One page of the figure's size, one point a pixel.
    EXPECT_TRUE(HasPage(bytes, 1280,
                        dlg.State().view.rcPlot.Height() +
                            FigureTitleHeight(FigureChoiceOfView(dlg.State()).title)));

    // --render writes the whole window in each format the same way.
    for (const char* szName : {"window.svg", "window.pdf", "window.png"}) {
        // Neither --plot-only nor --style is given, so the whole window is drawn, and the 1280 x
        // 1024 checked below is the size a render takes without --screen.
        CommandLineOptions o = ParseCommandLine({"--render", dir.File(szName), kSample});
        EXPECT_EQ(RenderMainWindowToFile(o), 0) << szName;
    }
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("window.png"))).size(), QSize(1280, 1024));
    QFile window(QString::fromStdString(dir.File("window.pdf")));
    ASSERT_TRUE(window.open(QIODevice::ReadOnly));
    EXPECT_TRUE(HasPage(window.readAll(), 1280, 1024));
}

// qRgb sets the alpha to 255, which matches the opaque pixels CountPixels compares with.
QRgb Rgb(Colour c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// A pixel enters a colour's count only on an exact match, while nAll counts each one, so blended
// pixels appear in nAll alone. A null image leaves all counts at 0, and strict checks such as
// nWhite > nAll * 3 / 4 then fail as they should.
struct PixelCounts {
    int nWhite = 0, nBlack = 0, nPick = 0, nWaveform = 0, nAll = 0;
};

PixelCounts CountPixels(const QImage& image) {
    PixelCounts n;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            // Forces the alpha byte to 255, so the comparisons below depend on red, green and blue
            // alone.
            const QRgb px = rgb.pixel(x, y) | 0xFF000000u;
            n.nWhite += px == qRgb(255, 255, 255);
            n.nBlack += px == qRgb(0, 0, 0);
            n.nPick += px == Rgb(kPrintPickColour);
            n.nWaveform += px == qRgb(255, 255, 0);
            ++n.nAll;
        }
    return n;
}

// The companion's positions of the sample recording with P at 4000 and S at 4800.
std::vector<std::string> WithPicks(std::vector<std::string> args) {
    // Appended after the caller's options, which keep their place in front. The list is taken by
    // value and each entry is copied into a string of its own.
    for (const char* a :
         {"dat", "0", kSample.c_str(), "", "0", "1", "4000", "IPU0", "4800", "ESD2", "-1"})
        args.emplace_back(a);
    return args;
}

TEST_F(ExportImageTest, APrintFigureIsBlackOnWhiteWithThePicksInColour) {
    const std::string path = dir.File("print.png");
    CommandLineOptions o = ParseCommandLine(WithPicks({"--render", path, "--style", "print"}));
    // Makes sure that options followed by the companion's positions are still taken as a render,
    // and shows the parser's message if they are not.
    ASSERT_EQ(o.form, RunForm::Render) << o.error;
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The figure, not the window: the plot area's height and the title line's.
    EXPECT_EQ(image.width(), 1280);
    // No --plot-only was passed, so a height below the window's 1024 shows that --style by itself
    // selects the figure.
    EXPECT_LT(image.height(), 1024);
    const PixelCounts n = CountPixels(image);
    // Three quarters in integer arithmetic: a picture of 1280 x 800 has 1,024,000 pixels and needs
    // more than 768,000 white ones. Even 1280 x 1024 times 3 is about 3.9 million, far inside an
    // int.
    EXPECT_GT(n.nWhite, n.nAll * 3 / 4) << "a white background";
    EXPECT_GT(n.nBlack, 3000) << "black traces";
    EXPECT_GT(n.nPick, 100) << "the two pick markers in their colour";
    EXPECT_EQ(n.nWaveform, 0) << "none of the window's colours";
    // The count above tolerates up to a quarter of other colours, so a dark band along the top
    // could slip through; this looks at one point in row 2.
    EXPECT_EQ(image.pixel(image.width() / 2, 2) | 0xFF000000u, qRgb(255, 255, 255));

    // The same without picks has no pick colour; the Screen style keeps the window's black.
    const std::string screen = dir.File("screen.png");
    // Parsed afresh into the same variable, so neither the print style nor the picks carry over.
    o = ParseCommandLine({"--render", screen, "--style", "screen", kSample});
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    const PixelCounts s = CountPixels(QImage(QString::fromStdString(screen)));
    EXPECT_GT(s.nBlack, s.nAll / 2);
    EXPECT_GT(s.nWaveform, 3000);
    EXPECT_EQ(s.nPick, 0);
}

// The title and the scale bars' values stay texts: a <text> element in the SVG, an embedded
// font in the PDF.
TEST_F(ExportImageTest, TheTitleStaysTextInSvgAndPdf) {
    const std::string svg = dir.File("figure.svg");
    CommandLineOptions o = ParseCommandLine(
        {"--render", svg, "--style", "print", "--title", "Event 7 at VIK01", kSample});
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    QFile svgFile(QString::fromStdString(svg));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    QStringList texts;
    // readElementText moves the reader to the element's end, and the loop goes on from there.
    // Including child elements matters because a nested element would otherwise raise an error;
    // simplified() evens out line breaks and indentation.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Event 7 at VIK01")))
        << texts.join('|').toStdString();
    // The anchors demand the whole text: "500 counts" matches, "500 counts/s" or "about 500
    // counts" does not.
    EXPECT_TRUE(texts.filter(QRegularExpression(QStringLiteral("^\\d+ counts$"))).size() >= 3)
        << "a scale bar's value per strip: " << texts.join('|').toStdString();

    const std::string pdf = dir.File("figure.pdf");
    o = ParseCommandLine({"--render", pdf, "--style", "print", kSample});
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    QFile pdfFile(QString::fromStdString(pdf));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdfFile.readAll();
    // The keys are searched in the raw bytes, so these three checks rely on the font dictionaries
    // being written uncompressed.
    EXPECT_TRUE(bytes.contains("/Font")) << "text drawn with a font";
    EXPECT_TRUE(bytes.contains("/FontFile")) << "the font embedded";
    EXPECT_TRUE(bytes.contains("/ToUnicode")) << "the text can be found and copied";
}

// --render-spectrum --style print: black curves on white; --title: the spectrum's picture
// under a title line of text.
TEST_F(ExportImageTest, TheSpectrumTakesAStyleAndATitleLine) {
    const std::string print = dir.File("print-spectrum.png");
    // The stretch from 4000 to 6000 is given explicitly here; the renders further down leave it to
    // the program's own choice.
    ASSERT_EQ(RenderSpectrumToFile(ParseCommandLine({"--render-spectrum", print, "--style", "print",
                                                     "--from", "4000", "--to", "6000", kSample})),
              0);
    const PixelCounts n = CountPixels(QImage(QString::fromStdString(print)));
    EXPECT_GT(n.nWhite, n.nAll * 3 / 4);
    EXPECT_GT(n.nBlack, 2000) << "the curves, the texts and the frames";
    EXPECT_EQ(n.nWaveform, 0);

    const std::string plain = dir.File("spectrum.png");
    const std::string titled = dir.File("titled.png");
    ASSERT_EQ(RenderSpectrumToFile(ParseCommandLine({"--render-spectrum", plain, kSample})), 0);
    CommandLineOptions o = ParseCommandLine(
        {"--render-spectrum", titled, "--title", "Spectrum of the S wave", kSample});
    ASSERT_EQ(RenderSpectrumToFile(o), 0);
    const QImage a(QString::fromStdString(plain));
    const QImage b(QString::fromStdString(titled));
    // Measured from the same text that is passed to --title, so it must equal the height the title
    // adds.
    const int nTitle = FigureTitleHeight("Spectrum of the S wave");
    ASSERT_EQ(b.size(), a.size() + QSize(0, nTitle));
    // Below the title line, the same picture.
    EXPECT_EQ(b.copy(0, nTitle, a.width(), a.height()).convertToFormat(QImage::Format_RGB32),
              a.convertToFormat(QImage::Format_RGB32));

    const std::string svg = dir.File("titled.svg");
    o = ParseCommandLine({"--render-spectrum", svg, "--title", "Spectrum of the S wave", kSample});
    ASSERT_EQ(RenderSpectrumToFile(o), 0);
    QFile svgFile(QString::fromStdString(svg));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    bool bTitle = false;
    // The flag is only ever raised by |=, so axis texts that come after the title cannot clear it.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            bTitle |= xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified() ==
                      QStringLiteral("Spectrum of the S wave");
    EXPECT_TRUE(bTitle);
}

// File > Figure Style > Print: the next Export Image... is a Print figure, the choice is kept,
// and the window keeps its own colours.
TEST_F(ExportImageTest, TheMenusFigureStyleChoosesTheExportsColours) {
    // Triggers the menu's own action, and the two checks that follow expect the pair to be
    // exclusive: Print on, Screen off.
    dlg.ActionsFor(Cmd::FigureStylePrint).front()->trigger();
    EXPECT_TRUE(dlg.ActionsFor(Cmd::FigureStylePrint).front()->isChecked());
    EXPECT_FALSE(dlg.ActionsFor(Cmd::FigureStyleScreen).front()->isChecked());
    const std::string path = dir.File("menu-print.png");
    ExportThroughTheMenu(path);
    const PixelCounts n = CountPixels(QImage(QString::fromStdString(path)));
    EXPECT_GT(n.nWhite, n.nAll * 3 / 4);
    EXPECT_EQ(n.nWaveform, 0);

    // The window on screen: as before, the traces in the Waveform colour on black.
    const PixelCounts window = CountPixels(dlg.grab().toImage());
    EXPECT_GT(window.nWaveform, 3000);

    // A headless figure takes its style from its options, not from the menu.
    const std::string rendered = dir.File("rendered.png");
    // RenderPlotOnly passes no --style, so a mostly dark result shows that the Print choice still
    // active in the menu has no effect on it.
    ASSERT_EQ(RenderPlotOnly(rendered), 0);
    const PixelCounts r = CountPixels(QImage(QString::fromStdString(rendered)));
    EXPECT_LT(r.nWhite, r.nAll / 4);
    EXPECT_GT(r.nWaveform, 3000);
    // Puts the menu's choice back to Screen once the checks are done.
    dlg.ActionsFor(Cmd::FigureStyleScreen).front()->trigger();
}

TEST_F(ExportImageTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    // The parent folder is never created, so the output cannot be opened; the render has to return
    // 1 and leave no file.
    const std::string path = dir.File("missing-folder/plot.png");
    CommandLineOptions o = ParseCommandLine({"--render", path, "--plot-only", kSample});
    EXPECT_EQ(RenderMainWindowToFile(o), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The spectrum window's Export Image... writes its panels and axes, and --render-spectrum
// writes the same picture.
TEST_F(ExportImageTest, TheSpectrumWindowExportsWhatRenderSpectrumWrites) {
    // Empty when the view offers no stretch to analyse; the assertion below guards the dereference
    // that follows.
    const std::optional<SpectrumStretch> stretch = SpectrumStretchForCommand(dlg.State(), dlg);
    ASSERT_TRUE(stretch);
    // Built at the size that --screen names below, since the two pictures can be equal only at
    // equal sizes.
    AmplitudeSpectrumWindow spectrum(dlg.State(), *stretch, QSize(1280, 1024));
    const std::string exported = dir.File("spectrum.png");
    AnswerTheSaveDialog(exported, [&] { spectrum.ExportAction()->trigger(); });
    const std::string rendered = dir.File("rendered-spectrum.png");
    CommandLineOptions o =
        ParseCommandLine({"--render-spectrum", rendered, "--screen", "1280x1024", kSample});
    ASSERT_EQ(RenderSpectrumToFile(o), 0);
    const QImage a(QString::fromStdString(exported));
    // The export leaves out the status line, so the picture is shorter than the window by
    // kStatusHeight.
    ASSERT_EQ(a.size(), QSize(1280, 1024 - AmplitudeSpectrumWindow::kStatusHeight));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32));

    for (const char* szName : {"spectrum.svg", "spectrum.pdf"}) {
        o = ParseCommandLine({"--render-spectrum", dir.File(szName), kSample});
        ASSERT_EQ(RenderSpectrumToFile(o), 0) << szName;
    }
    QFile svg(QString::fromStdString(dir.File("spectrum.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The tokens themselves are ignored; running the reader to the end is enough to bring out an
    // XML error.
    QXmlStreamReader xml(&svg);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QFile pdf(QString::fromStdString(dir.File("spectrum.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-1."));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's figures (File > "Export Image...") and Help > "Keys and Mouse".
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/KeysAndMouseDialog.h"
#include "ui/view/AmplitudeSpectrogramSettingsDialog.h"
#include "ui/view/FigurePicture.h"

#include "core/view/ImageFormat.h"

namespace tremvik {

bool MainWindow::ChooseImageFileDialog(std::string& path) {
    if (m_bHeadless)
        return false;  // nobody to name a file: as if cancelled
    QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Image"), QString(),
        QStringLiteral("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
    if (chosen.isEmpty())
        return false;
    // A name without an extension is a PNG, as the first filter says.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".png");
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

bool MainWindow::WritePlotImage(const std::string& path, ImageFormat) {
    // In the style File > "Figure Style" was left at; the window keeps its own colours.
    return WriteFigurePicture(m_state, QString::fromLocal8Bit(path.c_str()),
                              FigureChoiceOfView(m_state));
}

bool MainWindow::AskGoToTime(std::string& text) {
    if (m_goToTimeStandIn)
        return m_goToTimeStandIn(text);
    if (m_bHeadless)
        return false;
    bool bOk = false;
    const QString answer = QInputDialog::getText(
        this, QStringLiteral("Go To Time"),
        QStringLiteral("Time of day (13:40:05) or date and time (2026-05-03T13:40:05Z), UTC:"),
        QLineEdit::Normal, m_lastGoToTime, &bOk);
    if (!bOk)
        return false;
    m_lastGoToTime = answer;
    text = answer.toStdString();
    return true;
}

bool MainWindow::AskSpectrogramSettings(bool& bUnder, std::string& segment) {
    SpectrogramSettingsDialog dlg(bUnder, segment, this);
    bool bOk = false;
    if (m_spectrogramDialogStandIn) {
        bOk = m_spectrogramDialogStandIn(dlg);
    } else {
        if (m_bHeadless)
            return false;
        bOk = dlg.exec() == QDialog::Accepted;
    }
    if (!bOk)
        return false;
    bUnder = dlg.Under();
    segment = dlg.Segment();
    return true;
}

void MainWindow::RunKeysAndMouseDialog() {
    if (m_bHeadless)
        return;
    KeysAndMouseDialog dlg(this);
    dlg.exec();
}

}  // namespace tremvik

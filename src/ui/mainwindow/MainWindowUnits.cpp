// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of station responses and units.
#include <QFileDialog>

#include "ui/dsp/ChannelSensitivityDialog.h"
#include "ui/dsp/ResponseSettingsDialog.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

// A cancelled dialog yields an empty list, so it gives false but also empties the caller's paths.
// A headless run returns before that and leaves them alone.
bool MainWindow::ChooseStationXmlFiles(const std::string& folder, std::vector<std::string>& paths) {
    if (m_bHeadless)
        return false;
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Load Station Responses"), QString::fromLocal8Bit(folder.c_str()),
        QStringLiteral("StationXML (*.xml);;All files (*)"));
    paths.clear();
    for (const QString& s : chosen) paths.push_back(s.toLocal8Bit().toStdString());
    return !paths.empty();
}

// The caller's settings are replaced only on acceptance; after false they still hold their old
// values.
bool MainWindow::RunResponseSettingsDialog(ResponseSettings& settings) {
    if (m_bHeadless)
        return false;
    ResponseSettingsDialog dialog(settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Settings();
    return true;
}

// The three values are taken over together and only on acceptance, so a cancel cannot leave the
// array half changed.
bool MainWindow::RunChannelSensitivityDialog(std::array<double, 3>& adSensitivity) {
    if (m_bHeadless)
        return false;
    ChannelSensitivityDialog dialog(adSensitivity, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    adSensitivity = dialog.Values();
    return true;
}

}  // namespace tremvik

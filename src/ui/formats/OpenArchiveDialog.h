// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "core/loading/OpenArchive.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tremvik {

class UtcDateTimeEdit;

// File > "Open Archive": the folder of an SDS archive, the streams it holds for the window's
// first day (at most three ticked) and the window, in UTC.
class OpenArchiveDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenArchiveDialog(const ArchiveWindow& initial, QWidget* parent = nullptr);

    ArchiveWindow Chosen() const;

    QLineEdit* Folder() const { return m_pFolder; }
    UtcDateTimeEdit* Start() const { return m_pStart; }
    UtcDateTimeEdit* End() const { return m_pEnd; }
    QListWidget* Streams() const { return m_pStreams; }
    QPushButton* OpenButton() const { return m_pOpen; }
    // Lists the streams of the folder for the start's day again.
    void ListStreams();

private:
    void ChooseFolder();
    void UpdateOpen();

    QLineEdit* m_pFolder = nullptr;
    UtcDateTimeEdit* m_pStart = nullptr;
    UtcDateTimeEdit* m_pEnd = nullptr;
    QListWidget* m_pStreams = nullptr;
    QLabel* m_pNote = nullptr;
    QPushButton* m_pOpen = nullptr;
};

}  // namespace tremvik

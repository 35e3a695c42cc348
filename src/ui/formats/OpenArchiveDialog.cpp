// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formats/OpenArchiveDialog.h"

#include <algorithm>

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "core/base/TimeWindow.h"
#include "core/formats/sds/SdsArchive.h"
#include "ui/formats/TickedCodes.h"
#include "ui/formats/UtcDateTimeEdit.h"

namespace tremvik {

namespace {

// Lets the user pick an archive folder, a UTC time window and up to three streams. ListStreams
// fills the list for the start's day and UpdateOpen derives the note and the state of the Open
// button from what Chosen() reads off the widgets. A new folder or start date lists the streams
// again, while a change of time or tick only repeats the check.
constexpr int kMaxStreams = 3;

// Qt counts milliseconds and Instant microseconds, so the finer part is lost: 1234567 µs becomes
// 1234 ms, and comes back as 1234000 µs.
QDateTime DateTimeOf(Instant t) {
    return QDateTime::fromMSecsSinceEpoch(FloorDiv(t.nMicroseconds, 1000), QTimeZone::utc());
}

Instant InstantOfDateTime(const QDateTime& t) {
    return Instant{t.toMSecsSinceEpoch() * 1000};
}

UtcDateTimeEdit* TimeEdit(QWidget* parent, Instant t) {
    auto* pEdit = new UtcDateTimeEdit(parent);
    pEdit->setDateTime(DateTimeOf(t));
    return pEdit;
}

}  // namespace

OpenArchiveDialog::OpenArchiveDialog(const ArchiveWindow& initial, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Open Archive"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pForm = new QFormLayout;
    auto* pFolderRow = new QHBoxLayout;
    m_pFolder = new QLineEdit(QString::fromStdString(initial.root), this);
    auto* pBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    pFolderRow->addWidget(m_pFolder);
    pFolderRow->addWidget(pBrowse);
    pForm->addRow(QStringLiteral("Folder:"), pFolderRow);
    // A new dialog offers the last whole hour of today.
    Instant start = initial.window.start, end = initial.window.end;
    // A window that does not end after its start is taken as not set.
    if (end <= start) {
        const std::int64_t nNowUs = QDateTime::currentMSecsSinceEpoch() * 1000;
        const std::int64_t nHourUs = 3600 * kMicrosecondsPerSecond;
        // Cuts the present time to the hour and goes back one more: at 14:37 UTC the window is
        // 13:00 to 14:00. At 00:20 it is 23:00 to 00:00, so the start falls on the previous day.
        start = Instant{FloorDiv(nNowUs, nHourUs) * nHourUs - nHourUs};
        end = Instant{start.nMicroseconds + nHourUs};
    }
    m_pStart = TimeEdit(this, start);
    m_pEnd = TimeEdit(this, end);
    pForm->addRow(QStringLiteral("From (UTC):"), m_pStart);
    pForm->addRow(QStringLiteral("To (UTC):"), m_pEnd);
    pLayout->addLayout(pForm);
    pLayout->addWidget(
        new QLabel(QStringLiteral("Streams of the first day (at most three):"), this));
    m_pStreams = new QListWidget(this);
    pLayout->addWidget(m_pStreams);
    m_pNote = new QLabel(this);
    pLayout->addWidget(m_pNote);
    m_pOpen = AddOpenCancelButtons(*this, *pLayout);

    connect(pBrowse, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    // Fires when editing ends, not at each letter, so half-typed folders are not searched.
    connect(m_pFolder, &QLineEdit::editingFinished, this, [this] { ListStreams(); });
    connect(m_pStart, &UtcDateTimeEdit::dateChanged, this, [this] { ListStreams(); });
    connect(m_pStart, &UtcDateTimeEdit::dateTimeChanged, this, [this] { UpdateOpen(); });
    connect(m_pEnd, &UtcDateTimeEdit::dateTimeChanged, this, [this] { UpdateOpen(); });
    connect(m_pStreams, &QListWidget::itemChanged, this, [this] { UpdateOpen(); });
    // The list must be filled before the initial streams can be ticked; codes that the start's day
    // does not have are dropped.
    ListStreams();
    for (const std::string& code : initial.streams)
        for (int i = 0; i < m_pStreams->count(); ++i)
            if (m_pStreams->item(i)->text().toStdString() == code)
                m_pStreams->item(i)->setCheckState(Qt::Checked);
    UpdateOpen();
}

void OpenArchiveDialog::ChooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Archive Folder"),
                                                             m_pFolder->text());
    if (folder.isEmpty())
        return;
    m_pFolder->setText(folder);
    // setText does not emit editingFinished, so the new folder has to be listed here.
    ListStreams();
}

// The ticks are read before the list is cleared and set again on codes that are still present. A
// code missing from the new day loses its tick.
void OpenArchiveDialog::ListStreams() {
    const std::vector<std::string> ticked = TickedCodes(*m_pStreams);
    // Keeps each added item from emitting itemChanged, which would run UpdateOpen on a half-filled
    // list; one call at the end replaces them.
    const QSignalBlocker block(m_pStreams);
    m_pStreams->clear();
    const std::string root = m_pFolder->text().toStdString();
    if (!root.empty())
        for (const std::string& code :
             SdsStreamsOfDay(root, InstantOfDateTime(m_pStart->dateTime())))
            AddTickableCode(*m_pStreams, code,
                            std::find(ticked.begin(), ticked.end(), code) != ticked.end());
    UpdateOpen();
}

// Reads the widgets as they stand and checks nothing; the result can be invalid while Open is
// disabled.
ArchiveWindow OpenArchiveDialog::Chosen() const {
    ArchiveWindow archive;
    archive.root = m_pFolder->text().toStdString();
    archive.streams = TickedCodes(*m_pStreams);
    archive.window = {InstantOfDateTime(m_pStart->dateTime()),
                      InstantOfDateTime(m_pEnd->dateTime())};
    return archive;
}

void OpenArchiveDialog::UpdateOpen() {
    const ArchiveWindow archive = Chosen();
    QString note;
    if (m_pStreams->count() == 0)
        note = QStringLiteral("The folder holds no day file for this day.");
    else if (archive.streams.size() > kMaxStreams)
        note = QStringLiteral("At most three streams can be shown.");
    // A window fault replaces a note about the streams: with four streams ticked and the end
    // before the start, only the message about the end shows.
    switch (CheckTimeWindow(archive.window)) {
        case WindowFault::EndNotAfterStart:
            note = QStringLiteral("The end must be after the start.");
            break;
        case WindowFault::LongerThan31Days:
            note = QStringLiteral("The window is longer than 31 days.");
            break;
        case WindowFault::None:
            break;
    }
    m_pNote->setText(note);
    // With streams listed but none ticked, the note can be empty and Open still stays disabled.
    m_pOpen->setEnabled(note.isEmpty() && !archive.streams.empty());
}

}  // namespace tremvik

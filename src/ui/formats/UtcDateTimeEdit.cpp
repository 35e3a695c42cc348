// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formats/UtcDateTimeEdit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimeZone>

namespace tremvik {

// Pairs a date and a time editor into one UTC value. User edits pass on as dateChanged and
// dateTimeChanged, the date signal first; setDateTime silences both editors and emits the combined
// result itself.
UtcDateTimeEdit::UtcDateTimeEdit(QWidget* parent) : QWidget(parent) {
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pDate = new QDateEdit(this);
    m_pDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_pTime = new QTimeEdit(this);
    m_pTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    pLayout->addWidget(m_pDate, 1);
    pLayout->addWidget(m_pTime, 1);
    setFocusProxy(m_pDate);
    connect(m_pDate, &QDateEdit::dateChanged, this, [this] {
        emit dateChanged();
        emit dateTimeChanged();
    });
    connect(m_pTime, &QTimeEdit::timeChanged, this, [this] { emit dateTimeChanged(); });
}

QDateTime UtcDateTimeEdit::dateTime() const {
    return QDateTime(m_pDate->date(), m_pTime->time(), QTimeZone::utc());
}

void UtcDateTimeEdit::setDateTime(const QDateTime& t) {
    const QDateTime utc = t.toUTC();
    // Compared before the editors are changed; setting the value already shown emits nothing.
    const bool bNewDate = utc.date() != m_pDate->date();
    const bool bNew = bNewDate || utc.time() != m_pTime->time();
    {
        // Otherwise listeners would see the new date with the old time in between, and
        // dateTimeChanged could come twice.
        const QSignalBlocker blockDate(m_pDate), blockTime(m_pTime);
        m_pDate->setDate(utc.date());
        m_pTime->setTime(utc.time());
    }
    if (bNewDate)
        emit dateChanged();
    if (bNew)
        emit dateTimeChanged();
}

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QWidget>

class QDateEdit;
class QTimeEdit;

namespace tremvik {

// A UTC date and time of day, edited as a date and a time side by side. A combined date-time
// editor holds local time, where the hour skipped when the clocks go forward cannot be typed;
// a date alone and a time alone have no such gap.
class UtcDateTimeEdit : public QWidget {
    Q_OBJECT
public:
    explicit UtcDateTimeEdit(QWidget* parent = nullptr);

    // In UTC.
    QDateTime dateTime() const;
    // Shown in UTC, whatever the zone of t; one dateTimeChanged (and dateChanged) at most.
    void setDateTime(const QDateTime& t);

signals:
    void dateChanged();
    void dateTimeChanged();

private:
    QDateEdit* m_pDate = nullptr;
    QTimeEdit* m_pTime = nullptr;
};

}  // namespace tremvik

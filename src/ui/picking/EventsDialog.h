// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <vector>

#include "core/picking/Events.h"

class QTableWidget;

namespace tremvik {

// "Events": the recording's events in time order with their P time, S - P, distance and
// magnitude. Go To (or a double click, or Enter) closes it with the row chosen.
class EventsDialog : public QDialog {
    Q_OBJECT
public:
    explicit EventsDialog(const std::vector<EventRow>& rows, QWidget* parent = nullptr);

    QTableWidget* Table() const { return m_pTable; }
    // The row chosen, -1 when none.
    int ChosenRow() const;

private:
    QTableWidget* m_pTable = nullptr;
};

}  // namespace tremvik

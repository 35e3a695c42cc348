// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/inspect/DataTable.h"

namespace tremvik {

class InspectListView;

// "Data": the samples of the recording or of the selection, one row per sample, as they were
// when the window opened.
class DataWindow : public QDialog {
    Q_OBJECT
public:
    DataWindow(DataTable table, QWidget* parent = nullptr);
    InspectListView* List() const { return m_pList; }

private:
    InspectListView* m_pList = nullptr;
};

}  // namespace tremvik

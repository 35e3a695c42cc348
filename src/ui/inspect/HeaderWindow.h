// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <vector>

#include "core/inspect/HeaderRows.h"

namespace tremvik {

class InspectListView;

// "Header": the loaded file's header fields as a two-column list, filled when it opens.
class HeaderWindow : public QDialog {
    Q_OBJECT
public:
    HeaderWindow(std::vector<HeaderRow> rows, QWidget* parent = nullptr);
    InspectListView* List() const { return m_pList; }

private:
    InspectListView* m_pList = nullptr;
};

}  // namespace tremvik

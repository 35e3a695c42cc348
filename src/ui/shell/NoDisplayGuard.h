// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tremvik {

// While it lives (around the construction of QApplication), a platform that cannot open its
// display ends the process with the no-display line and exit code 1 instead of Qt's abort.
// Qt's own messages of that time are held back and written when the display has opened.
class NoDisplayGuard {
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

private:
    QtMessageHandler m_pPrevious = nullptr;
};

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct TremvikState;
class LoadingFrame;

// Just before the first load: full menu, toolbar, status bar and scroll bar (once only), the
// strips laid out again between toolbar and status bar, and the Remove items greyed for the
// picks that are not placed.
void SetUpFullInterface(TremvikState& state, LoadingFrame& frame);

}  // namespace tremvik

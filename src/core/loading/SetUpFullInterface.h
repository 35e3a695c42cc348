#pragma once

namespace tremvik {

struct TremvikState;
class MainFrame;

// Just before the first load: full menu, toolbar, status bar and scroll bar (once only), the
// strips laid out again between toolbar and status bar, and the Remove items greyed for the
// picks that are not placed.
void SetUpFullInterface(TremvikState& state, MainFrame& frame);

}  // namespace tremvik

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/view/ViewFrame.h"

namespace tremvik {

struct FilterSettings;
struct SpectrumStretch;

// What the filter and the spectrum need of the main window beyond the view.
class DspFrame : public virtual ViewFrame {
public:
    // "Filter Properties", modal: may change the band-pass values of this run and the store's.
    virtual void RunFilterPropertiesDialog(FilterSettings& settings) = 0;
    // The spectrum window of the stretch, maximised and modal (computed, but not shown, in a
    // headless run).
    virtual void ShowSpectrumWindow(const SpectrumStretch& stretch) = 0;
    // The filter in force ("BP 1–10 Hz, order 4, zero-phase"), empty while none is: status
    // pane 1's tool tip and a line under strip 1's amplitude text.
    virtual void SetFilterDescription(std::string_view text) { (void)text; }
};

}  // namespace tremvik

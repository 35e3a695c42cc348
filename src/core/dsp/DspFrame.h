// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/view/ViewFrame.h"

namespace tremvik {

struct FilterSettings;
struct ResponseSettings;
struct SpectrumStretch;

// What the filter and the spectrum need of the main window beyond the view.
class DspFrame : public virtual ViewFrame {
public:
    // "Filter Properties", modal: may change the band-pass values of this run and the store's.
    virtual void RunFilterPropertiesDialog(FilterSettings& settings) = 0;
    // The spectrum window of the stretch, maximised and modal (computed, but not shown, in a
    // headless run).
    virtual void ShowSpectrumWindow(const SpectrumStretch& stretch) = 0;
    // View > Units > "Response Settings...", modal: true when the analyst changed them.
    virtual bool RunResponseSettingsDialog(ResponseSettings& settings) {
        (void)settings;
        return false;
    }
    // Settings > "Channel Sensitivity...", modal: counts per m/s of the three channels (0:
    // none); the dialog refuses 0 and negative values typed; true when set.
    virtual bool RunChannelSensitivityDialog(std::array<double, 3>& adSensitivity) {
        (void)adSensitivity;
        return false;
    }
};

}  // namespace tremvik

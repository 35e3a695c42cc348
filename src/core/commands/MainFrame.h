// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/dsp/DspFrame.h"
#include "core/inspect/InspectFrame.h"
#include "core/loading/LoadingFrame.h"

namespace tremvik {

// What the core needs of a window, all subsystems' frames together: the commands and the
// start-up take it, every subsystem only its own frame. MainWindow implements it with Qt;
// tests record it (FakeFrame).
class MainFrame : public virtual LoadingFrame,
                  public virtual DspFrame,
                  public virtual InspectFrame {};

}  // namespace tremvik

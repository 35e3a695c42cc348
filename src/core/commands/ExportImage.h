// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/view/ImageFormat.h"

namespace tremvik {

class ViewFrame;
struct TremvikState;

// File > "Export Image...": the plot area as drawn, written to the file the analyst names.
void ExportImageCommand(TremvikState& state, ViewFrame& frame);

}  // namespace tremvik

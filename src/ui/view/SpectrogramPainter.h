// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;

namespace tremvik {

struct TremvikState;

// Strip nChannel's spectrogram over the visible stretch in place of its trace: a dB colour
// scale with its legend at the right, frequency labels at the left.
void PaintSpectrogramStrip(QPainter& p, const TremvikState& state, int nChannel);

}  // namespace tremvik

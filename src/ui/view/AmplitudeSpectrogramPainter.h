// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;

namespace tremvik {

struct TremvikState;

// Strip nChannel's spectrogram over the visible stretch in its spectrogram rows (in place of
// its trace or under it): a dB colour scale with its legend at the right, frequency labels at
// the left.
void PaintSpectrogramStrip(QPainter& p, const TremvikState& state, int nChannel);

}  // namespace tremvik

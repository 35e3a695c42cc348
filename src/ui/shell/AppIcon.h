// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace tremvik {

// The program's picture: a small seismogram, quiet, a sharp onset and a decaying coda.
QPixmap AppPicture(int nWidth = 64, int nHeight = 48);

}  // namespace tremvik

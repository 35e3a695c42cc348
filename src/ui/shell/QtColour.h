// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "core/model/ColourSettings.h"

namespace tremvik {

// The settings' colours as Qt paints them, and back.
inline QColor ToQColor(Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

inline Colour FromQColor(const QColor& c) {
    return MakeColour(c.red(), c.green(), c.blue());
}

}  // namespace tremvik

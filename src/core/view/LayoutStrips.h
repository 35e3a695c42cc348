// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// LayoutStrips lives with the other view operations.
#include "core/view/ViewOperations.h"

namespace tremvik {}  // namespace tremvik

#pragma once

// LayoutStrips lives with the other view operations.
#include "core/view/ViewOperations.h"

namespace tremvik {}  // namespace tremvik

#pragma once

// LayoutStrips lives with the other view operations.
#include "view/ViewOperations.h"

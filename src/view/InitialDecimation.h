#pragma once

// InitialDecimation lives with the other view operations.
#include "view/ViewOperations.h"

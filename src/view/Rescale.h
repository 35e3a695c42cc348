#pragma once

struct TremvikState;

// Prepares `scaled` and `plotted` of the three channels from `working` for drawing.
void Rescale(TremvikState& state);

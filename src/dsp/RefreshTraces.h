#pragma once

struct TremvikState;
class MainFrame;

// Rebuilds `working` for the current FilterMode, rescales and repaints.
void RefreshTraces(TremvikState& state, MainFrame& frame);
// Check marks of Tools > "Normal" and "Filter" after FilterMode.
void UpdateFilterChecks(const TremvikState& state, MainFrame& frame);

#pragma once

struct TremvikState;
class MainFrame;

// Replaces the short interface by the full menu, toolbar, status bar and scroll bar, once.
void SetUpFullInterface(TremvikState& state, MainFrame& frame);

#pragma once

struct TremvikState;
class MainFrame;

// Tools > "Remove All"; also the start of every open, append and import.
void RemoveAllPicks(TremvikState& state, MainFrame& frame);

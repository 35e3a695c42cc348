#pragma once

struct TremvikState;

// After a load: the decimation that shows the whole recording in one screen width.
void InitialDecimation(TremvikState& state);

/*
 * Picks the smallest power-of-two decimation that fits the recording into the screen width.
 */
#include "view/InitialDecimation.h"

#include <algorithm>

#include "app/TremvikState.h"

void InitialDecimation(TremvikState& state)
{
    const long long n = state.Recording().nSamples;
    const long long w = std::max(state.nScreenWidth, 1);
    // Rounded up: 1000 samples on 300 pixels give 4.
    const long long t = n / w + (n % w != 0 ? 1 : 0);
    long long d = 1;
    while (d < t)
        d *= 2;
    state.view.nDecimationMax = state.view.nDecimation = static_cast<int>(d);
    state.view.nScrollMax = static_cast<int>(n / d);
}

/*
 * Ignores its options, reports on standard error and returns 2.
 */
#include "dsp/RenderSpectrumToFile.h"

#include <cstdio>

#include "app/CommandLineOptions.h"

int RenderSpectrumToFile(const CommandLineOptions&)
{
    std::fprintf(stderr, "--render-spectrum is not available yet\n");
    return 2;
}

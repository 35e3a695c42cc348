/*
 * Answers a render request with a message on stderr and 2.
 */
#include "view/RenderToFile.h"

#include <cstdio>

#include "app/CommandLineOptions.h"

int RenderMainWindowToFile(const CommandLineOptions&)
{
    std::fprintf(stderr, "--render is not available yet\n");
    return 2;
}

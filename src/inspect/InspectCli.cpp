#include "inspect/InspectCli.h"

#include <cstdio>

#include "app/CommandLineOptions.h"

int PrintHeaderRows(const CommandLineOptions&)
{
    std::fprintf(stderr, "--header is not available yet\n");
    return 2;
}

int PrintSampleRows(const CommandLineOptions&)
{
    std::fprintf(stderr, "--samples is not available yet\n");
    return 2;
}

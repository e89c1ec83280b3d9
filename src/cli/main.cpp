// vendral-analyse: the analysis of a whole axial map from the command line.
#include "cli/Analyse.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    return vendral::cli::runAnalyse(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

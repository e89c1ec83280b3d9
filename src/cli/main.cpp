// vendral-analyse: the analysis of a whole axial map from the command line, alone or as the processes
// of an MPI job (mpirun, srun).
#include "cli/Analyse.h"
#include "cli/run/Processes.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    const vendral::cli::Processes processes(argc, argv);
    return vendral::cli::runAnalyse(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, &processes);
}

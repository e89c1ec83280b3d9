// vendral-make-city: a generated street-like axial map for trying vendral-analyse.
#include "cli/MakeCity.h"

#include <iostream>

int main(int argc, char** argv)
{
    return vendral::cli::runMakeCity(argc, argv, std::cout, std::cerr);
}

// kolvware-cli: reads KOLVWARE data files and prints what the window shows, for scripts and
// laboratory systems. It never writes a data file.

#include <iostream>

#include "cli/command.h"

int main(int argc, char** argv) { return kolv::cli::Main(argc, argv, std::cout, std::cerr); }

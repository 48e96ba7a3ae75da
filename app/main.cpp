// Entry point: the command line decides what runs.
#include <string>
#include <vector>

#include "app/command_line.h"

int main(int argc, char** argv) { return app::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc)); }

/*
 * Hands the command line to program_main and returns its exit code.
 */
#include "app/main_entry.h"

int main(int argc, char** argv) { return kelvane::program_main(argc, argv); }

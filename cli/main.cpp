/*
 * Passes the command line to runCli and returns its exit status.
 */
#include "cli/commands.h"

int main(int argc, char** argv) { return zelqor::runCli(argc, argv); }

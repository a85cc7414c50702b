/*
 * Hands the command line to runOrvan, whose result becomes the exit code.
 */
#include "shell/application_start.h"

int main(int argc, char** argv) { return orvan::runOrvan(argc, argv); }

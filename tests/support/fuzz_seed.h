#pragma once

// The failing seed of a fuzz run, printed when a sanitizer stops the run (AddressSanitizer's
// death callback, UndefinedBehaviorSanitizer's report hook) or when the run finds a fault itself.

#include <functional>
#include <random>

namespace orvan::test {

// Installs the report hooks; `program` names the executable in the printed line.
void startSeedReport(const char* program);
// The seed of the input about to run.
void noteSeed(unsigned long long seed);
void printSeed();

// A fault the run found itself: "PROGRAM: what" and the failing seed on the error stream, and
// the run ends with status 1.
[[noreturn]] void fuzzFault(const char* what);

// The inputs of a run, after startSeedReport: as many as the first argument says (3000 without
// it) from the seed the second names (1 without it), each made and run by `input` with a
// generator of its own seed, which noteSeed has noted; a closing line says how many ran. The
// program's exit status.
int runFuzzInputs(int argc, char** argv, const std::function<void(std::mt19937_64& random)>& input);

}  // namespace orvan::test

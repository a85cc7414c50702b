#pragma once

// The failing seed of a fuzz run, printed when a sanitizer stops the run (AddressSanitizer's
// death callback, UndefinedBehaviorSanitizer's report hook) or when the run finds a fault itself.

namespace orvan::test {

// Installs the report hooks; `program` names the executable in the printed line.
void startSeedReport(const char* program);
// The seed of the input about to run.
void noteSeed(unsigned long long seed);
void printSeed();

}  // namespace orvan::test

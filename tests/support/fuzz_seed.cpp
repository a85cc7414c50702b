/*
 * Keeps one ready-made line naming the current seed and writes it to standard error when a fuzz
 * run dies. Both sanitizer hooks and fuzzFault go through printSeed, which reads the buffer that
 * noteSeed refills before each input. startSeedReport belongs ahead of the run, as it sets the
 * program name and registers the death callback.
 */
#include "tests/support/fuzz_seed.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace orvan::test {
namespace {

// Kept ready as one line, since it may be printed from a sanitizer's callback.
const char* programName = "fuzz";
char seedLine[160] = "fuzz: failed before the first input\n";

}  // namespace

void printSeed()
{
    // Goes straight to the descriptor, without stdio's buffers or locks.
    const ssize_t ignored = ::write(2, seedLine, std::strlen(seedLine));
    (void)ignored;
}

void fuzzFault(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", programName, what);
    printSeed();
    std::exit(1);
}

int runFuzzInputs(int argc, char** argv, const std::function<void(std::mt19937_64& random)>& input)
{
    const unsigned long long inputs = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 3000;
    const unsigned long long first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    for (unsigned long long n = 0; n < inputs; ++n) {
        // Noted before the input runs, so that a crash inside it names this seed. Arguments 5 10
        // run seeds 10 to 14; a failure at 12 is repeated with 1 12.
        noteSeed(first + n);
        std::mt19937_64 random(first + n);
        input(random);
    }
    std::printf("%s: %llu inputs from seed %llu, no fault\n", programName, inputs, first);
    return 0;
}

void startSeedReport(const char* program)
{
    programName = program;
    std::snprintf(seedLine, sizeof seedLine, "%s: failed before the first input\n", program);
    __sanitizer_set_death_callback(printSeed);
}

void noteSeed(unsigned long long seed)
{
    std::snprintf(seedLine, sizeof seedLine, "%s: failing seed %llu (run it alone with: %s 1 %llu)\n", programName,
                  seed, programName, seed);
}

}  // namespace orvan::test

// UndefinedBehaviorSanitizer is a runtime of its own: it calls this before it stops.
extern "C" __attribute__((visibility("default"))) void __ubsan_on_report()
{
    orvan::test::printSeed();
}

extern "C" __attribute__((visibility("default"))) const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

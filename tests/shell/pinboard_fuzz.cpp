// Runs mutated copies of a valid Pinboard file through the reader, built with AddressSanitizer
// and UndefinedBehaviorSanitizer. Each input comes from a fixed seed; a sanitizer report prints
// the seed, and "pinboard_fuzz 1 <seed>" runs that input alone.
//
//   pinboard_fuzz [inputs] [first seed]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "shell/pinboard_format.h"
#include "tests/shell/pinboard_file_fixture.h"
#include "tests/support/fuzz_seed.h"

namespace {

using Bytes = std::vector<std::byte>;

// One to six edits are made in place, each a flipped bit, an overwritten word, a truncation, an
// insertion or a deletion. Choices come from the seeded generator alone, so adding or reordering a
// draw changes the input an old seed gives.
void mutate(Bytes& bytes, std::mt19937_64& random)
{
    static constexpr std::uint32_t kWords[] = {0,  1,   2,    3,    4,          5,          8,         9,
                                               80, 380, 2096, 5120, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    // Gives an index below n; raising n to 1 keeps the modulo from dividing by zero, so pick(0) is
    // 0.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % std::max<std::size_t>(n, 1)); };
    const int changes = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < changes; ++k) {
        switch (random() % 5) {
        case 0:
            if (!bytes.empty())
                bytes[pick(bytes.size())] ^= static_cast<std::byte>(1u << (random() % 8));
            break;
        case 1:
            if (bytes.size() >= 4) {
                // Stops three short so that four bytes fit: with a size of 4 the only offset is 0.
                const std::size_t at = pick(bytes.size() - 3);
                std::uint32_t word = kWords[pick(std::size(kWords))];
                // One time in four the word is the byte count from here to the end, off by up to
                // 4: offset 60 of 100 gives 36 to 44.
                if (random() % 4 == 0)
                    word = static_cast<std::uint32_t>(bytes.size() - at) + static_cast<std::uint32_t>(random() % 9) - 4;
                std::memcpy(bytes.data() + at, &word, 4);
            }
            break;
        case 2:
            // The new size runs from 0 to the old one, so later edits may meet an empty vector.
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 3: {
            const std::size_t at = pick(bytes.size() + 1);
            Bytes extra(1 + pick(16));
            for (std::byte& b : extra)
                b = static_cast<std::byte>(random());
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
            break;
        }
        default:
            if (!bytes.empty()) {
                const std::size_t at = pick(bytes.size());
                // The end is clamped: at 95 of 100, a draw of 20 removes 5 bytes.
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(64))));
            }
            break;
        }
    }
}

// Refusing the input is a good outcome as long as a reason is given.
void run(const Bytes& bytes)
{
    std::string error;
    if (const auto contents = orvan::readPinboardBytes(bytes, error)) {
        // What was read writes and reads back.
        if (!orvan::readPinboardBytes(orvan::writePinboardBytes(*contents), error))
            orvan::test::fuzzFault("a file read does not read back once written");
    } else if (error.empty()) {
        orvan::test::fuzzFault("a file was refused without a reason");
    }
}

} // namespace

int main(int argc, char** argv)
{
    orvan::test::startSeedReport("pinboard_fuzz");
    const Bytes valid = orvan::writePinboardBytes(orvan::test::samplePinboard());
    std::string error;
    // Mutations of a file that is refused anyway would hardly get past the reader's first checks.
    if (!orvan::readPinboardBytes(valid, error)) {
        std::fputs("pinboard_fuzz: the valid file does not read\n", stderr);
        return 1;
    }
    return orvan::test::runFuzzInputs(argc, argv, [&](std::mt19937_64& random) {
        // A fresh copy per input keeps edits from piling up, so one seed reproduces its input
        // alone.
        Bytes bytes = valid;
        mutate(bytes, random);
        run(bytes);
    });
}

// Runs mutated copies of valid Casebook files of every version through the reader, built with
// AddressSanitizer and UndefinedBehaviorSanitizer. Each input comes from a fixed seed; a
// sanitizer report prints the seed, and "casebook_fuzz 1 <seed>" runs that input alone.
//
//   casebook_fuzz [inputs] [first seed]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <unistd.h>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/shell/casebook_layouts.h"
#include "tests/support/fuzz_seed.h"

namespace {

using orvan::test::Bytes;

// Files of every version, and the program's own writer's file of two analyses.
std::vector<Bytes> seeds()
{
    // The hand-made files come first, oldest version first, and the writer's own file is last. The
    // order matters: main picks a file by index from the random engine, so adding or reordering
    // files changes the input that a known seed reproduces.
    std::vector<Bytes> files;
    for (int version = orvan::kOldestCasebookVersion; version <= orvan::kCasebookVersion; ++version) {
        orvan::test::Content content;
        // The code follows the version's parity, 1888 for odd versions and 1856 for even ones, so
        // both codes are covered without a second file per version.
        content.procCode = version % 2 ? 1888 : 1856;
        files.push_back(orvan::test::handMadeFile(version, content));
    }
    orvan::CasebookContents contents;
    contents.text = "notes";
    for (int k = 0; k < 2; ++k) {
        orvan::SavedAnalysis a;
        a.variableCount = 1;
        a.variables[0] = k ? "hp" : "mpg";
        // The element storage and its counts are separate fields. Both are set to 2 here and have
        // to be changed together to stay in agreement.
        a.panes[3].elementHeaders.emplace(2);
        a.panes[3].elementTexts.emplace(2);
        a.panes[3].elementCoordinates.emplace(2);
        a.panes[3].elementHeaderCount = a.panes[3].elementTextCount = a.panes[3].elementCoordinateCount = 2;
        a.excludedRows = {0, 1, 1, 0};
        contents.analyses.push_back(a);
    }
    files.push_back(orvan::writeCasebookBytes(contents));
    return files;
}

void mutate(Bytes& bytes, std::mt19937_64& random)
{
    static constexpr std::int32_t kWords[] = {0,
                                              1,
                                              -1,
                                              2,
                                              3,
                                              4,
                                              7,
                                              8,
                                              14,
                                              15,
                                              64,
                                              65,
                                              67,
                                              68,
                                              80,
                                              1024,
                                              1056,
                                              3592,
                                              3568,
                                              32767,
                                              -32768,
                                              0x7FFFFFFF,
                                              static_cast<std::int32_t>(0x80000000)};
    // Gives an index from 0 to n - 1. For n = 0 the max turns the divisor into 1, which avoids a
    // division by zero and gives 0, so callers that index with the result still check for an empty
    // file first.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % std::max<std::size_t>(n, 1)); };
    // One to six changes, applied one after another to the same bytes. An earlier change can leave
    // the file empty, which is why the cases below test the size again.
    const int changes = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < changes; ++k) {
        switch (random() % 6) {
        case 0:
            if (!bytes.empty())
                bytes[pick(bytes.size())] ^= static_cast<std::byte>(1u << (random() % 8));
            break;
        case 1:
            // Rounding the position down to a multiple of 4 can only lower it, and before rounding
            // it is at most size - 4, so the four bytes written always fit. A 4-byte file gives
            // position 0.
            if (bytes.size() >= 4) {
                // The header, the directory and the counts are the likeliest to matter.
                const std::size_t at = random() % 2
                                           ? pick(std::min<std::size_t>(bytes.size() - 3, 1400)) & ~std::size_t{3}
                                           : pick(bytes.size() - 3) & ~std::size_t{3};
                std::int32_t word = kWords[pick(std::size(kWords))];
                // One time in four the word is instead a value close to the current file size,
                // from 4 below to 4 above. For 1056 bytes that is 1052 to 1060, which probes the
                // bounds checks on offsets and lengths.
                if (random() % 4 == 0)
                    word = static_cast<std::int32_t>(bytes.size()) + static_cast<std::int32_t>(random() % 9) - 4;
                std::memcpy(bytes.data() + at, &word, 4);
            }
            break;
        case 2:
            // The new size lies between 0 and the present one, so this cuts the tail off, leaves
            // the file as it is, or empties it.
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 3: {
            // The + 1 makes the end of the file a possible place too, and lets an empty file grow
            // again. The 1 to 16 bytes put in shift whatever follows, so stored offsets no longer
            // match.
            const std::size_t at = pick(bytes.size() + 1);
            Bytes extra(1 + pick(16));
            for (std::byte& b : extra)
                b = static_cast<std::byte>(random());
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
            break;
        }
        case 4:
            if (!bytes.empty()) {
                const std::size_t at = pick(bytes.size());
                // Removes 1 to 64 bytes. The min stops the range at the end of the file when fewer
                // are left after the chosen position.
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(64))));
            }
            break;
        default:
            if (bytes.size() > 8) {
                // Another version's tag over the file's own.
                const std::size_t at = pick(bytes.size() - 8);
                // An array of exactly 8 characters without a terminating zero, so sizeof gives the
                // length to copy. The last digit runs from '2' to '9'.
                const char tag[] = {'O', 'R', 'V', 'A', 'N', '0', '0', static_cast<char>('2' + random() % 8)};
                std::memcpy(bytes.data() + at, tag, sizeof tag);
            }
            break;
        }
    }
}

void run(const Bytes& bytes)
{
    (void)orvan::casebookVersion(bytes);
    // The results are dropped on purpose: these calls are made for what the sanitizers may report,
    // with section numbers well past the four that the hand-made files contain.
    for (int section = 0; section <= 70; ++section)
        (void)orvan::findCasebookSection(bytes, section);
    // A mutated file may be refused, and that is no failure. Once one is accepted, though, the
    // writer's output for it has to be accepted as well.
    if (const auto contents = orvan::readCasebookBytes(bytes)) {
        // What was read writes and reads back.
        if (!orvan::readCasebookBytes(orvan::writeCasebookBytes(*contents)))
            orvan::test::fuzzFault("a file read does not read back once written");
    }
}

} // namespace

int main(int argc, char** argv)
{
    orvan::test::startSeedReport("casebook_fuzz");
    const std::vector<Bytes> valid = seeds();
    // Checked before any mutation, because a seed file that the reader refuses would leave the run
    // exercising little beyond the early rejections.
    for (const Bytes& file : valid) {
        if (!orvan::readCasebookBytes(file)) {
            std::fputs("casebook_fuzz: a valid file does not read\n", stderr);
            return 1;
        }
    }
    return orvan::test::runFuzzInputs(argc, argv, [&](std::mt19937_64& random) {
        // A copy, so that the mutations of one input do not carry over into the next and a single
        // seed is enough to repeat it.
        Bytes bytes = valid[random() % valid.size()];
        mutate(bytes, random);
        run(bytes);
    });
}

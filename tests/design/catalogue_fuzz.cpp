// Runs damaged copies of a small valid design catalogue through the catalogue reader, built with
// AddressSanitizer and UndefinedBehaviorSanitizer. Each input comes from a fixed seed; a report
// prints the seed, and "catalogue_fuzz 1 <seed>" runs that input alone. A read that fails must
// leave the list as it was; one that succeeds gives a list the selection dialog can hold.
//
//   catalogue_fuzz [inputs] [first seed]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "datasheet/block_file.h"
#include "modules/design/catalogue_records.h"
#include "modules/design/design_catalogue.h"
#include "records/column_record.h"
#include "tests/support/fuzz_seed.h"

namespace {

using Bytes = std::vector<std::byte>;
using dumarel::CatalogRecord;

// Lists 1 to 3 (the first empty) and the descriptions of designs 5 to 7.
Bytes validCatalogue()
{
    const auto record = [](int id, int runs) {
        return *dumarel::FormatCatalogRecord(dumarel::kScreeningClass,
                                             CatalogRecord{id, "Design", "IV", runs, 1, runs, {}});
    };
    // The texts are joined with no separator, so each record must be exactly `length` characters
    // for two of them to fill the {2, length} list.
    const std::string two = record(5, 8) + record(6, 16);
    const std::string three = record(7, 4);
    const std::string descriptions[] = {"/2 8 1 1 0 0 0 0 0//", "/2 16 2 3 0 0 0 0 4/CAB/", "/3 4 1 0 0 0 0 1 3//"};
    const auto length = static_cast<std::int32_t>(dumarel::recordLayout(dumarel::kScreeningClass).length);
    // Objects are numbered from 1 and a design's id is the number of its description. Object 4 is
    // an empty filler that puts the three descriptions at 5, 6 and 7, matching the ids in the
    // records.
    std::vector<gridell::ObjectShape> shapes = {{records::kStoredCharacters, {0, length}},
                                                {records::kStoredCharacters, {2, length}},
                                                {records::kStoredCharacters, {1, length}},
                                                {records::kStoredCharacters, {0}}};
    for (const std::string& d : descriptions)
        shapes.push_back({records::kStoredCharacters, {static_cast<std::int32_t>(d.size())}});
    gridell::BlockImage image(shapes);
    gridell::putText(image.values(2), 0, two, two.size());
    gridell::putText(image.values(3), 0, three, three.size());
    for (int i = 0; i < 3; ++i)
        gridell::putText(image.values(5 + i), 0, descriptions[i], descriptions[i].size());
    return image.bytes();
}

// Damage where the reader looks: an object's header words, its characters, the table, the end.
void damage(Bytes& bytes, std::mt19937_64& random)
{
    static constexpr std::int32_t kWords[] = {-1, 0, 1, 2, 3, 4, 31, 32, 78, 79, 150, 1056, 0x7FFFFFFF};
    static constexpr char kCharacters[] = {'0', '9', ' ', '-', 'x', '/', ',', '\0', '\xFF'};
    // A plain remainder of the generator's output repeats on any standard library, which the
    // standard distributions do not promise; the floor of 1 keeps n = 0 from dividing by zero.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % std::max<std::size_t>(n, 1)); };
    const int changes = 1 + static_cast<int>(random() % 4);
    // A truncation can shorten the bytes between changes, so the size is tested before each one;
    // above 1100 the unsigned subtraction below cannot wrap.
    for (int k = 0; k < changes && bytes.size() > 1100; ++k) {
        // The highest value is size - 5, so a four-byte write from here, or from the word boundary
        // below it, stays inside.
        std::size_t at = 1056 + pick(bytes.size() - 1060);
        switch (random() % 5) {
        case 0: // an object header's kind, dimensions, count or extents
            at = std::min(at & ~std::size_t{3}, bytes.size() - 4);
            std::memcpy(bytes.data() + at, &kWords[pick(std::size(kWords))], 4);
            break;
        case 1:
            bytes[at] = static_cast<std::byte>(kCharacters[pick(std::size(kCharacters))]);
            break;
        case 2: // an entry of the object table
            // Table entries are 8 bytes, object n's at 80 + 8n. The picks reach entries 1 to 8,
            // one past the seven objects, and either word of each: picks 4 and 0 give 120, the
            // offset of object 5.
            at = 80 + 8 * (1 + pick(8)) + 4 * pick(2);
            std::memcpy(bytes.data() + at, &kWords[pick(std::size(kWords))], 4);
            break;
        case 3:
            // The new size runs from 0 to the present one, so this only cuts or leaves the file as
            // it is.
            bytes.resize(pick(bytes.size() + 1));
            break;
        default:
            bytes[pick(bytes.size())] ^= static_cast<std::byte>(1u << (random() % 8));
            break;
        }
    }
}

void run(const Bytes& bytes, const std::filesystem::path& folder)
{
    {
        // The inner block closes the stream, so the whole file is written before the catalogue
        // reads it. Truncation keeps the tail of a longer earlier input from surviving.
        std::ofstream out(folder / "qorpdsgn.cat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    dumarel::DesignCatalog catalog(folder, [](int) { return std::string("User-specified design"); });
    dumarel::ChosenDesign chosen;
    // List 4 is the one-dimensional filler object, so even an undamaged file offers one list of
    // the wrong shape.
    for (int list = 1; list <= 4; ++list) {
        const std::vector<dumarel::CatalogEntry> before = catalog.entries();
        // Id -1 asks for the list itself and 0 means failure. A list that was read ends with the
        // user-specified entry, id 0, hence the one extra allowed.
        if (catalog.ReadDesignCatalog(dumarel::kScreeningClass, list, -1, chosen) == 0) {
            if (catalog.entries().size() != before.size())
                orvan::test::fuzzFault("a list that failed to read changed the list");
        } else if (catalog.entries().size() > dumarel::kMostListRecords + 1 || catalog.entries().back().id != 0) {
            orvan::test::fuzzFault("a list was read that the selection dialog cannot hold");
        }
        // After a failed read the entries are still those of an earlier list, so the type is also
        // asked for with a list number they did not come from.
        for (int entry = 0; entry < static_cast<int>(catalog.entries().size()); ++entry)
            catalog.GetCatalogDesignType(dumarel::kScreeningClass, list, entry);
    }
    // Ids 4 and 8 lie just outside the described designs. `chosen` is carried from one read to the
    // next, so the length check also covers text left by an earlier one.
    for (int id = 4; id <= 8; ++id) {
        catalog.ReadDesignCatalog(dumarel::kScreeningClass, 2, id, chosen);
        catalog.ReadDesignCatalog(dumarel::kScreeningClass, 2, -id, chosen);
        if (chosen.description.size() > dumarel::kDescriptionLength ||
            catalog.descriptionBuffer().size() > dumarel::kDescriptionLength)
            orvan::test::fuzzFault("a description longer than 149 characters was kept");
        catalog.ParseDesignDescription();
        // The screening text is parsed as a surface description to put damaged text through that
        // branch too; the result is dropped, as only a sanitizer report matters here.
        dumarel::DescriptionFieldsOf(dumarel::kSurfaceClass, chosen.description);
    }
}

} // namespace

int main(int argc, char** argv)
{
    orvan::test::startSeedReport("catalogue_fuzz");
    // The process id keeps runs going on at the same time from overwriting each other's catalogue
    // file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvan-catalogue-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Bytes valid = validCatalogue();
    const int status = orvan::test::runFuzzInputs(argc, argv, [&](std::mt19937_64& random) {
        // Each input damages a fresh copy, so it depends on its own seed alone and can be repeated
        // by itself.
        Bytes bytes = valid;
        damage(bytes, random);
        run(bytes, folder);
    });
    std::filesystem::remove_all(folder);
    return status;
}

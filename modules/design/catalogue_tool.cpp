// Writes the design catalogues from the readable tables of the repository:
//   orvan-design-catalogues <screening table> <surface table> <FENWIX resource folder> <output folder>
// The screening and response-surface lists and descriptions come from the tables; the mixture
// lists are the designs the module builds itself, named by the module's strings. Each file is
// written beside its place and renamed into it, so a reader never sees half a catalogue.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/block_file.h"
#include "modules/design/catalogue_records.h"
#include "platform/exceptions.h"
#include "platform/resource_module.h"
#include "records/column_record.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace {

using dumarel::CatalogRecord;

// The lists each file holds: one per number of factors (components) a design can have.
constexpr int kListsOf[] = {16, 8, 12};

// What one catalogue file will contain, gathered in memory before anything is written. The records
// are already formatted text; the maps are ordered, and writeFile relies on that to find the
// highest design id.
struct CatalogFile {
    std::map<int, std::vector<std::string>> lists; // by number of factors: the records
    std::map<int, std::string> descriptions;       // by design id
};

// Returns false every time, so that a caller can report and give up in one statement.
bool fail(const std::string& what)
{
    std::fprintf(stderr, "orvan-design-catalogues: %s\n", what.c_str());
    return false;
}

std::string trimmed(const std::string& text)
{
    // Strips blanks only, not tabs; a field of nothing but blanks becomes empty.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> number(const std::string& text)
{
    // stoi throws on empty text, on text without a number and on overflow, and all of these end as
    // nullopt. It also accepts trailing characters, so the used count must reach the end: "12x" is
    // refused.
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Reads a table: factors | id | name | runs | [resolution |] error d.f. | block size | description.
bool readTable(const std::filesystem::path& path, int designClass, CatalogFile& file)
{
    std::ifstream in(path);
    if (!in)
        return fail("cannot read " + path.string());
    const bool screening = designClass == dumarel::kScreeningClass;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // A line of blanks is not empty and fails the column count below.
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = path.filename().string() + ":" + std::to_string(lineNumber) + ": ";
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; std::getline(stream, field, '|');)
            fields.push_back(trimmed(field));
        // This check is what keeps every fields[at++] below in range. A surface table has 7
        // columns because it lacks the resolution.
        if (fields.size() != (screening ? 8u : 7u))
            return fail(where + "wrong number of columns");
        // The position moves on with each read, so the statements below must stay in the order of
        // the table's columns.
        std::size_t at = 0;
        const std::optional<int> factors = number(fields[at++]);
        CatalogRecord record;
        const std::optional<int> id = number(fields[at++]);
        record.name = fields[at++];
        const std::optional<int> runs = number(fields[at++]);
        if (screening)
            record.resolution = fields[at++];
        const std::optional<int> errorDf = number(fields[at++]);
        const std::optional<int> blockSize = number(fields[at++]);
        const std::string& description = fields[at++];
        const int lists = kListsOf[designClass];
        // The empty optionals are tested first, so factors is dereferenced only when it holds a
        // number.
        if (!factors || !id || !runs || !errorDf || !blockSize || *factors < 1 || *factors > lists)
            return fail(where + "a number is missing or out of range");
        // Objects 1 to lists hold the lists themselves, so a design id must lie above them: with 8
        // surface lists the lowest usable id is 9. This also shuts out 0 and negative ids.
        if (*id <= lists || file.descriptions.count(*id))
            return fail(where + "design id " + std::to_string(*id) + " is a list's number or used twice");
        if (description.size() < 3 || description.size() > dumarel::kDescriptionLength)
            return fail(where + "the description must have 3 to 149 characters");
        record.id = *id;
        record.runs = *runs;
        record.errorDf = *errorDf;
        record.blockSize = *blockSize;
        // Refuses what the fixed columns cannot hold, such as an id or run count of four digits or
        // a name longer than 40 characters.
        const std::optional<std::string> text = dumarel::FormatCatalogRecord(designClass, record);
        if (!text)
            return fail(where + "a value does not fit its field");
        std::vector<std::string>& list = file.lists[*factors];
        if (list.size() == dumarel::kMostListRecords)
            return fail(where + "a list holds at most 31 designs");
        // Record and description are stored together, after all the checks, so each listed id has
        // its description object.
        list.push_back(*text);
        file.descriptions[*id] = description;
    }
    return true;
}

bool mixtureFile(const std::filesystem::path& resources, CatalogFile& file)
{
    std::optional<platform::ResourceModule> strings;
    try {
        strings = platform::parseResourceModule("FENWIX", resources.string());
    } catch (const platform::ResourceError& error) {
        return fail(std::string("cannot read the module's strings: ") + error.what());
    }
    namespace ids = resource_ids::fenwix;
    // Every q gets a list, even q = 1, for which no simplex design exists and the list stays
    // empty.
    for (int q = 1; q <= kListsOf[dumarel::kMixtureClass]; ++q) {
        std::vector<std::string>& list = file.lists[q];
        for (const dumarel::SimplexRecord& design : dumarel::SimplexDesignsFor(q)) {
            CatalogRecord record;
            record.id = design.id;
            record.name = strings->loadString(design.kind == 0 ? ids::kSimplexLattice : ids::kSimplexCentroid);
            // Pads or cuts the name to the 25 characters SimplexText shows, which is less than the
            // 30 of the name field. No description is stored for these designs, so the mixture
            // file ends with its last list.
            record.name.resize(25, ' ');
            record.modelRuns = design.modelRuns;
            const std::optional<std::string> text = dumarel::FormatCatalogRecord(dumarel::kMixtureClass, record);
            if (!text)
                return fail("a mixture record does not fit its layout");
            list.push_back(*text);
        }
    }
    return true;
}

bool writeFile(const std::filesystem::path& target, int designClass, const CatalogFile& file)
{
    const int lists = kListsOf[designClass];
    // Object numbers run without gaps from 1 to the highest design id, or to the last list if
    // there are no descriptions; rbegin gives the highest key of the ordered map.
    const int objects = std::max(lists, file.descriptions.empty() ? 0 : file.descriptions.rbegin()->first);
    const auto recordLength = static_cast<std::int32_t>(dumarel::recordLayout(designClass).length);
    std::vector<gridell::ObjectShape> shapes;
    for (int n = 1; n <= objects; ++n) {
        gridell::ObjectShape shape{records::kStoredCharacters, {}};
        if (n <= lists) {
            const auto found = file.lists.find(n);
            const auto count = found == file.lists.end() ? 0 : static_cast<std::int32_t>(found->second.size());
            // A list is a table of count rows by record length, and a factor count without designs
            // gets zero rows.
            shape.dimensions = {count, recordLength};
        } else {
            const auto found = file.descriptions.find(n);
            // Numbers no design uses hold an empty object, so that the table has no holes.
            shape.dimensions = {found == file.descriptions.end() ? 0 : static_cast<std::int32_t>(found->second.size())};
        }
        shapes.push_back(std::move(shape));
    }
    gridell::BlockImage image(shapes);
    // Shapes must be complete before the image is made, as the sizes come from them. Record r
    // starts at r times the record length, so the third surface record starts at 2 * 74 = 148.
    for (const auto& [factors, records] : file.lists)
        for (std::size_t r = 0; r < records.size(); ++r)
            gridell::putText(image.values(factors), r * static_cast<std::size_t>(recordLength), records[r],
                             static_cast<std::size_t>(recordLength));
    for (const auto& [id, description] : file.descriptions)
        gridell::putText(image.values(id), 0, description, description.size());

    // The temporary file stands in the target's own folder, so the rename does not have to cross
    // file systems.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.bytes().data()),
                  static_cast<std::streamsize>(image.bytes().size()));
        // Closing flushes the stream, so a write that fails only at that point is still caught by
        // the test below, before the old file is replaced.
        out.close();
        if (!out)
            return fail("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // A failed rename leaves the target alone and removes the temporary file.
        std::filesystem::remove(temporary, error);
        return fail("cannot rename to " + target.string());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong arguments, 1 a failure already reported on stderr, 0 that all three
    // files were written.
    if (argc != 5) {
        std::fprintf(stderr, "usage: orvan-design-catalogues <screening table> <surface table> <FENWIX resource "
                             "folder> <output folder>\n");
        return 2;
    }
    const std::filesystem::path output(argv[4]);
    CatalogFile files[3];
    // All three sources are read and checked before the first file is written, so a mistake in a
    // table leaves the existing catalogues untouched. The indexes of files are the design classes,
    // the same order as kListsOf and kCatalogFiles.
    if (!readTable(argv[1], dumarel::kScreeningClass, files[0]) ||
        !readTable(argv[2], dumarel::kSurfaceClass, files[1]) || !mixtureFile(argv[3], files[2]))
        return 1;
    for (int designClass = 0; designClass < 3; ++designClass)
        if (!writeFile(output / dumarel::kCatalogFiles[static_cast<std::size_t>(designClass)], designClass,
                       files[designClass]))
            return 1;
    return 0;
}

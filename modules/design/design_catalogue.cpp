/*
 * Reads the lists of available designs and their descriptions from one catalogue file per design
 * class, and turns a description into the numbers the design builder needs. ReadDesignCatalog with
 * selector -1 loads a list into entries_, and the methods that take an entry index work on that
 * list, so it has to be loaded first. Descriptions are fetched by id when needed, with the file
 * opened anew each time, and parsed into design words. Mixtures have no descriptions: their
 * entries are computed from the number of components.
 */
#include "modules/design/design_catalogue.h"

#include <algorithm>
#include <optional>

#include "datasheet/block_file.h"
#include "modules/framework/messages.h"
#include "platform/install_paths.h"
#include "records/column_record.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;

std::string padded(std::string_view text, std::size_t width)
{
    // Cuts longer text and fills shorter text with blanks, so the result has exactly the given
    // width.
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The characters of a character object of the given number of dimensions; nullopt for any
// other object or one the file cannot hold.
std::optional<std::string> characterObject(gridell::BlockFileReader& file, int number, int dimensions,
                                           std::vector<std::int64_t>* extents = nullptr)
{
    const std::optional<gridell::BlockObject> object = file.object(number);
    // The number of dimensions tells a list, which has two, from a description, which has one, so
    // an id that is really a list's number is refused.
    if (!object || object->kind != records::kStoredCharacters || object->storedDimensions != dimensions)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(object->elementCount), '\0');
    if (!file.source().read(object->dataOffset, std::as_writable_bytes(std::span(text))))
        return std::nullopt;
    if (extents)
        *extents = object->dimensions;
    return text;
}

} // namespace

DescriptionFields DescriptionFieldsOf(int designClass, std::string_view description)
{
    DescriptionFields fields;
    // An empty description, as a user-specified design has, gives the default fields.
    if (description.empty())
        return fields;
    const DescriptionParts parts = ParseDescriptionText(description);
    fields.designType = parts.integer(7);
    fields.generatorCount = static_cast<int>(parts.words.size());
    // The same positions carry different values by class: number 3 is the base error degrees of
    // freedom here but the extra runs for a response surface.
    if (designClass != kSurfaceClass) {
        fields.baseDesignRuns = parts.integer(1);
        fields.blocksPerReplicate = parts.integer(2);
        fields.baseErrorDf = parts.integer(3);
        fields.screeningAliasCode = parts.integer(8);
        return fields;
    }
    fields.rsRunsPerBlock = parts.integer(1);
    fields.rsBlocks = parts.integer(2);
    fields.rsExtraRuns = parts.integer(3);
    fields.centerPointsPerBlock = parts.integer(4);
    fields.blocksPerReplicate = fields.rsBlocks;
    // A composite design in several blocks is described as type 0, while the builder handles it
    // only as type 1.
    if (fields.designType == 0 && fields.blocksPerReplicate > 1)
        fields.designType = 1;
    if (fields.designType == 1 || fields.designType == 5) {
        // The description counts the cube blocks; the star points form one block more.
        fields.centerPointsPerBlock = fields.blocksPerReplicate * parts.integer(4) / (fields.blocksPerReplicate + 1);
        // Must follow the line above, which still needs the cube blocks alone. Two cube blocks of
        // 3 centre points hold 6, spread over three blocks as 2 each; a remainder is dropped.
        // rsBlocks keeps the cube count.
        ++fields.blocksPerReplicate;
    }
    fields.baseDesignRuns = fields.rsBlocks * fields.rsRunsPerBlock + fields.rsExtraRuns;
    return fields;
}

DesignCatalog::DesignCatalog()
    : DesignCatalog(platform::executableDirectory(), [](int id) { return modframework::LoadResString(id); })
{
}

// Nothing is read here; the list stays empty until ReadDesignCatalog is called.
DesignCatalog::DesignCatalog(std::filesystem::path folder, StringSource strings)
    : folder_(std::move(folder)), strings_(std::move(strings))
{
}

CatalogEntry DesignCatalog::userSpecifiedEntry() const
{
    CatalogEntry entry;
    entry.name = entry.text = strings_(ids::kUserSpecifiedDesign);
    // Kind -1 is also what GetCatalogDesignType returns when there is no catalogue design.
    entry.kind = -1;
    return entry;
}

bool DesignCatalog::readList(int designClass, int list)
{
    // The class is used as an index without a check; ReadDesignCatalog has already tested its
    // range.
    const std::unique_ptr<gridell::ByteSource> bytes =
        gridell::openFileBytes(folder_ / kCatalogFiles[static_cast<std::size_t>(designClass)]);
    if (!bytes)
        return false;
    gridell::BlockFileReader file(*bytes);
    std::vector<std::int64_t> extents;
    if (!file.readHeader())
        return false;
    const std::optional<std::string> records = characterObject(file, list, 2, &extents);
    const RecordLayout& layout = recordLayout(designClass);
    // The record length must match the class's layout exactly, because the text is cut into
    // records by that length below.
    if (!records || extents.size() != 2 || extents[0] > static_cast<std::int64_t>(kMostListRecords) ||
        extents[1] != static_cast<std::int64_t>(layout.length))
        return false;
    std::vector<CatalogEntry> entries;
    for (std::size_t r = 0; r < static_cast<std::size_t>(extents[0]); ++r) {
        const std::string_view text = std::string_view(*records).substr(r * layout.length, layout.length);
        const std::optional<CatalogRecord> record = ParseCatalogRecord(designClass, text);
        // An id that is a list's number, or whose description the file does not hold, cannot
        // be built; a mixture list names no descriptions.
        if (!record || record->id <= 0 || (designClass != kMixtureClass && !characterObject(file, record->id, 1)))
            return false;
        CatalogEntry entry;
        entry.id = record->id;
        entry.name = record->name;
        // What the selection dialog shows ends at a NUL, as any C string would.
        entry.text = std::string(text.substr(kRecordNameStart));
        // When there is no NUL, find gives the largest possible value and the minimum falls back
        // to the full size.
        entry.text.resize(std::min(entry.text.find('\0'), entry.text.size()));
        entry.resolution = record->resolution;
        entry.runs = record->runs;
        entry.blockSize = record->blockSize;
        // A block smaller than the design means blocking: 16 runs in blocks of 8 are blocked, 16
        // in one of 16 are not.
        entry.blocked = record->blockSize != record->runs;
        entry.errorDf = record->errorDf;
        entry.modelRuns = record->modelRuns;
        entries.push_back(std::move(entry));
    }
    // Replaced only after each record has passed, so a failed read keeps the previous list.
    entries_ = std::move(entries);
    entries_.push_back(userSpecifiedEntry());
    return true;
}

bool DesignCatalog::readDescription(int designClass, int id, std::string& out) const
{
    const std::unique_ptr<gridell::ByteSource> bytes =
        gridell::openFileBytes(folder_ / kCatalogFiles[static_cast<std::size_t>(designClass)]);
    if (!bytes)
        return false;
    gridell::BlockFileReader file(*bytes);
    if (!file.readHeader())
        return false;
    std::optional<std::string> text = characterObject(file, id, 1);
    if (!text)
        return false;
    // The description ends at a NUL, and at most 149 characters are used.
    text->resize(std::min({text->find('\0'), text->size(), kDescriptionLength}));
    // Assigned last, so the caller's text is unchanged when reading fails.
    out = std::move(*text);
    return true;
}

// The selector picks the action: -1 loads a list, 0 chooses the user-specified design, a positive
// id reads its description into the record, and another negative number reads the description of
// its opposite into the catalogue's own buffer. Returns 1 on success and 0 on failure.
int DesignCatalog::ReadDesignCatalog(int designClass, int list, int selector, ChosenDesign& record)
{
    if (designClass < kScreeningClass || designClass > kMixtureClass)
        return 0;
    // The name comes from the list loaded earlier and stays blank when the id is not in it.
    if (selector >= 0) {
        record.designName.assign(40, ' ');
        for (const CatalogEntry& entry : entries_)
            if (entry.id == selector) {
                record.designName = padded(entry.text, 40);
                break;
            }
    }
    if (selector == 0) {
        record.description.clear();
        return 1;
    }
    // Choosing a mixture ends with its name, as there is no description to read.
    if (designClass == kMixtureClass && selector != -1)
        return 1;
    if (selector == -1) {
        if (!readList(designClass, list))
            return 0;
        // The mixture list has to read without error, but its entries are then replaced by the
        // computed ones, with the list number taken as the number of components.
        if (designClass == kMixtureClass)
            AddSimplexDesigns(list);
        return 1;
    }
    return readDescription(designClass, selector > 0 ? selector : -selector,
                           selector > 0 ? record.description : description_)
               ? 1
               : 0;
}

void DesignCatalog::AddSimplexDesigns(int q)
{
    entries_.clear();
    for (const SimplexRecord& design : SimplexDesignsFor(q)) {
        CatalogEntry entry;
        entry.id = design.id;
        entry.kind = design.kind;
        entry.name = padded(strings_(design.kind == 0 ? ids::kSimplexLattice : ids::kSimplexCentroid), 40);
        entry.text = SimplexText(entry.name, design.modelRuns);
        entry.modelRuns = design.modelRuns;
        entries_.push_back(std::move(entry));
    }
    CatalogEntry userSpecified = userSpecifiedEntry();
    // A user-specified mixture has no set number of runs for any model, so each is marked missing.
    userSpecified.modelRuns.fill(kMissingRuns);
    entries_.push_back(std::move(userSpecified));
}

int DesignCatalog::ParseDesignDescription()
{
    words_ = ParseDescriptionText(description_).words;
    return static_cast<int>(words_.size());
}

// Returns the number of generator words. A result of 0 can mean a design without generators as
// well as a mixture, a bad index or a failed read.
int DesignCatalog::LoadDesignGenerators(int designClass, int list, int entry)
{
    (void)list;
    if (designClass == kMixtureClass || entry < 0 || entry >= static_cast<int>(entries_.size()) ||
        entries_[static_cast<std::size_t>(entry)].id == 0)
        return 0;
    if (!readDescription(designClass, entries_[static_cast<std::size_t>(entry)].id, description_)) {
        // Drops the words of the design read before, so they are not taken for this one's.
        words_.clear();
        return 0;
    }
    return ParseDesignDescription();
}

int DesignCatalog::GetCatalogDesignType(int designClass, int list, int entry)
{
    (void)list;
    if (entry < 0 || entry >= static_cast<int>(entries_.size()))
        return -1;
    CatalogEntry& chosen = entries_[static_cast<std::size_t>(entry)];
    if (chosen.id == 0)
        return -1;
    if (designClass == kMixtureClass)
        return chosen.kind;
    if (!readDescription(designClass, chosen.id, description_))
        return -1;
    const DescriptionParts parts = ParseDescriptionText(description_);
    // Besides returning the type, this stores the block and centre point counts in the entry.
    // Blocks are set afresh on each call, so the star block added below is not counted twice.
    chosen.blocks = parts.integer(2);
    chosen.centerPoints = parts.integer(4);
    int type = parts.integer(7);
    // The same type change and extra star block as in DescriptionFieldsOf; the two must stay in
    // step.
    if (designClass == kSurfaceClass) {
        if (type == 0 && chosen.blocks > 1)
            type = 1;
        if (type == 1 || type == 5)
            ++chosen.blocks;
    }
    return type;
}

DesignCatalog& designCatalog()
{
    // Built on the first call and shared from then on, so a list or description loaded by one
    // caller replaces what another had loaded.
    static DesignCatalog catalog;
    return catalog;
}

} // namespace dumarel

#pragma once

// The module's catalogue state: the design list for the current class and number of factors
// (read from a catalogue file, catalogue_records.h), the description buffer and the generator
// words of the last description read. The files are never trusted: a list or description that
// is missing, of the wrong kind or shape, or holds a record that is not of the layout reads as
// a failure, and what the module held stays as it was.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/design/catalogue_records.h"

namespace dumarel {

struct CatalogEntry {
    int id = 0;
    std::string name;       // the record's 40 (mixture 30) name characters
    std::string text;       // the record from position 3: what the selection dialog shows
    std::string resolution; // screening
    int runs = 0;
    int blockSize = 0;
    bool blocked = false; // the block size differs from the runs
    int errorDf = 0;
    int kind = 0;         // mixture: 0 lattice, 1 centroid; -1 the user-specified design
    int centerPoints = 0; // per block, from the description (GetCatalogDesignType)
    int blocks = 0;
    std::array<int, 4> modelRuns{kMissingRuns, kMissingRuns, kMissingRuns, kMissingRuns};
};

// What the experiment record keeps of the chosen catalogue design.
struct ChosenDesign {
    std::string designName;  // 40 characters
    std::string description; // at most 149 characters
};

// The design words a description sets in the experiment record.
struct DescriptionFields {
    int designType = -1;
    int baseDesignRuns = 0;
    int blocksPerReplicate = 0;
    int baseErrorDf = 0;
    int screeningAliasCode = 0;
    int rsRunsPerBlock = 0;
    int rsBlocks = 0;
    int rsExtraRuns = 0;
    int centerPointsPerBlock = 0;
    int generatorCount = 0;
};

// The fields of a screening or response-surface description; an empty description leaves the
// design type at -1 and everything else 0.
DescriptionFields DescriptionFieldsOf(int designClass, std::string_view description);

class DesignCatalog {
public:
    using StringSource = std::function<std::string(int id)>;

    // The names of the built-in entries come from the module's resources, the files from the
    // program's folder.
    DesignCatalog();
    DesignCatalog(std::filesystem::path folder, StringSource strings);

    // selector -1 reads list `list` of the class's file; > 0 that design's description into the
    // record; < -1 design -selector's description into the buffer; 0 empties the record's
    // description. A selector >= 0 first sets the record's design name from the current list.
    // 1, or 0 when the file, list or description cannot be read (nothing then changes but the
    // design name).
    int ReadDesignCatalog(int designClass, int list, int selector, ChosenDesign& record);
    // The mixture list for q components, then the user-specified design.
    void AddSimplexDesigns(int q);
    // The generator words of the description buffer, kept in generatorWords(); their number.
    int ParseDesignDescription();
    // Reads the entry's description into the buffer; its number of generator words, 0 for a
    // mixture, the user-specified design or a description that cannot be read.
    int LoadDesignGenerators(int designClass, int list, int entry);
    // The entry's design type with its blocks and centre points stored in the entry; -1 for the
    // user-specified design or a description that cannot be read; a mixture entry's kind.
    int GetCatalogDesignType(int designClass, int list, int entry);

    const std::vector<CatalogEntry>& entries() const { return entries_; }
    const std::string& descriptionBuffer() const { return description_; }
    const std::vector<std::string>& generatorWords() const { return words_; }
    const std::filesystem::path& folder() const { return folder_; }
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

private:
    CatalogEntry userSpecifiedEntry() const;
    bool readList(int designClass, int list);
    bool readDescription(int designClass, int id, std::string& out) const;

    std::filesystem::path folder_;
    StringSource strings_;
    std::vector<CatalogEntry> entries_;
    std::string description_;
    std::vector<std::string> words_;
};

// The module's one catalogue.
DesignCatalog& designCatalog();

} // namespace dumarel

#pragma once

// The design catalogues: three block files beside the program, "qorpdsgn.cat" (screening),
// "qorpdrsm.cat" (response surface) and "qorpdmix.cat" (mixture). Object k (the number of
// factors) is the list of designs for k factors, a two-dimensional character object of
// fixed-width records, one per design; object i (a design id) is that design's description,
// a one-dimensional character object of up to 149 characters. Lists and descriptions share one
// object table, so no id equals the number of a list.
//
// A description reads "/i0 i1 i2 ... i8/WORD,WORD/": a delimiter (its first character), blank
// separated integers, then the generator words (generated letter first, "DABC" for D = ABC).
//   screening:        i1 base runs, i2 blocks, i3 error d.f., i4 centre points, i7 type
//                     (0 factorial, 1 Plackett-Burman), i8 alias code
//   response surface: i1 runs per block, i2 blocks, i3 runs outside the blocks, i4 centre points
//                     per block, i7 type (0 central composite, 1 blocked central composite,
//                     2 Box-Behnken, 3 three-level factorial, 4 Draper-Lin, 5 blocked Draper-Lin)
// i0 is the number of factors; i5 and i6 are not read.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dumarel {

enum DesignClass { kScreeningClass = 0, kSurfaceClass = 1, kMixtureClass = 2 };

inline constexpr std::array<std::string_view, 3> kCatalogFiles = {"qorpdsgn.cat", "qorpdrsm.cat", "qorpdmix.cat"};

inline constexpr std::size_t kDescriptionLength = 149;
// A list holds at most this many records; the reader adds the user-specified design.
inline constexpr std::size_t kMostListRecords = 31;
inline constexpr std::size_t kRecordNameStart = 3;
inline constexpr int kMissingRuns = -32768;

// A record's fields: start and width in characters; width 0 where the class has no such field.
struct RecordField {
    std::size_t start = 0;
    std::size_t width = 0;
};

struct RecordLayout {
    std::size_t length; // of every record of a list
    RecordField name;
    RecordField runs;
    RecordField resolution;
    RecordField errorDf;
    RecordField blockSize; // the response-surface file's largest block
    std::array<RecordField, 4> modelRuns;
};

const RecordLayout& recordLayout(int designClass);

// A list record's values.
struct CatalogRecord {
    int id = 0;
    std::string name; // blank padded to the layout's width
    std::string resolution;
    int runs = 0;
    int errorDf = 0;
    int blockSize = 0;
    std::array<int, 4> modelRuns{kMissingRuns, kMissingRuns, kMissingRuns, kMissingRuns};
};

// The record text, blank padded to the layout's length; nullopt where a value does not fit.
std::optional<std::string> FormatCatalogRecord(int designClass, const CatalogRecord& record);
// The record's values; nullopt for a record that is not of the layout (wrong length, a number
// field that is not a number). A mixture model field left blank reads as missing.
std::optional<CatalogRecord> ParseCatalogRecord(int designClass, std::string_view text);

// A description's integers and generator words; the integers not given read as 0.
struct DescriptionParts {
    std::vector<int> integers;
    std::vector<std::string> words;
    int integer(std::size_t i) const { return i < integers.size() ? integers[i] : 0; }
};
DescriptionParts ParseDescriptionText(std::string_view description);

// The mixture entries the module builds itself for q components: the simplex lattice (q from 2
// to 12), the simplex centroid (q from 3 to 8).
struct SimplexRecord {
    int id;
    int kind; // 0 lattice, 1 centroid
    std::array<int, 4> modelRuns;
};
std::vector<SimplexRecord> SimplexDesignsFor(int q);
// The design type of the mixture design of q components that catalogue id `id` names: -1 for
// the user-specified design (id 0), the kind of a simplex design, nothing for any other id.
std::optional<int> SimplexDesignType(int q, int id);
// What the selection dialog shows of a mixture design: the first 25 characters of the name,
// then each offered model's run count in 11 characters.
std::string SimplexText(std::string_view name, const std::array<int, 4>& modelRuns);

} // namespace dumarel

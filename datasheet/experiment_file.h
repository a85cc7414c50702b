#pragma once

// The designed experiment of an experiment data file ("KDX"): objects 1 to 10 of its block
// file. Object 1 holds the names and the save stamp, object 2 the design words by design
// class, object 3 the factor levels, object 4 the factor and response names and units,
// object 5 the level texts, object 6 the comment, object 7 the run order and object 8 the run
// matrix; objects 9 and 10 are empty.

#include <string>
#include <string_view>
#include <vector>

#include "datasheet/block_file.h"
#include "datasheet/sheet_locale.h"
#include "records/experiment_record.h"
#include "records/export.h"

namespace gridell {

using records::ExperimentRecord;

// The one record of the data sheet.
ORVAN_EXPORT ExperimentRecord* GetExperiment();

// Reads objects 1 to 8 of the file into the record; false when a check fails (the record is
// then in no defined state). longEntries tells whether the file's column entries are 368
// bytes long. The run order and run matrix are read too, so that saving the file again keeps
// them.
ORVAN_EXPORT bool ReadExperiment(BlockFileReader& file, std::string_view path, const SheetLocale& locale,
                                 ExperimentRecord& record, bool& longEntries);

// The shapes of the ten objects, in object order, and their values written into an image
// whose first ten objects have those shapes.
ORVAN_EXPORT std::vector<ObjectShape> experimentObjectShapes(const ExperimentRecord& record);
ORVAN_EXPORT void WriteExperiment(const ExperimentRecord& record, std::string_view saveStamp, BlockImage& image);

// A factor level as a level text of at most width characters: 12 significant digits without
// trailing zeros and the locale's decimal character; empty for a missing value or a text that
// would be too long.
ORVAN_EXPORT std::string NumberToLevelText(double value, int width, const SheetLocale& locale);

}  // namespace gridell

#pragma once

// From the experiment record to the run sheet: the run, block and error counts of the design,
// the coded design matrix and block numbers built replicate by replicate by the generators,
// the data-sheet columns written from them, and the stored design read back from a data file.
// The matrix (runs x factors, row after row) and the block numbers are the record's run matrix
// and run order, which the data sheet saves as objects 8 and 7 of an experiment file.

#include <cstdint>
#include <string>

#include "modules/design/design_catalogue.h"
#include "modules/design/experiment_fields.h"

namespace dumarel {

// The design generators' centre-point placement code for the record's placement.
int CenterPlacementCode(Experiment x);

// Sets the design words a catalogue description gives.
void SetDescriptionFields(Experiment x, const DescriptionFields& fields);

// Renews the record's creation date and time with the current ones.
void StampCreationTime(Experiment x);

// Sets the run count, block count and error degrees of freedom from the record.
void ComputeDesignCounts(Experiment x);

// The error degrees of freedom of a catalogue design of `runs` runs that is not a mixture, with
// `replicates` replicates of `blocksPerReplicate` blocks each: a screening design's from its base
// design's, a response surface's from the full quadratic model of its factors. The design
// options dialogs show the same number as the Design Summary.
std::int64_t DesignErrorDf(int designClass, std::int64_t runs, std::int64_t blocksPerReplicate,
                           std::int64_t replicates, std::int64_t baseErrorDf, std::int64_t baseRuns, int factors);

// What BuildDesign reports.
enum class BuildResult {
    kBuilt,
    kNoMemory,
    kGeneratorFailed, // a generator refused the record's arguments: nothing usable was built
};
// Builds the matrix and block numbers; on failure the record holds no runs.
BuildResult BuildDesign(Experiment x);

// The text a design cell shows: the factor's actual level, the categorical factor's level text,
// or the component's amount.
std::string DesignCellText(Experiment x, int factor, double coded);

// Writes the block, factor and response columns: mode 1 first renames and clears every column,
// mode 0 writes names and types only, any other mode appends runs from firstRun on with the
// row and block offsets.
enum WriteMode { kWriteNamesOnly = 0, kWriteNew = 1, kWriteAppend = 2 };
void WriteDesignColumns(Experiment x, int firstRun, int rowOffset, int blockOffset, int mode);

// Reads the run matrix and block numbers of the design from objects 8 and 7 of the data file;
// false (and no runs) when the file cannot be read or its objects are not the design's.
bool ReadDesign(Experiment x, const std::string& dataFilePath);

} // namespace dumarel

#pragma once

// Principal Components on the analysis record: the extraction of the record's loaded variables
// filed into its option words and result blocks, and the texts of its three text panes, which
// read only what the extraction filed.

#include <string>
#include <vector>

#include "modules/multivariate/components.h"

namespace modframework {
class CSaveResultsDialog;
}
namespace records {
class CProcDoc;
struct VariableEntry;
} // namespace records

namespace polmare {

// The variables' columns of the record (its first table, as many as it counts), or none when
// one of them holds no numbers.
std::vector<std::span<const double>> RecordColumns(const records::CProcDoc& record);

// The extraction settings of the record's option words.
ExtractionSettings PcompSettingsOf(const records::CProcDoc& record);

// Files the extraction: the error id, the counts (complete rows, p, matrix input, kept, rows
// covered) and the result blocks.
void StoreExtraction(records::CProcDoc& record, const Extraction& extraction);

// The numbers of a result block (table B's entry), empty when it holds none.
const std::vector<double>& ResultBlock(const records::CProcDoc& record, int entry);

// Extracts the principal components of the record's loaded variables and files them.
void ComputePrincipalComponents(records::CProcDoc& record);

// The message of a failure id as the summary shows it.
int ErrorMessageOf(int errorId);

// The text panes: the analysis summary (mode 0 principal components, 1 factor analysis), the
// component weights and the data table of scores, laid out for the page width.
std::string ExtractionSummaryText(records::CProcDoc& record, int mode);
std::string ComponentWeightsText(const records::CProcDoc& record, int pageWidth);
std::string ComponentDataTableText(const records::CProcDoc& record, int pageWidth);

// The values of Save Results' three results, each a list of columns of one value per row
// (the missing value where a cell stays empty): the eigenvalues, the weights and the scores of
// the kept components.
std::vector<std::vector<std::vector<double>>> PcompSavedValues(const records::CProcDoc& record);
// Save Results: the dialog, then the chosen results written into their columns.
void SavePcompResults(records::CProcDoc& record);
// Writes every column of each result the accepted dialog chose, in full precision.
void WriteSavedResults(const modframework::CSaveResultsDialog& dialog,
                       const std::vector<std::vector<std::vector<double>>>& saved);

// The tables the text panes of principal components and factor analysis share: the loadings
// (or weights) of `columns` components, element [j][c] of the block at j * stride + c, in
// blocks that fit the page, each headed by the string `heading` per column; the communalities
// of the variables under the strings `title` and `variableHeading`; and the scores of every
// row (the string `matrixMessage` in place of them for a typed matrix).
std::string LoadingsTable(const records::CProcDoc& record, const std::vector<double>& loadings, int stride,
                          int columns, int heading, int pageWidth);
std::string CommunalityTable(const records::CProcDoc& record, const std::vector<double>& communalities, int title,
                             int variableHeading);
std::string ScoresTable(const records::CProcDoc& record, int title, int columnHeading, int matrixMessage,
                        int pageWidth);

// The point label of the data row (from 0) in `width` characters: a text trimmed and cut, a
// whole number with "%d", another number in six digits; blanks where it is missing.
std::string PointLabelText(const records::CProcDoc& record, int row, int width);
// The same of a label variable held elsewhere in the record.
std::string PointLabelText(const records::VariableEntry& labels, int row, int width);

} // namespace polmare

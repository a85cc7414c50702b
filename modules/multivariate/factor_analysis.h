#pragma once

// Factor Analysis on the analysis record: the extraction in factor mode with the initial
// communalities and the rotation filed into the record, the texts of its own panes
// (extraction and rotation statistics, factor scores) and its Save Results.

#include <string>
#include <vector>

#include "modules/multivariate/components.h"

namespace records {
class CProcDoc;
}

namespace polmare {

// The factor settings of the record's option words; the communality column's numbers when the
// words say one is given.
FactorSettings FactorSettingsOf(const records::CProcDoc& record);

// Extracts and rotates the factors of the record's loaded variables and files them: the
// extraction's blocks, the initial and final communalities, the rotated loadings, the
// transformation and the communalities after rotation.
void ComputeFactorAnalysis(records::CProcDoc& record);

std::string ExtractionStatisticsText(const records::CProcDoc& record, int pageWidth);
std::string RotationStatisticsText(const records::CProcDoc& record, int pageWidth);
std::string FactorScoresText(const records::CProcDoc& record, int pageWidth);

// Save Results' six results, each a list of columns of one value per row (the missing value
// where a cell stays empty): eigenvalues, unrotated and rotated loadings, the transformation,
// the communalities after rotation and the factor scores.
std::vector<std::vector<std::vector<double>>> FactorSavedValues(const records::CProcDoc& record);
void SaveFactorResults(records::CProcDoc& record);

} // namespace polmare

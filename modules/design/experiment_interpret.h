#pragma once

// The Commentator's paragraphs of the analysis of an experiment and of a mixture: the section of
// each pane (the mixture's panes renumbered onto their own sections), and the fitted equations
// written out in the factors' or components' names.

#include <cstdint>
#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace dumarel {

// What the mixture analysis' panes leave for its own sections: the selected model, the d.f. of
// the model-fitting table's rows, the model the table finds adequate, the selected model's
// P-value and the fitted equation's terms (letter codes), inclusion and coefficients.
struct MixtureCommentary {
    int modelType = 0; // 0 linear, 1 quadratic, 2 special cubic, 3 cubic
    double blocksDf = 0.0;
    double linearDf = 0.0;
    double quadraticDf = 0.0;
    double specialCubicDf = 0.0;
    double cubicDf = 0.0;
    bool errorAvailable = false;
    int adequateModel = 0; // 0 mean, 1 blocks, 2 linear, 3 quadratic, 4 special cubic, 5 cubic
    double modelPValue = -32768.0;
    std::vector<std::string> terms;
    std::vector<std::int32_t> included;
    std::vector<double> coefficients;
};
// The mixture analysis hands its results to the Commentator through this source; without one
// its own sections are empty.
using MixtureCommentarySource = bool (*)(const records::CProcDoc& record, MixtureCommentary& out);
void SetMixtureCommentarySource(MixtureCommentarySource source);

// The section of an item: the item itself, the mixture's items 1, 2, 3, 6, 8, 9, 10 and 11 on
// sections 21, 22, 23, 7, 24, 25, 15 and 14.
int InterpretSection(bool mixture, int item);

// The paragraph of the item (empty without an experiment, or for an item without one).
std::string DoeAnalysisInterpret(const records::CProcDoc& record, int item);

// "y = c + a*A ..." with each term in the factors' names: equal letters as powers.
std::string BuildEquationText(const std::string& response, double constant, const std::vector<std::string>& terms,
                              const std::vector<double>& coefficients, const std::vector<std::string>& names);
// The mixture's equation without a constant; cubic terms coded "AB(A-B)".
std::string BuildMixtureEquationText(const std::string& response, const std::vector<std::string>& terms,
                                     const std::vector<std::int32_t>& included, const std::vector<double>& coefficients,
                                     const std::vector<std::string>& names);

// Section 22's sentence on the selected mixture model's P-value with f error d.f.
int MixtureSignificanceSentence(double pValue, int errorDf);

} // namespace dumarel

// The fitted model of a regression analysis over two or three of its quantitative variables,
// the others held: the response-plot options of the two response panes, the low, high and hold
// value of each variable, the model's value at a point and over a grid, and the contour levels.
// General Linear Models (items 11 and 12) predict through their coefficients; a nonlinear model
// (items 9 and 10) through its formula with the estimates written in.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/glm_layout.h"
#include "records/nonlin_layout.h"

namespace briskel {

inline constexpr double kResponseMissing = -32768.0;
inline constexpr int kNonlinearProcCode = records::nonlin::kNonlinProcCode;
inline constexpr int kMaxNonlinearVariables = 12;
inline constexpr int kPointVectorSize = 16;

enum ResponsePlotType : int { kSurfacePlot = 0, kContourPlot = 1, kSquarePlot = 2, kCubePlot = 3 };

// Option words of one response pane in block 1.
struct ResponseWords {
    int plotType, surfaceStyle, contourStyle, hDivisions, vDivisions, resolution, display, levelCount, selection,
        changed;
};
namespace glm = records::glm;
inline constexpr ResponseWords kResponseWords[2] = {
    {glm::kOptResponsePlotType1, glm::kOptSurfaceStyle1, glm::kOptContourStyle1, glm::kOptDivisionsAcross1,
     glm::kOptDivisionsUp1, glm::kOptContourResolution1, glm::kOptResponseDisplay1, glm::kOptContourLevels1,
     glm::kOptResponseFactors1, glm::kOptResponseChanged1},
    {glm::kOptResponsePlotType2, glm::kOptSurfaceStyle2, glm::kOptContourStyle2, glm::kOptDivisionsAcross2,
     glm::kOptDivisionsUp2, glm::kOptContourResolution2, glm::kOptResponseDisplay2, glm::kOptContourLevels2,
     glm::kOptResponseFactors2, glm::kOptResponseChanged2}};

// 0 for the first response pane (General Linear Models item 11, otherwise item 9), else 1.
int ResponsePaneOf(const records::CProcDoc& record, int item);

// One pane's options as stored.
struct ResponsePlotOptions {
    int plotType = 0;
    int surfaceStyle = 0;
    int contourStyle = 0;
    int hDivisions = 10;
    int vDivisions = 10;
    int resolution = 21;
    int display = 0; // bit 0 Show Points, bit 1 Contours Below
    int levelCount = 11;
    int selection = 16;
    int changed = 0;
};
ResponsePlotOptions ReadResponseOptions(const records::CProcDoc& record, int pane);
void WriteResponseOptions(records::CProcDoc& record, int pane, const ResponsePlotOptions& options);

// The quantitative variables of the analysis and where their low, high and hold values lie in
// option block 2 (General Linear Models: its quantitative factors; otherwise its independent
// variables).
struct ResponseVariables {
    bool glm = true;
    int count = 0;
    int firstEntry = 0; // table B index of variable 0
    int lowFirst = 0, highFirst = 0, holdFirst = 0;
    int responseIndex = 0; // table A index of the response shown

    static ResponseVariables of(const records::CProcDoc& record);
    const records::VariableEntry& entry(const records::CProcDoc& record, int i) const
    {
        return record.columnTable[static_cast<std::size_t>(firstEntry + i)];
    }
};

// Gives every variable its unset low, high and hold value: the nice scale of its data range and
// the midpoint of low and high. A value the user set stays, whichever of the three it is.
void SetDefaultHoldValues(records::CProcDoc& record);

// What the nonlinear procedure knows of its fit: how many independent variables the formula
// names and the unknown parameters with their estimates. The procedure installs its reader.
struct NonlinearFit {
    int variables = 0;
    std::vector<std::string> parameterNames;
    std::vector<double> estimates;
};
using NonlinearFitReader = NonlinearFit (*)(const records::CProcDoc& record);
void SetNonlinearFitReader(NonlinearFitReader reader);

// The nonlinear model's formula with the estimates written in (full precision) and each
// independent variable k replaced by its placeholder number 1.2345e(40 + k); the formula is
// the texts of table A entries 7 and 22 to 25 joined.
std::string FittedFormulaText(const records::CProcDoc& record);
// Hands the formula to the model parser; true when it parsed. Release with ModelParserCleanup.
bool PrepareFittedFormula(const records::CProcDoc& record);

// The General Linear Models prediction at the quantitative factors' values (categorical factors
// averaged over their levels), for the response shown; -32768 when it cannot be formed.
double PredictGLMResponse(const double* point, const records::CProcDoc& record);

// The fitted model at the point (one value per quantitative variable), -32768 when it cannot be
// evaluated. A nonlinear model's formula must be prepared.
double EvaluateModelAt(const double* point, const records::CProcDoc& record);

// The grid axes: x from xLow over xExtent, y likewise (the graph's scaled axes).
struct GridSpan {
    double xLow = 0, xExtent = 1, yLow = 0, yExtent = 1;
};

// Fills grid ((nx + 1)(ny + 1) values, x fastest) with the model, variables xIndex and yIndex
// taken along the span, the others from point. minimum and maximum receive the range of the
// values present and are left as given when there is none. Returns the number of values
// present: 0 also when a nonlinear formula cannot be prepared (the grid is then all missing).
int EvaluateResponseGrid(std::vector<double>& grid, const records::CProcDoc& record, int xIndex, int yIndex, int nx,
                         int ny, std::array<double, kPointVectorSize> point, const GridSpan& span, double& minimum,
                         double& maximum);

// Fills the module's contour level table for the range (missing ends: the response's data
// range) with the automatic level count of item's pane, and stores From, To and By. Returns the
// number of levels.
int SetContourLevels(records::CProcDoc& record, double minimum, double maximum, int item, int responseIndex);

} // namespace briskel

/*
 * Numbers the strings, dialogs, help contexts and controls that the multivariate analyses request
 * from their resource module. The shared names come in through two using directives, so callers
 * qualify shared and own ids with this one namespace. Components and factors have parallel texts
 * for the same place in a plot or message, and the caller picks between them. The plots share two
 * axes dialogs and differ by the help context, caption and labels that go with them.
 */
#pragma once

// Ids of the resource module NORBEX (multivariate methods): the shared layout and this module's own.

#include "resources/common/analysis_ids.h"
#include "resources/common/module_layout_ids.h"

namespace resource_ids::norbex {

using namespace resource_ids::analysis;
using namespace resource_ids::layout;

inline constexpr int kTransformFunctionCount = 88;


// Principal Components.
inline constexpr platform::StringId kComponent{9656};
// Factor and component texts come in pairs, the factor's number one below the component's: 9655
// and 9656 here, then 9660 and 9661, 9662 and 9663, 9664 and 9665. The order of the lines varies
// from pair to pair, so go by the number.
inline constexpr platform::StringId kFactor{9655};
inline constexpr platform::StringId kPercentOfVariance{9657};
inline constexpr platform::StringId kEigenvalue{9658};
inline constexpr platform::StringId kScreePlot{9659};
inline constexpr platform::StringId kPlotOfScores{9616};
inline constexpr platform::StringId kPlotOfComponent{9665};
inline constexpr platform::StringId kPlotOfFactor{9664};
inline constexpr platform::StringId kBiplot{9668};
inline constexpr platform::StringId kFactorNotExtracted{9660};
inline constexpr platform::StringId kComponentNotExtracted{9661};
inline constexpr platform::StringId kFactorNumber{9662};
inline constexpr platform::StringId kComponentNumber{9663};
inline constexpr platform::StringId kNoScoresToPlot{9666};
inline constexpr platform::StringId kNoScoresForBiplot{9667};

// The module.
inline constexpr int kColumnList = 114;
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kCutButton = 298;
inline constexpr int kCommunalityArrow = 119;
inline constexpr int kChoiceButton = 176;

// Messages of the multivariate computations.
inline constexpr platform::StringId kTooManyClusters{1121};
inline constexpr platform::StringId kSeedNotComplete{1122};
inline constexpr platform::StringId kKMeansOnDistances{1124};
inline constexpr platform::StringId kSecondSetLarger{1125};
inline constexpr platform::StringId kBadCommunalities{1126};
inline constexpr platform::StringId kBadPriors{1127};
inline constexpr platform::StringId kEqualSeeds{1132};

// Factor Analysis' Save Results labels (each default column name is the next string).
inline constexpr platform::StringId kSavedTransformationMatrix{1451};
inline constexpr platform::StringId kRotatedLoadingsColumn{1450};
inline constexpr platform::StringId kEigenvaluesColumn{1606};
inline constexpr platform::StringId kTransformationMatrixColumn{1452};
inline constexpr platform::StringId kFactorScoresColumn{1454};
inline constexpr platform::StringId kFactorLoadingsColumn{1612};
inline constexpr platform::StringId kCommunalitiesColumn{1614};
inline constexpr platform::StringId kSavedFactorScores{1453};
// Label and default column name are neighbours, 1611 here and 1612 in kFactorLoadingsColumn, so
// one cannot move without the other. In MARLOCK the number 1611 is the label of the saved medians.
inline constexpr platform::StringId kSavedFactorLoadings{1611};
inline constexpr platform::StringId kSavedCommunalities{1613};
inline constexpr platform::StringId kSavedRotatedLoadings{1615};

// Dialog templates and help contexts of the module's own dialogs.
inline constexpr platform::DialogId kScreeDialog{668};
inline constexpr platform::DialogId kAxes2DDialog{666};
inline constexpr platform::DialogId kAxes3DDialog{667};

// Dialog templates and help contexts of the module's dialogs.
inline constexpr int kFactorScreePlotHelp = 12530;
inline constexpr int kScreePlotHelp = 12548;

// The plots' axes dialogs (666 for two axes, 667 for three) by plot: help contexts, captions
// and the fields' labels.
inline constexpr int kComponentPlotAxesHelp = 12554;
// No fixed step leads from a two-axis help context to its three-axis one: 12554 to 12727 is 173,
// while the component scatterplot's 12550 to 12743 is 193. A new plot needs a constant for each.
inline constexpr int kComponentPlot3DAxesHelp = 12727;
inline constexpr int kComponentScatterplotAxesHelp = 12550;
inline constexpr int kComponentScatterplot3DAxesHelp = 12743;
inline constexpr int kBiplotAxesHelp = 12558;
inline constexpr int kBiplot3DAxesHelp = 12729;
inline constexpr int kFactorPlotAxesHelp = 12536;
inline constexpr int kFactorPlot3DAxesHelp = 12724;
inline constexpr int kFactorScatterplotAxesHelp = 12532;
inline constexpr int kFactorScatterplot3DAxesHelp = 12741;
inline constexpr int kFunctionPlotAxesHelp = 12579;
inline constexpr int kFunctionPlot3DAxesHelp = 12732;
inline constexpr platform::StringId kScatterplotOptionsCaption{9478};
inline constexpr platform::StringId kBiplotOptionsCaption{9479};
inline constexpr platform::StringId kFactorPlotOptionsCaption{9480};
inline constexpr platform::StringId kFactorOnXLabel{9481};
inline constexpr platform::StringId kFactorOnYLabel{9482};
inline constexpr platform::StringId kFunctionPlotOptionsCaption{9483};
inline constexpr platform::StringId kFunctionOnXLabel{9484};
inline constexpr platform::StringId kFunctionOnYLabel{9485};
inline constexpr platform::StringId kScatterplot3DOptionsCaption{9486};
inline constexpr platform::StringId kBiplot3DOptionsCaption{9487};
inline constexpr platform::StringId kFactorPlot3DOptionsCaption{9488};
// The label for Z does not follow those for X and Y: 9481 + 2 is 9483, the function plot's
// caption. An axis number therefore cannot serve as an offset.
inline constexpr platform::StringId kFactorOnZLabel{9489};
inline constexpr platform::StringId kFunctionPlot3DOptionsCaption{9490};

}  // namespace resource_ids::norbex

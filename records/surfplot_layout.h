#pragma once

// Response Surfaces: a function of X and Y that the user types, drawn as a surface and as
// contours. Its code and command, items, the words of option block 1 and the doubles of block 2
// (stored in the Casebook file by position), where the function text lives, and the ids of its
// dialogs and strings.

#include <cstdint>

#include "records/module_analysis.h"
#include "records/option_limits.h"

namespace records::surfplot {

inline constexpr int kProcCode = 2826;
inline constexpr int kCommand = 32976;
inline constexpr int kTitleString = kProcCode; // "Response Surfaces"

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {"Analysis Summary"};
inline constexpr std::string_view kGraphItemNames[] = {"Surface Plot", "Contour Plot"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kProcCode,
    .command = kCommand,
    .title = "Response Surfaces",
    .menu = {"plot", "&Response Surfaces...", 2},
    .module = &kBasic3Module,
    .entries = {.prefix = "Surfplot", .variant = 0, .optionsForm = OptionsForm::Long, .optionsOnGraphPanesOnly = true},
    .launch = {.strings = "V0>V1>V2>V3>V4>V5>V6>V7>V8>V9>V10", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 42643, .graphicalOptions = 42644},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kTextItems = kAnalysis.textItemCount();
inline constexpr int kGraphItems = kAnalysis.graphItemCount();
inline constexpr int kSummaryItem = 1;
inline constexpr int kSurfaceItem = 8;
inline constexpr int kContourItem = 9;

// The function text: table A entries 0 to 10, 64 characters each, the last one the rest.
inline constexpr int kFunctionEntries = 11;
inline constexpr int kFunctionPiece = 64;
inline constexpr int kFunctionLimit = 960;
inline constexpr int kTitleLineLimit = 80;

// Option words of block 1.
enum SurfplotOption : int {
    kOptContoursBelow = 31,
    kOptAutomaticIntervals = 32,
    kOptSpare36 = 36,
    kOptHorizontalDivisions = 37,
    kOptVerticalDivisions = 38,
    kOptSurfaceReset = 50,
    kOptContourReset = 51,
    kOptSurfaceResolution = 55,
    kOptContourResolution = 56,
    kOptSurfaceType = 65,
    kOptBelowStyle = 67,
    kOptContourStyle = 68,
    kOptSignatureFirst = 69, // 69 to 79: the first 11 characters of the function
    kOptLastOption = 79,
};
inline constexpr int kSignatureLength = 11;
enum SurfaceType : int { kWireFrame = 0, kSolid = 1, kContoured = 2 };
enum ContourStyle : int { kLines = 0, kPaintedRegions = 1 };
inline constexpr int kDefaultIntervals = 11;
inline constexpr int kDefaultDivisions = 10;
inline constexpr int kDefaultResolution = 21;
inline constexpr int kMinDivisions = 5;
inline constexpr int kMaxDivisions = 100;
inline constexpr int kMinResolution = 1;
inline constexpr int kMaxResolution = 100;
inline constexpr OptionLimits kDivisionLimits{kMinDivisions, kMaxDivisions};
inline constexpr OptionLimits kResolutionLimits{kMinResolution, kMaxResolution};

// Doubles of block 2: the ranges, and the contour levels' From, To and By (missing: automatic).
inline constexpr int kValueXFrom = 0;
inline constexpr int kValueXTo = 1;
inline constexpr int kValueYFrom = 2;
inline constexpr int kValueYTo = 3;
inline constexpr int kValueLevelFrom = 55;
inline constexpr int kValueLevelTo = 56;
inline constexpr int kValueLevelBy = 57;
inline constexpr double kRangeLimit = 99999999.9999;

// Error words.
inline constexpr int kErrColumnName = 1143;
inline constexpr int kErrLacksXY = 1144;
inline constexpr int kErrInvalid = 1145;

// Graph tool masks.
inline constexpr std::uint32_t kSurfaceTools = 0xff08;
inline constexpr std::uint32_t kSurfaceBelowTools = 0x7f08;
inline constexpr std::uint32_t kContourTools = 0xbb00;

// Dialogs.
inline constexpr int kInputDialog = 815;
inline constexpr int kInputHelp = 42611;
inline constexpr int kSurfaceOptionsDialog = 819;
inline constexpr int kSurfaceOptionsHelp = 42612;
inline constexpr int kContourOptionsDialog = 820;
inline constexpr int kContourOptionsHelp = 42613;
inline constexpr int kFunctionField = 261;
inline constexpr int kXFromField = 141;
inline constexpr int kXToField = 142;
inline constexpr int kYFromField = 143;
inline constexpr int kYToField = 144;

// Strings.
inline constexpr int kSummaryTitle = 9957;
inline constexpr int kSummaryRule = 9958;
inline constexpr int kFunctionLine = 9959;
inline constexpr int kFunctionAxis = 9960;
inline constexpr int kSentencePlots = 8921;
inline constexpr int kSentenceHeight = 8922;
inline constexpr int kSentenceLevels = 8923;
inline constexpr int kSentenceLines = 8924;
inline constexpr int kSentenceRegions = 8925;

} // namespace records::surfplot

/*
 * Gives C++ code compile-time names for the numbers under which the .rc files store shared strings
 * and dialogs, so callers pass a typed constant rather than a bare integer. The header holds no
 * text and does no lookup; a constant is useful only while the loaded resource module has an entry
 * under the same number. Changing a value here therefore means changing it in each analysis
 * module's resources too, since the compiler can't see a mismatch. Strings use StringId and
 * dialogs use DialogId, which keeps the two kinds apart at the call site.
 */
#pragma once

// Ids of the strings that every analysis resource module holds under the same numbers
// (resources/common/*.rc): questions, entry prompts, shared messages, the application title,
// axis words, variable labels and the first Transform Data function. An analysis' window title
// is the string whose id is its procedure code, and code + n names its item n.

#include "platform/resource_module.h"

namespace resource_ids::analysis {

// Questions, prompts (%1 and %2 are the limits) and messages.
inline constexpr platform::StringId kAskSaveCasebook{900};
// The questions run without a gap from 900 to 904. An analysis also looks up strings at its
// procedure code and at code + n, so a code whose items reached into a range used here would fetch
// one of these shared texts instead of its own.
inline constexpr platform::StringId kAskLoadData{901};
inline constexpr platform::StringId kAskReplaceTargets{902};
inline constexpr platform::StringId kAskDeleteAnalysis{903};
inline constexpr platform::StringId kAskPreserveAxisScaling{904};
// Each plain prompt is followed directly by its range form: 961 and 962 for numbers, 963 and 964
// for integers. The range texts need their limits filled in before display, so the two forms can't
// be swapped by changing the id alone.
inline constexpr platform::StringId kPromptNumber{961};
inline constexpr platform::StringId kPromptNumberRange{962};
inline constexpr platform::StringId kPromptInteger{963};
inline constexpr platform::StringId kPromptIntegerRange{964};
inline constexpr platform::StringId kPromptMaxChars{965};
inline constexpr platform::StringId kNoHelpForDocument{1000};
inline constexpr platform::StringId kInsufficientMemory{1001};
inline constexpr platform::StringId kTooManyProcedures{1002};
inline constexpr platform::StringId kNoHelpForDialog{1003};
// This is a separate string from kInsufficientMemory (1001) and kLowMemoryWarning (1062). Pick by
// the text in the resources, not by the similar names.
inline constexpr platform::StringId kOutOfMemory{1004};
inline constexpr platform::StringId kInvalidData{1005};
inline constexpr platform::StringId kLoadDataBeforeSaving{1006};
inline constexpr platform::StringId kNotEnoughData{1007};
inline constexpr platform::StringId kLinearlyDependent{1008};
inline constexpr platform::StringId kSpecifyVariable{1009};
inline constexpr platform::StringId kCannotEvaluateExpression{1010};
inline constexpr platform::StringId kLengthMismatch{1011};
inline constexpr platform::StringId kRenameDataFile{1012};
inline constexpr platform::StringId kCasebookExtension{1013};
inline constexpr platform::StringId kUntitledCasebookName{1014};
inline constexpr platform::StringId kNotACasebook{1015};
inline constexpr platform::StringId kCannotInitializeClient{1016};
inline constexpr platform::StringId kInvalidColumnName{1017};
inline constexpr platform::StringId kCasebookSaveFailed{1018};
inline constexpr platform::StringId kFieldBlank{1019};
inline constexpr platform::StringId kFieldNotRecognized{1020};
inline constexpr platform::StringId kSelectNotValid{1021};
inline constexpr platform::StringId kFieldNotNumeric{1022};
// The checks on From, To and By are split across two places: this id is 1023, while kFromNotValid
// to kByNotPositive occupy 1047 to 1050.
inline constexpr platform::StringId kFromNotPositive{1023};
inline constexpr platform::StringId kTooManyTickmarks{1024};
inline constexpr platform::StringId kInputNotInFile{1025};
inline constexpr platform::StringId kSelectionNoLongerValid{1026};
inline constexpr platform::StringId kLabelingNoLongerValid{1027};
inline constexpr platform::StringId kBrushingNoLongerValid{1028};
inline constexpr platform::StringId kInvalidRowEntry{1029};
inline constexpr platform::StringId kRowNotFound{1030};
inline constexpr platform::StringId kInvalidLabelEntry{1031};
inline constexpr platform::StringId kLabelNotFound{1032};
inline constexpr platform::StringId kInteractionNotInModel{1033};
inline constexpr platform::StringId kTwoFactorNotSpecified{1034};
inline constexpr platform::StringId kExpressionEmpty{1035};
inline constexpr platform::StringId kSelectPrimaryColumn{1036};
inline constexpr platform::StringId kPrimarySecondarySame{1037};
inline constexpr platform::StringId kPrimaryOutsideRange{1038};
inline constexpr platform::StringId kSecondaryOutsideRange{1039};
// The sequence skips 1040, going from 1039 to 1041. Ids can't be worked out by counting lines from
// 1000; read the value itself.
inline constexpr platform::StringId kDuplicateColumnName{1041};
inline constexpr platform::StringId kAllValuesEqual{1042};
// Listed out of numeric order: 1105 stands between 1042 and 1043. When adding an id, search the
// whole list for the number, because two constants with the same value compile without complaint
// and would show the same text.
inline constexpr platform::StringId kValuesTooLarge{1105};
inline constexpr platform::StringId kNoErrorEstimate{1043};
inline constexpr platform::StringId kNoStatisticsYet{1044};
inline constexpr platform::StringId kFToEnterBelowFToRemove{1045};
inline constexpr platform::StringId kTailAreaRange{1046};
inline constexpr platform::StringId kFromNotValid{1047};
inline constexpr platform::StringId kToNotValid{1048};
inline constexpr platform::StringId kToNotAboveFrom{1049};
inline constexpr platform::StringId kByNotPositive{1050};
inline constexpr platform::StringId kTooManyClasses{1051};
inline constexpr platform::StringId kFactorBelowTwoLevels{1052};
inline constexpr platform::StringId kTooFewForInteractions{1053};
inline constexpr platform::StringId kTooManyCells{1054};
inline constexpr platform::StringId kTooManyLevels{1055};
inline constexpr platform::StringId kFieldNeedsTwoEntries{1056};
inline constexpr platform::StringId kInvalidTypeChange{1057};
inline constexpr platform::StringId kVariableHasNoData{1058};
inline constexpr platform::StringId kVariableConstant{1059};
inline constexpr platform::StringId kTooFewForTests{1060};
inline constexpr platform::StringId kFiveWindowsOpen{1061};
inline constexpr platform::StringId kLowMemoryWarning{1062};
inline constexpr platform::StringId kNegativeDataInvalid{1063};
inline constexpr platform::StringId kNotEnoughDataForModel{1064};
inline constexpr platform::StringId kNoTwoFactorInteractions{1065};
inline constexpr platform::StringId kMetafileExtension{1066};
inline constexpr platform::StringId kAtLeastTwoValues{1067};
// Has its own number apart from kNegativeDataInvalid (1063), so rewording one string leaves the
// other as it was.
inline constexpr platform::StringId kNegativeValuesInvalid{1068};
inline constexpr platform::StringId kDataNotAllPositive{1069};
inline constexpr platform::StringId kDataAllIdentical{1070};
inline constexpr platform::StringId kPerfectlyCorrelated{1071};
// The numbers jump here from 1071 to 1088, and further gaps follow after 1090, 1103, 1129 and
// 1175.
inline constexpr platform::StringId kResourceNotLoaded{1088};
inline constexpr platform::StringId kInvalidMathOperation{1089};
inline constexpr platform::StringId kDivisionByZero{1090};
inline constexpr platform::StringId kNoPaneOptions{1100};
inline constexpr platform::StringId kNoOutputDataError{1101};
inline constexpr platform::StringId kCannotRunVarianceTests{1102};
inline constexpr platform::StringId kCannotComputeStudentized{1103};
inline constexpr platform::StringId kTooManyVariablesInField{1128};
inline constexpr platform::StringId kTooManyColumns{1129};
inline constexpr platform::StringId kNoGraphicsOptions{1175};
inline constexpr platform::StringId kCannotEvaluate{1184};

// Axis words, variable labels and joining words of pane headings and titles.
inline constexpr platform::StringId kAxisPercentage{2907};
inline constexpr platform::StringId kAxisFrequency{2908};
// 2909 is passed over between kAxisFrequency and this id, so the three entries can't be reached by
// stepping up from 2907.
inline constexpr platform::StringId kRowNumberFormat{2910};
// From here to kValuesFormat the ids are consecutive, 3001 to 3025. Inserting a label in the
// middle would renumber those after it in every module, so a new one is cheaper at an unused
// number.
inline constexpr platform::StringId kLabelDataVariable{3001};
inline constexpr platform::StringId kLabelSelectionVariable{3002};
inline constexpr platform::StringId kLabelDataVariables{3003};
inline constexpr platform::StringId kLabelDependentVariable{3004};
inline constexpr platform::StringId kLabelIndependentVariable{3005};
inline constexpr platform::StringId kLabelIndependentVariables{3006};
inline constexpr platform::StringId kLabelWeightVariable{3007};
inline constexpr platform::StringId kLabelXVariable{3008};
inline constexpr platform::StringId kLabelYVariable{3009};
inline constexpr platform::StringId kLabelZVariable{3010};
inline constexpr platform::StringId kLabelXVariables{3011};
inline constexpr platform::StringId kLabelYVariables{3012};
inline constexpr platform::StringId kLabelZVariables{3013};
inline constexpr platform::StringId kLabelLevelCodes{3014};
inline constexpr platform::StringId kLabelFactors{3015};
inline constexpr platform::StringId kLabelCovariates{3016};
inline constexpr platform::StringId kRangeFrom{3017};
inline constexpr platform::StringId kRangeTo{3018};
inline constexpr platform::StringId kJoinFor{3019};
inline constexpr platform::StringId kJoinAnd{3020};
inline constexpr platform::StringId kJoinVersus{3021};
inline constexpr platform::StringId kJoinBy{3022};
// The three value strings are neighbours at 3023, 3024 and 3025. Adding a count to this id stays
// inside the group only up to 2; a count of 3 would give 3026, which has no name here.
inline constexpr platform::StringId kNoValues{3023};
inline constexpr platform::StringId kOneValue{3024};
inline constexpr platform::StringId kValuesFormat{3025};

// The first of the Transform Data dialog's function entries; the count is the module's own.
inline constexpr platform::StringId kTransformFunctionFirst{1324};

// 57344 is 0xE000, far above the other ids. It still fits the 16 bits of a Windows string id, but
// not a signed 16-bit integer, whose maximum is 32767.
inline constexpr platform::StringId kApplicationTitle{57344};

// The framework's shared dialogs, the same template in every analysis module.
inline constexpr platform::DialogId kSaveResultsDialog{312};
// Windows looks up dialogs and strings as different resource types, so 312 and 314 need to be
// unique only among a module's dialogs.
inline constexpr platform::DialogId kTransformDataDialog{314};

}  // namespace resource_ids::analysis

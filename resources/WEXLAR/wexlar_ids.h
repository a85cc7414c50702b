/*
 * Gives the module's strings, menus, accelerator tables and dialogs typed compile-time names, so
 * that code asks for a resource by constant instead of by bare number. Ids of different resource
 * kinds are separate number spaces with separate C++ types, so one number can recur across kinds;
 * within one kind, two names with one number mean the same resource. Many strings are reached by
 * arithmetic from a named first id, so the order and length of those runs are fixed by the code's
 * indexes as well as by the scripts. A name declared here hides an equal name taken in from
 * resource_ids::analysis, without a compile error.
 */
#pragma once

// Ids of the resource module WEXLAR (the main program and the graphics engine). It also holds
// the shared messages, variable labels and analysis titles of resources/common; their ids are
// those of resources/common/analysis_ids.h. An analysis' window title is the string whose id is
// its procedure code.

#include "resources/common/analysis_ids.h"

namespace resource_ids::wexlar {

using namespace resource_ids::analysis;

// The main window's caption and its menu, kMainFrameMenu, both have id 2. They do not collide,
// since one is a string and the other a menu, and the two id types keep one from being passed for
// the other.
inline constexpr platform::StringId kMainCaption{2};
inline constexpr platform::StringId kApplicationTitle{57344};
// Lies inside the Casebook's strings: 3423, 3425 and 3426 are theirs, so 3424 is taken although
// that list seems to skip it.
inline constexpr platform::StringId kNewDataFileName{3424};
inline constexpr platform::StringId kCommentatorTitle{725};
inline constexpr platform::StringId kIdlePrompt{57345};
inline constexpr platform::StringId kCapsLockIndicator{59137};
inline constexpr platform::StringId kNumLockIndicator{59138};
inline constexpr platform::StringId kAnalysisWindowPrompt{1109};
// The five messages from here to kMailNotSent take 3474 to 3478 in a row, but they are used by
// name and carry no index, so their order has no meaning.
inline constexpr platform::StringId kAskReplaceChangedSheet{3474};
inline constexpr platform::StringId kCasebookNotKeptWhole{3475};
inline constexpr platform::StringId kTickLabelsCut{3476};
inline constexpr platform::StringId kNoMailProgram{3477};
inline constexpr platform::StringId kMailNotSent{3478};
inline constexpr platform::StringId kNewCasebookCaptionName{3409};
inline constexpr platform::StringId kUnsavedCasebookName{3423};
inline constexpr platform::StringId kCasebookTitleWord{3425};
inline constexpr platform::StringId kInitialCasebookText{3426};

// Data file and experiment file texts alternate: save is 523 and 524, save as is 525 and 526, new
// is 527 and 528. In each pair the experiment file's text is the data file's id plus one.
inline constexpr platform::StringId kSaveDataFileMenu{523};
inline constexpr platform::StringId kSaveExperimentFileMenu{524};
inline constexpr platform::StringId kSaveDataFileAsMenu{525};
inline constexpr platform::StringId kSaveExperimentFileAsMenu{526};
inline constexpr platform::StringId kNewDataFileMenu{527};
inline constexpr platform::StringId kNewExperimentFileMenu{528};

// Undo menu text for undo kind k: kUndoKindFirst + k for k = 0 to 8, kUndoRecode for 9.
inline constexpr platform::StringId kUndoKindFirst{3438};
// The last kind reached by adding: 3438 + 8 = 3446. The next id, 3447, is kUndoCasebookText, so
// adding 9 to the first id would show the Casebook's text instead of Recode's.
inline constexpr platform::StringId kUndoKindLast{3446};
// Kind 9 stands outside the run and has to be chosen by a test of its own before the sum is
// formed. A further kind would need the same treatment, as the ids after 3446 are in use.
inline constexpr platform::StringId kUndoRecode{3500};
inline constexpr platform::StringId kUndoCasebookText{3447};
inline constexpr platform::StringId kDataSheetCloseItem{3431};

// File dialogs take their texts from here to kExperimentFileSaveTitle: a filter string for the
// list of file types, and a title. Where one kind of file has several dialogs with one filter, as
// the Pinboard does with 832, the titles for saving (833) and opening (834) follow it.
inline constexpr platform::StringId kPinboardName{724};
inline constexpr platform::StringId kPinboardFilter{832};
inline constexpr platform::StringId kPinboardSaveAsTitle{833};
inline constexpr platform::StringId kPinboardOpenTitle{834};
inline constexpr platform::StringId kCasebookFilter{3448};
// Merging has a title of its own but no filter of its own in this list; the Casebook's four ids
// run 3448 to 3451 with the one filter first.
inline constexpr platform::StringId kCasebookMergeTitle{3449};
inline constexpr platform::StringId kCasebookSaveAsTitle{3450};
inline constexpr platform::StringId kCasebookOpenTitle{3451};
inline constexpr platform::StringId kDataFileOpenFilter{3432};
inline constexpr platform::StringId kDataFileOpenTitle{3433};
// The file dialog of Open Design, which starts on experiment data files.
inline constexpr platform::StringId kDesignFileOpenFilter{761};
// Only the filter and title differ by name from those of opening a data file (3432 and 3433); the
// two pairs are unrelated in number, so one cannot be had from the other by an offset.
inline constexpr platform::StringId kDesignFileOpenTitle{762};
inline constexpr platform::StringId kDataFileSaveFilter{3434};
inline constexpr platform::StringId kDataFileSaveTitle{3435};
// This pair ends at 3437, directly below kUndoKindFirst. There is no free id between them, so a
// further import text needs a number elsewhere.
inline constexpr platform::StringId kImportFilter{3436};
inline constexpr platform::StringId kImportTitle{3437};
// Apart from the data file's saving pair, 3434 and 3435, by 23 in both ids: the filter is 3434 +
// 23 = 3457 and the title 3435 + 23 = 3458.
inline constexpr platform::StringId kExperimentFileSaveFilter{3457};
inline constexpr platform::StringId kExperimentFileSaveTitle{3458};

// Messages and questions from here to kLegendLeftOut are addressed by name. Their numbers come
// from several ranges (853, 1107, 3454), so none should be formed by counting on from a neighbour.
inline constexpr platform::StringId kCannotSaveOldFormat{853};
inline constexpr platform::StringId kAskDeleteLinkedAnalysis{858};
inline constexpr platform::StringId kGraphCopied{1107};
inline constexpr platform::StringId kSystemProfileInUse{1108};
inline constexpr platform::StringId kProfileInUse{1112};
inline constexpr platform::StringId kProfileUnchanged{1146};
inline constexpr platform::StringId kPinboardSaveFailed{1147};
// A string like the messages around it, numbered between two of them: 1147 and 1149 are messages,
// 1148 is the extension.
inline constexpr platform::StringId kPinboardExtension{1148};
inline constexpr platform::StringId kPinboardNameInvalid{1149};
inline constexpr platform::StringId kAskSavePinboard{1150};
inline constexpr platform::StringId kNoGraph{3454};
inline constexpr platform::StringId kGraphSavedToFile{3455};
inline constexpr platform::StringId kLegendLeftOut{3456};

// The four styles count down from regular: 3421, less 1 for italic, less 2 for bold. Bold italic
// is thus 3421 - 3 = 3418, and the order must stay if an id is ever derived from the two flags.
inline constexpr platform::StringId kFontBoldItalic{3418};
inline constexpr platform::StringId kFontBold{3419};
inline constexpr platform::StringId kFontItalic{3420};
inline constexpr platform::StringId kFontRegular{3421};

// Menus: the main window's own (shown while no window is open), the File menu and the
// analysis, window and help menus of every window, each template's own menus, and the context
// menus of the Casebook and Commentator views and of the analysis window's text panes.
// Templates: Casebook 3, data sheet 4, analysis 5, Commentator 6, Pinboard 14.
inline constexpr platform::MenuId kMainFrameMenu{2};
// The File menu and the shared menus (15) are resources apart from the templates' menus, so a
// change to either reaches the windows of all templates that show it, while 3, 4, 5, 6 and 14
// belong to one template each.
inline constexpr platform::MenuId kFileMenu{16};
inline constexpr platform::MenuId kSharedMenus{15};
inline constexpr platform::MenuId kCasebookMenu{3};
inline constexpr platform::MenuId kDataSheetMenu{4};
inline constexpr platform::MenuId kAnalysisMenu{5};
inline constexpr platform::MenuId kCommentatorMenu{6};
inline constexpr platform::MenuId kPinboardMenu{14};
// Context menus have numbers unrelated to their window's template: the Casebook's is 11 against
// template 3, the Commentator's 12 against 6. They cannot be found from the template's id.
inline constexpr platform::MenuId kCasebookContextMenu{11};
inline constexpr platform::MenuId kCommentatorContextMenu{12};
inline constexpr platform::MenuId kTextPaneContextMenu{9};
// An accelerator table has the number of the menu it goes with: 15 for the shared menus, 3 for the
// Casebook, 4 for the data sheet and 6 for the Commentator. The analysis and Pinboard templates, 5
// and 14, have no table named here, so code must not assume one for each template.
inline constexpr platform::AcceleratorId kSharedKeys{15};
inline constexpr platform::AcceleratorId kCasebookKeys{3};
inline constexpr platform::AcceleratorId kDataSheetKeys{4};
inline constexpr platform::AcceleratorId kCommentatorKeys{6};
inline constexpr platform::DialogId kAboutDialog{100};

// Tabular and Graphical Options: the titles, and the template for each number of items.
inline constexpr platform::StringId kTabularOptionsCommand{123};
inline constexpr platform::StringId kGraphicalOptionsCommand{124};
// The template for one item is out of line with the rest. For 2 to 7 items the id is 122 + items,
// for example 127 for five, but the same sum for one item gives 123 and not 108. The choice
// therefore needs a table or a special case, and there is no template for none or for more than
// seven.
inline constexpr platform::DialogId kItemOptionsDialog1{108};
inline constexpr platform::DialogId kItemOptionsDialog2{124};
inline constexpr platform::DialogId kItemOptionsDialog3{125};
inline constexpr platform::DialogId kItemOptionsDialog4{126};
inline constexpr platform::DialogId kItemOptionsDialog5{127};
inline constexpr platform::DialogId kItemOptionsDialog6{128};
inline constexpr platform::DialogId kItemOptionsDialog7{129};

// Save Results Options.
inline constexpr platform::DialogId kSaveResultsDialog{312};

// The data sheet's Sort and Recode dialogs (sort_recode_dialogs.rc).
inline constexpr platform::DialogId kSortDataDialog{345};
inline constexpr platform::DialogId kRecodeDataDialog{727};
// The data-sheet window (sheet_window.rc).
inline constexpr platform::MenuId kSheetContextMenu{8};
inline constexpr platform::DialogId kModifyColumnDialog{346};
inline constexpr platform::StringId kTypeNeedsNewerFormat{854};
inline constexpr platform::StringId kTransformDataCaption{3422};

// One-Variable Analysis (onevariable.rc): item names are 1616 + item; summary statistic k is
// kStatisticLabelFirst + k.
inline constexpr platform::StringId kOneVarItemNameFirst{1617};
// Here the index counts from 0, unlike the item names above: statistic 0 is 1200 itself and
// statistic 5 is 1205. The labels must stand in the script in the order of the statistics'
// indexes.
inline constexpr platform::StringId kStatisticLabelFirst{1200};
// The texts of the panes run from 3101 to 3139. The numbers 3134 and 3135 in that range are titles
// of graphs, kScatterplotTitle and kHistogramTitle, and are not free for a new line of text.
inline constexpr platform::StringId kFrequencyRule{3101};
inline constexpr platform::StringId kFrequencyHeading1{3102};
inline constexpr platform::StringId kFrequencyHeading2{3103};
inline constexpr platform::StringId kFrequencyMean{3104};
inline constexpr platform::StringId kFrequencyStandardDeviation{3105};
inline constexpr platform::StringId kFrequencyBelow{3106};
inline constexpr platform::StringId kFrequencyAbove{3107};
inline constexpr platform::StringId kMeanInterval{3108};
inline constexpr platform::StringId kSigmaInterval{3109};
inline constexpr platform::StringId kSampleMean{3110};
inline constexpr platform::StringId kSampleMedian{3111};
inline constexpr platform::StringId kTTestTitle{3112};
inline constexpr platform::StringId kTTestRule{3113};
inline constexpr platform::StringId kNullMean{3114};
inline constexpr platform::StringId kAlternative{3115};
// The three alternatives fill 3116 to 3118 and kRejectNull follows at 3119. An index outside 0 to
// 2 would therefore load some other sentence of the test rather than fail.
inline constexpr platform::StringId kAlternativeFirst{3116}; // + 0 not equal, 1 less, 2 greater
inline constexpr platform::StringId kRejectNull{3119};
inline constexpr platform::StringId kDoNotRejectNull{3120};
inline constexpr platform::StringId kTStatistic{3121};
inline constexpr platform::StringId kPValue{3122};
inline constexpr platform::StringId kSignTestTitle{3123};
inline constexpr platform::StringId kSignTestRule{3124};
inline constexpr platform::StringId kNullMedian{3125};
inline constexpr platform::StringId kValuesBelow{3126};
inline constexpr platform::StringId kValuesAbove{3127};
inline constexpr platform::StringId kLargeSampleStatistic{3128};
inline constexpr platform::StringId kContinuityCorrection{3129};
inline constexpr platform::StringId kSignedRankTitle{3130};
inline constexpr platform::StringId kSignedRankRule{3131};
inline constexpr platform::StringId kAverageRankBelow{3132};
inline constexpr platform::StringId kAverageRankAbove{3133};
inline constexpr platform::StringId kLeafUnit{3136};
inline constexpr platform::StringId kLeafExample{3137};
inline constexpr platform::StringId kLowOutside{3138};
inline constexpr platform::StringId kHighOutside{3139};

// One-Variable Analysis' graph panes (onevariable_graphs.rc): graph and axis titles, and the
// captions of the results Save Results offers (the default column name is the next string).
inline constexpr platform::StringId kScatterplotTitle{3134};
inline constexpr platform::StringId kHistogramTitle{3135};
inline constexpr platform::StringId kQuantilePlotTitle{3141};
inline constexpr platform::StringId kNormalPlotTitle{3142};
inline constexpr platform::StringId kSymmetryPlotTitle{3145};
inline constexpr platform::StringId kBoxPlotTitle{3146};
inline constexpr platform::StringId kDensityTraceTitle{3148};
inline constexpr platform::StringId kQuantileAxisTitle{3140};
inline constexpr platform::StringId kDistanceBelowMedianTitle{3143};
inline constexpr platform::StringId kDistanceAboveMedianTitle{3144};
inline constexpr platform::StringId kDensityAxisTitle{3147};
// Captions are two ids apart because the default column name lies between them: 1501 is a caption,
// 1502 its column name, 1503 the next caption. A new result needs two free ids in a row.
inline constexpr platform::StringId kSavedStatistics{1501};
inline constexpr platform::StringId kSavedPercentiles{1503};
inline constexpr platform::StringId kSavedFrequencies{1505};
// The later three results continue at 1567, since the ids after 1505 and 1506 belong to other
// analyses, beginning with Tabulation's 1507. A result's index times two, added to 1501, is thus
// right for the first three and wrong from here on.
inline constexpr platform::StringId kSavedCumulativeFrequencies{1567};
inline constexpr platform::StringId kSavedRelativeFrequencies{1569};
inline constexpr platform::StringId kSavedCumulativeRelativeFrequencies{1571};

// Options dialogs of the statistics panes and the distribution graphs (onevariable_options.rc).
inline constexpr platform::DialogId kSummaryStatsOptionsDialog{111};
inline constexpr platform::DialogId kFrequencyTabOptionsDialog{112};
inline constexpr platform::DialogId kPercentilesOptionsDialog{113};
inline constexpr platform::DialogId kConfidenceOptionsDialog{115};
inline constexpr platform::DialogId kHypothesisOptionsDialog{116};
inline constexpr platform::DialogId kBoxWhiskerOptionsDialog{117};
inline constexpr platform::DialogId kFrequencyHistogramOptionsDialog{118};
inline constexpr platform::DialogId kStemLeafOptionsDialog{120};
inline constexpr platform::DialogId kDensityTraceOptionsDialog{121};
inline constexpr platform::DialogId kNormalPlotOptionsDialog{130};
inline constexpr platform::DialogId kHistogramOptionsDialog{283};
// A string among the dialogs: a title for box-and-whisker options by level, as an alternative to
// the caption a template brings along.
inline constexpr platform::StringId kLevelBoxWhiskerOptionsTitle{765};

// Variable-input dialogs of the built-in analyses (input_dialogs.rc).
inline constexpr platform::DialogId kOneVariableInputDialog{109};
inline constexpr platform::DialogId kXYInputDialog{110};
inline constexpr platform::DialogId kXYZInputDialog{260};
inline constexpr platform::DialogId kMultiPlotInputDialog{263};
// The scatterplots' graph options: X-Y, X-Y-Z and the multiple plots'.
inline constexpr platform::DialogId kXYPlotOptionsDialog{254};
inline constexpr platform::DialogId kXYZPlotOptionsDialog{817};
inline constexpr platform::DialogId kPlotOptionsDialog{274};
inline constexpr platform::DialogId kMultiPlotInputDialog2{264};
inline constexpr platform::DialogId kTabulationInputDialog{268};
inline constexpr platform::DialogId kCrosstabInputDialog{269};
inline constexpr platform::DialogId kColumnsInputDialog{270};
inline constexpr platform::DialogId kDataCodesInputDialog{272};
inline constexpr platform::DialogId kMultifactorInputDialog{273};
inline constexpr platform::DialogId kTwoSampleInputDialog{723};
inline constexpr platform::DialogId kTwoWayTableInputDialog{808};
inline constexpr platform::DialogId kTableInputDialog{810};
// The column-input family (multiple_regression.rc) and the captions its variants take.
inline constexpr platform::DialogId kMultiRegInputDialog{243};
inline constexpr platform::DialogId kPiechartInputDialog{277};
inline constexpr platform::DialogId kBarchartInputDialog{809};
inline constexpr platform::DialogId kPairedInputDialog{271};
inline constexpr platform::StringId kBarchartInputTitle{3403};
inline constexpr platform::StringId kPiechartInputTitle{3404};
inline constexpr platform::StringId kPairedInputTitle{717};
// Their captions by launching command, and the titles and labels their modes and forms show.
inline constexpr platform::StringId kOneVariableInputTitle{953};
inline constexpr platform::StringId kOneColumnPlotInputTitle{955};
inline constexpr platform::StringId kBoxPlotInputTitle{956};
inline constexpr platform::StringId kHistogramInputTitle{957};
inline constexpr platform::StringId kNormalPlotInputTitle{958};
inline constexpr platform::StringId kSimpleRegressionInputTitle{959};
inline constexpr platform::StringId kXYPlotInputTitle{960};
inline constexpr platform::StringId kMultiVariableInputTitle{951};
inline constexpr platform::StringId kMultiSampleInputTitle{952};
// Label, label, title: 714 and 715 name the fields for data and codes and 716 is the caption. The
// paired comparison's caption, 717, comes directly after them.
inline constexpr platform::StringId kLevelPlotDataLabel{714};
inline constexpr platform::StringId kLevelPlotCodesLabel{715};
inline constexpr platform::StringId kLevelPlotInputTitle{716};
inline constexpr platform::StringId kDataColumnsLabel{3410};
inline constexpr platform::StringId kSampleColumnsLabel{3411};
inline constexpr platform::StringId kFirstSampleLabel{3701};
inline constexpr platform::StringId kSecondSampleLabel{3702};
// Far from the two other sample labels, 3701 and 3702, so it cannot be treated as a third one in
// their run.
inline constexpr platform::StringId kSampleCodesLabel{9697};

// Simple Regression: item names 1632 + item, model names 3802 + model (summary) and
// 3842 + model (comparison), and the texts of its panes.
inline constexpr platform::StringId kSimpleRegExcludedRows{763};
inline constexpr platform::StringId kCannotComputeInfluence{1104};
inline constexpr platform::StringId kSimpleRegSummaryTitle{3801};
// Models count from 0 and there is room for twelve: model 11 is 3813, and 3814 is the rule below
// the title. A thirteenth model would print that rule as its name.
inline constexpr platform::StringId kSimpleRegModelFirst{3802};
inline constexpr platform::StringId kSimpleRegRule{3814};
inline constexpr platform::StringId kSimpleRegCoefficientHeadings1{3815};
inline constexpr platform::StringId kSimpleRegCoefficientHeadings2{3816};
inline constexpr platform::StringId kSimpleRegIntercept{3817};
inline constexpr platform::StringId kSimpleRegSlope{3818};
inline constexpr platform::StringId kSimpleRegMultiplicativeNote{3819};
inline constexpr platform::StringId kSimpleRegAnovaTitle{3820};
inline constexpr platform::StringId kSimpleRegAnovaHeadings{3821};
inline constexpr platform::StringId kSimpleRegModelRow{3822};
inline constexpr platform::StringId kSimpleRegLackOfFitRow{3823};
inline constexpr platform::StringId kSimpleRegPureErrorRow{3824};
inline constexpr platform::StringId kSimpleRegResidualRow{3825};
inline constexpr platform::StringId kSimpleRegTotalRow{3826};
inline constexpr platform::StringId kSimpleRegCorrelation{3827};
inline constexpr platform::StringId kSimpleRegRSquared{3828};
inline constexpr platform::StringId kSimpleRegPercent{3829};
inline constexpr platform::StringId kSimpleRegStandardError{3830};
inline constexpr platform::StringId kSimpleRegOutsideDomain{3831};
inline constexpr platform::StringId kSimpleRegLackOfFitTitle{3832};
inline constexpr platform::StringId kSimpleRegLackOfFitRule{3833};
inline constexpr platform::StringId kSimpleRegLackOfFitHeadings{3834};
inline constexpr platform::StringId kSimpleRegPredictionsTitle{3835};
inline constexpr platform::StringId kSimpleRegPredictionsRule{3836};
inline constexpr platform::StringId kSimpleRegPredictionsHeadings1{3837};
inline constexpr platform::StringId kSimpleRegPredictionsHeadings2{3838};
inline constexpr platform::StringId kSimpleRegComparisonTitle{3839};
inline constexpr platform::StringId kSimpleRegComparisonRule{3840};
inline constexpr platform::StringId kSimpleRegComparisonHeadings{3841};
// The same model index as in the summary, 40 ids higher: model 5 is 3807 there and 3847 here. This
// run has twelve places too, ending at 3853 before kSimpleRegNoFit, so both lists must grow and be
// reordered together.
inline constexpr platform::StringId kSimpleRegComparisonModelFirst{3842};
inline constexpr platform::StringId kSimpleRegNoFit{3854};
inline constexpr platform::StringId kSimpleRegResidualsTitle{3855};
inline constexpr platform::StringId kSimpleRegResidualsRule{3856};
inline constexpr platform::StringId kSimpleRegResidualsHeadings1{3857};
inline constexpr platform::StringId kSimpleRegResidualsHeadings2{3858};
inline constexpr platform::StringId kSimpleRegInfluenceTitle{3859};
inline constexpr platform::StringId kSimpleRegInfluenceRule{3860};
inline constexpr platform::StringId kSimpleRegInfluenceHeadings1{3861};
inline constexpr platform::StringId kSimpleRegInfluenceHeadings2{3862};
inline constexpr platform::StringId kSimpleRegAverageLeverage{3863};

// Simple Regression's graphs, Save Results and options dialogs (simpleregression_graphs.rc).
inline constexpr platform::StringId kSimpleRegFittedPlotTitle{3864};
inline constexpr platform::StringId kSimpleRegPredictedAxis{3865};
inline constexpr platform::StringId kSimpleRegObservedAxis{3866};
inline constexpr platform::StringId kSimpleRegObservedPredictedTitle{3867};
inline constexpr platform::StringId kSimpleRegResidualPlotTitle{3868};
inline constexpr platform::StringId kSimpleRegStudentizedAxis{3869};
inline constexpr platform::StringId kSimpleRegResidualAxis{3870};
inline constexpr platform::StringId kSimpleRegPredictedOfYAxis{3871};
inline constexpr platform::StringId kSimpleRegRowNumberAxis{3872};
// As with the other saved results, the odd id is the caption and the one after it the default
// column name. The captions are not evenly spaced, though: 1517 is followed by 1521, and 1523 by
// 1527, so the id of a result cannot be worked out from its position.
inline constexpr platform::StringId kSavedPredictedValues{1517};
inline constexpr platform::StringId kSavedLowerPredictionLimits{1521};
inline constexpr platform::StringId kSavedUpperPredictionLimits{1523};
inline constexpr platform::StringId kSavedLowerMeanLimits{1527};
inline constexpr platform::StringId kSavedUpperMeanLimits{1529};
inline constexpr platform::StringId kSavedResiduals{1531};
inline constexpr platform::StringId kSavedStudentizedResiduals{1533};
inline constexpr platform::StringId kSavedLeverages{1535};
inline constexpr platform::DialogId kRegressionModelDialog{233};
inline constexpr platform::DialogId kPredictionOptionsDialog{250};
inline constexpr platform::DialogId kResidualTypeOptionsDialog{251};
inline constexpr platform::DialogId kMultiRegOptionsDialog{255};
inline constexpr platform::DialogId kReportsOptionsDialog{256};
inline constexpr platform::DialogId kRegressionPlotOptionsDialog{257};
inline constexpr platform::DialogId kComponentPlotOptionsDialog{258};
inline constexpr platform::DialogId kResidualPlotOptionsDialog{259};
inline constexpr platform::DialogId kFittedPlotOptionsDialog{252};

// One-Way ANOVA and Multiple-Sample Comparison (oneway.rc).
inline constexpr platform::StringId kMultiSampleSummaryTitle{1857};
// The same string as Tabulation's kTabulationValuesFormat. Its text and its one %d serve both
// analyses, so neither can change the wording or the arguments alone. Where a format is noted
// beside an id, the caller must pass just those integers in that order.
inline constexpr platform::StringId kOneWayObservations{2901}; // %d
inline constexpr platform::StringId kOneWayLevels{3214};       // %d
inline constexpr platform::StringId kOneWayLevelTitle{3215};
inline constexpr platform::StringId kOneWayTotalRow{3216};
// Kinds 0 to 6 take 3201 to 3207 and kAnovaTitle is 3208. The means plot knows kinds up to 8 and
// has its own strings for them, so its kinds 7 and 8 must not be added to this id.
inline constexpr platform::StringId kMeansKindFirst{3201}; // + interval kind 0 .. 6
inline constexpr platform::StringId kAnovaTitle{3208};
inline constexpr platform::StringId kAnovaRule{3209};
inline constexpr platform::StringId kAnovaColumns{3210};
inline constexpr platform::StringId kAnovaBetween{3211};
inline constexpr platform::StringId kAnovaWithin{3212};
inline constexpr platform::StringId kAnovaTotal{3213};
inline constexpr platform::StringId kMeansTitle{3217};
inline constexpr platform::StringId kMeansWith{3218};
inline constexpr platform::StringId kMeansColumns1{3219};
inline constexpr platform::StringId kMeansLevelTitle{3220};
inline constexpr platform::StringId kMeansColumnsOwn{3221};
inline constexpr platform::StringId kMeansColumnsPooled{3222};
inline constexpr platform::StringId kMeansTotal{3223}; // %d
inline constexpr platform::StringId kRangeMethod{3224};
inline constexpr platform::StringId kRangePercent{3225};
// Methods 0 to 5 take 3226 to 3231; 3232 is already a column title. Method 3, for example, is
// 3229.
inline constexpr platform::StringId kRangeMethodFirst{3226}; // + method 0 .. 5
inline constexpr platform::StringId kRangeLevelTitle{3232};
inline constexpr platform::StringId kRangeColumns{3233};
inline constexpr platform::StringId kRangeContrast{3234};
inline constexpr platform::StringId kRangeLimits{3235};
inline constexpr platform::StringId kRangeFootnote{3236};
inline constexpr platform::StringId kCochranTest{3237};
inline constexpr platform::StringId kBartlettTest{3238};
inline constexpr platform::StringId kHartleyTest{3239};
inline constexpr platform::StringId kRankLevelTitle{3240};
inline constexpr platform::StringId kOneWayRankHeader{3241};
inline constexpr platform::StringId kOneWayTestStatistic{3242};
inline constexpr platform::StringId kSampleName{3301};   // %d
inline constexpr platform::StringId kSampleValues{3302}; // %d %d
inline constexpr platform::StringId kSampleRankHeader{3303};
inline constexpr platform::StringId kOneWayScatterTitle{3243};
// The next string, 3245, is the title of the value axis and has no name of its own; it is found as
// this id plus one, so the two have to stay neighbours.
inline constexpr platform::StringId kMeansPlotSample{3244}; // 3245 the value axis
inline constexpr platform::StringId kMeansPlotAnd{3246};
inline constexpr platform::StringId kMeansPlotPercent{3247};
inline constexpr platform::StringId kMeansPlotWhole{3248}; // + interval kind 0 .. 2
// For kind 5 the id is 3251 + 5 - 3 = 3253. Without the subtraction it would be 3256, the text of
// kind 8. Kinds 3 to 8 end at 3256, directly before kGroupBoxTitle.
inline constexpr platform::StringId kMeansPlotKind{3251};  // + interval kind 3 .. 8, less 3
inline constexpr platform::StringId kGroupBoxTitle{3257};
inline constexpr platform::StringId kResidualPredicted{3258}; // 3259 the row number
inline constexpr platform::StringId kResidualTitle{3260};
inline constexpr platform::StringId kResidualAxis{3261};
inline constexpr platform::StringId kSampleScatterTitle{3304}; // 3305, 3306 its axes
inline constexpr platform::StringId kSampleResidualMean{3307};
inline constexpr platform::StringId kSampleResidualTitle{3308};
inline constexpr platform::StringId kSampleResidualNumber{3309};
// Kind k of 0 to 6 has its caption at 1541 + 2k and its default column name one higher. The last,
// k = 6, gives 1553, which is kSavedGroupResiduals below.
inline constexpr platform::StringId kSavedLevelCounts{1541}; // the seven kinds, two ids apart
// Kinds 0 to 4 give 1557 to 1565, and the last column name is 1566. The next id is
// kSavedCumulativeFrequencies, so a sixth kind does not fit; the residuals are named separately
// above.
inline constexpr platform::StringId kSavedSampleCounts{1557}; // the first five kinds, two ids apart
inline constexpr platform::StringId kSavedGroupResiduals{1553};
inline constexpr platform::DialogId kMeansIntervalOptionsDialog{285};
inline constexpr platform::DialogId kRangeTestOptionsDialog{286};

// Multifactor ANOVA's option dialogs (multifactor_options.rc).
inline constexpr platform::DialogId kFactorListsDialog{302};
inline constexpr platform::DialogId kMultifactorOptionsDialog{303};
inline constexpr platform::DialogId kMultifactorRangeOptionsDialog{308};
inline constexpr platform::DialogId kFactorChoiceDialog{309};
inline constexpr platform::DialogId kMultifactorMeansPlotDialog{310};
inline constexpr platform::DialogId kInteractionPlotOptionsDialog{311};
inline constexpr platform::DialogId kExcludeEffectsDialog{767};

// Crosstabulation: its strings, options dialogs and Save Results labels (crosstab*.rc).
inline constexpr platform::StringId kCrosstabRowVariableLabel{2931};
inline constexpr platform::StringId kCrosstabColumnVariableLabel{2932};
inline constexpr platform::StringId kCrosstabObservationsFormat{2933};
inline constexpr platform::StringId kCrosstabRowsFormat{2934};
inline constexpr platform::StringId kCrosstabColumnsFormat{2935};
inline constexpr platform::StringId kCrosstabRowTotalHeading{2936};
inline constexpr platform::StringId kCrosstabTotalHeading{2937};
inline constexpr platform::StringId kCrosstabColumnTotalLabel{2938};
inline constexpr platform::StringId kCrosstabColumnPercentLabel{2939};
// One of three strings, chosen by the kind of percentages: 2940 + 0, 1 or 2. The next id, 2943, is
// the barchart's title.
inline constexpr platform::StringId kCrosstabCellContentsFirst{2940}; // 2940 to 2942 by percentages
inline constexpr platform::StringId kCrosstabBarchartTitle{2943};
inline constexpr platform::StringId kCrosstabTooFewLevels{2944};
// Nine lines for the tests, followed without a gap by the fifteen for the measures, which end at
// 2968 before the mosaic plot's title. A line added to either run would shift into the next one,
// so additions need ids from elsewhere.
inline constexpr platform::StringId kCrosstabChiSquareFirst{2945};  // 2945 to 2953: the tests' lines
inline constexpr platform::StringId kCrosstabStatisticsFirst{2954}; // 2954 to 2968: the measures' lines
inline constexpr platform::StringId kCrosstabMosaicTitle{2969};
inline constexpr platform::StringId kCrosstabColumnChartTitle{2970};
// A contingency table has its own titles for the three graphs that crosstabulation also draws.
// Here they are consecutive, 720 to 722, while crosstabulation's are 2943, 2969 and 2970, so the
// pairs have to be matched by name.
inline constexpr platform::StringId kContingencyBarchartTitle{720};
inline constexpr platform::StringId kContingencyMosaicTitle{721};
inline constexpr platform::StringId kContingencyColumnChartTitle{722};
inline constexpr platform::StringId kContingencyVariablesLabel{4179};
inline constexpr platform::StringId kSavedCellCounts{1511};
inline constexpr platform::StringId kSavedRowLabels{1513};
inline constexpr platform::StringId kSavedColumnLabels{1515};
inline constexpr platform::DialogId kBarchartOptionsDialog{275};
inline constexpr platform::DialogId kPiechartOptionsDialog{276};
inline constexpr platform::DialogId kCrosstabTableOptionsDialog{279};
inline constexpr platform::DialogId kCrosstabPlotOptionsDialog{280};
inline constexpr platform::DialogId kCrosstabChartOptionsDialog{281};

// Multiple-Variable Analysis.
inline constexpr platform::StringId kMultiVarStatisticsTitle{1858};
// The base itself is no pane's title: items count from 1, so the titles begin at 1857.
inline constexpr platform::StringId kMultiVarPaneFirst{1856}; // + item: the pane's title
inline constexpr platform::StringId kMultiVarSpearmanTitle{3321};
inline constexpr platform::StringId kMultiVarAllData{3322};
inline constexpr platform::StringId kMultiVarCompleteRows{3323}; // %d
inline constexpr platform::StringId kMultiVarConfidenceTitle{3324};
inline constexpr platform::StringId kMultiVarConfidenceColumns{3325};
inline constexpr platform::StringId kMultiVarCorrelationNote{3326};
inline constexpr platform::StringId kMultiVarSampleSizeNote{3327};
inline constexpr platform::StringId kMultiVarPValueNote{3328};
inline constexpr platform::StringId kMultiVarCovarianceNote{3329};
// Four results, with captions 1601 to 1607 two apart and column names up to 1608. Here the spacing
// is even.
inline constexpr platform::StringId kSavedCorrelations{1601};
inline constexpr platform::StringId kSavedRankCorrelations{1603};
inline constexpr platform::StringId kSavedCovariances{1605};
inline constexpr platform::StringId kSavedPartialCorrelations{1607};
inline constexpr platform::DialogId kMultiVarOptionsDialog{282};
inline constexpr platform::DialogId kMultiVarPlotOptionsDialog{284};
// Paired-Sample Comparison
inline constexpr platform::StringId kJoinAmpersand{2697};

// One-column scatterplot
inline constexpr platform::StringId kRowPlotTitle{3189};
inline constexpr platform::StringId kRowPlotAxisTitle{3190};

// Tabulation: its strings and Save Results labels (tabulation.rc).
inline constexpr platform::StringId kTabulationValuesFormat{2901};
inline constexpr platform::StringId kTabulationClassesFormat{2902};
inline constexpr platform::StringId kTabulationTableRule{2903};
inline constexpr platform::StringId kTabulationTableHeading1{2904};
inline constexpr platform::StringId kTabulationTableHeading2{2905};
inline constexpr platform::StringId kTabulationBarchartTitle{2906};
inline constexpr platform::StringId kTabulationPiechartTitle{2909};
// Captions 1507 and 1509 with column names 1508 and 1510. Crosstabulation's saved results start at
// 1511, so there is no room to add a third in sequence.
inline constexpr platform::StringId kSavedClassCounts{1507};
inline constexpr platform::StringId kSavedClassLabels{1509};

} // namespace resource_ids::wexlar

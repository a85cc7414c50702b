#pragma once

// The command ids of the program's menus, toolbars, accelerators and window menus: the numbers
// the resource scripts of WEXLAR give their items, named once here for the shell, the analyses
// and orvan-run. An analysis' own menu command stands in its layout header (records/), with
// the analysis.

namespace records::commands {

// The data sheet and its File menu items.
inline constexpr int kNewDataFile = 32769;
inline constexpr int kOpenDataFile = 32770;
inline constexpr int kSaveDataFile = 32771;
inline constexpr int kSaveDataFileAs = 32772;
inline constexpr int kDeleteCells = 32773;
inline constexpr int kInsertCells = 32774;
inline constexpr int kInsertCellsAfter = 32775;
inline constexpr int kModifyColumn = 32815;
inline constexpr int kSortData = 32820;
inline constexpr int kTransform = 32821;
inline constexpr int kCombineDataFile = 32831;
inline constexpr int kRefreshSheet = 32853;
inline constexpr int kUnsettledSheet = 32854;
inline constexpr int kTextFont = 32856;
inline constexpr int kRecode = 32934;
inline constexpr int kRecalculateFormulas = 33004;
inline constexpr int kDatabaseQuery = 33005;

// Casebooks and the program.
inline constexpr int kMergeCasebook = 32822;
inline constexpr int kNewCasebook = 32824;
inline constexpr int kOpenCasebook = 32825;
inline constexpr int kSaveCasebook = 32826;
inline constexpr int kNewCasebookFromTemplate = 32827;
inline constexpr int kExitProgram = 32828;
inline constexpr int kSecondExitProgram = 32858;
inline constexpr int kSaveCasebookAs = 32859;
inline constexpr int kGraphicsProfiles = 32869;
inline constexpr int kGraphicsOptions = 32982;

// Printing from the File menu.
inline constexpr int kPrint = 32867;
inline constexpr int kPrintPreview = 32986;
inline constexpr int kPrintPane = 32960;

// Analysis windows.
inline constexpr int kCopyMetafile = 32814;
inline constexpr int kCloseAnalysis = 32857;
inline constexpr int kNormalLayout = 32866;
inline constexpr int kDuplicateAnalysis = 32868;
inline constexpr int kCopyToPinboard = 32958;
inline constexpr int kRenameWindow = 32959;

// The window menu items every child window has.
inline constexpr int kRestoreWindow = 32860;
inline constexpr int kMoveWindow = 32861;
inline constexpr int kSizeWindow = 32862;
inline constexpr int kMinimiseWindow = 32863;
inline constexpr int kMaximiseWindow = 32864;
inline constexpr int kSystemClose = 61536;

inline constexpr int kUndo = 32865;

// Experimental designs: a new design on an empty sheet, the design of an experiment file, the
// design augmented. Each opens the design-attributes window.
inline constexpr int kCreateDesign = 32901;
inline constexpr int kOpenDesign = 32902;
inline constexpr int kAugmentDesign = 32903;

// The last of the customer module's procedures 1 to 16 (the first is kFirstCustomCommand of
// records/module_analyses_layout.h).
inline constexpr int kLastCustomProcedure = 32925;

// The Commentator.
inline constexpr int kShowCommentator = 32937;
inline constexpr int kToggleCommentator = 32938;

// The Help menu.
inline constexpr int kHelpDataSheet = 32833;
inline constexpr int kHelpCasebooks = 32834;
inline constexpr int kHelpAnalyses = 32835;
inline constexpr int kHelpGraphs = 32836;
inline constexpr int kHelpTutorial = 32838;
inline constexpr int kWindowHelp = 32962;
inline constexpr int kHelpQualityControl = 32970;
inline constexpr int kHelpTimeSeries = 32971;
inline constexpr int kHelpExperimentalDesign = 32972;
inline constexpr int kHelpMultivariateMethods = 32973;
inline constexpr int kHelpRegressionModels = 32974;
inline constexpr int kHelpBasicStatistics = 32975;

// The Pinboard's File menu items.
inline constexpr int kOpenPinboard = 32996;
inline constexpr int kNewPinboard = 32997;
inline constexpr int kSavePinboard = 32998;
inline constexpr int kSavePinboardAs = 32999;

// The standard commands.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kPageSetup = 57605;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kSendMail = 57612;
inline constexpr int kFirstRecentFile = 57616;
inline constexpr int kLastRecentFile = 57619;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kPasteLink = 57638;
inline constexpr int kAbout = 57664;
inline constexpr int kApplicationExit = 57665;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpKeyboard = 57668;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kHelpFinder = 57671;
inline constexpr int kOleEdit = 57856;
inline constexpr int kLinks = 57857;

// An analysis window's own commands.
namespace analysis_window {
inline constexpr int kInput = 125;
inline constexpr int kTabularOptions = 123;
inline constexpr int kGraphicalOptions = 124;
inline constexpr int kSystemClose = 127;
} // namespace analysis_window

// A text pane's commands (its Copy to Pinboard shares its id with the graph's Reset Viewpoint).
namespace text_pane {
inline constexpr int kPaneOptions = 32940;
inline constexpr int kAnalysisOptions = 32941;
inline constexpr int kCopyToPinboard = 32952;
} // namespace text_pane

// A graph pane's commands.
namespace graph_pane {
inline constexpr int kPaneOptions = 32942;
inline constexpr int kAnalysisOptions = 32943;
inline constexpr int kCopyToPinboard = 32944;
} // namespace graph_pane

// The graph style commands, and the ids they answer to outside an enlarged graph.
namespace style {
inline constexpr int kTextFormat = 32946;
inline constexpr int kAxisFormat = 32947;
inline constexpr int kFillStyle = 32948;
inline constexpr int kGraphStyle = 32949;
inline constexpr int kLineStyle = 32950;
inline constexpr int kPointStyle = 32951;
inline constexpr int kResetViewpoint = 32952;
inline constexpr int kTextFormatOutside = 32961;
inline constexpr int kUndo = 32989;
inline constexpr int kDeleteText = 32990;
} // namespace style

// The Pinboard window's commands.
namespace pinboard {
inline constexpr int kNextPage = 119;
inline constexpr int kPreviousPage = 120;
inline constexpr int kFirstPage = 121;
inline constexpr int kLastPage = 244;
inline constexpr int kClearPinboard = 32957;
inline constexpr int kClearPage = 32991;
inline constexpr int kDeletePage = 32992;
inline constexpr int kInsertPage = 32993;
inline constexpr int kCopyPageMetafile = 32994;
inline constexpr int kLayout = 32995;
inline constexpr int kToolPalette = 33000;
inline constexpr int kFormat = 33001;
inline constexpr int kHide = 33002;
inline constexpr int kUnlink = 33003;
} // namespace pinboard

} // namespace records::commands

namespace orvan {
namespace commands = records::commands;
} // namespace orvan

# The module id check refuses a string id handed to LoadResString as a number, a control handed
# to the dialog exchange, getDlgItem or gotoDlgCtrl as a number, an integer constant holding a
# string id of the module's resource module or of resources/common and a dialog template or
# help constant holding a number, a table of control or string ids written as numbers (an
# array named for them, or the list a loop over ids runs over) and a template or help context
# handed to a dialog as a number (its constructor's or base's arguments, a declared input,
# setHelp), a string id handed to a text helper of the file (a function or lambda that hands
# its int parameter on to LoadResString or to another such helper) and an enum holding string
# ids, and passes names, numbers that are no ids, the Commentator's sentence tables and
# helpers, comments and texts. A small tree per case under WORK: a module folder bound to a resource
# module whose scripts hold strings 3004 and 9143, and the case's file. Run by ctest with CHECK
# and WORK set.
set(binding "ORVAN_MODULE_BINDING(Sample, \"SAMPLE\", interpretation)\n")
set(strings "STRINGTABLE\nBEGIN\n    9143, \"Autocorrelations\"\nEND\n")
set(common "STRINGTABLE\nBEGIN\n    3004  \"Dependent variable: \"\nEND\n")
set(cases
  "clean|modules/sample/fine.cpp|text += mf::LoadResString(ids::kAcfTitle + 2)"
  "clean|modules/sample/fine.cpp|mf::ExchangeDoubleField(dx, ids::kLevelField, level)"
  "clean|modules/sample/fine.cpp|constexpr int kWidth = 9142"
  "clean|modules/sample/fine.cpp|constexpr int kTitle = ids::kAcfTitle"
  "clean|modules/sample/fine.cpp|// LoadResString(9143) and constexpr int kTitle = 9143"
  "clean|modules/sample/fine.cpp|const char* text = \"LoadResString(9143)\""
  "clean|modules/sample/fine.cpp|if (DialogItem* item = getDlgItem(ids::kMaskField + k)) gotoDlgCtrl(fields()[2])"
  "clean|modules/sample/fine.cpp|dx.number(ids::kLevelField, level, 15)"
  "clean|modules/sample/fine.cpp|constexpr int kHelpButton = 9\nconstexpr int kDialogWidth = 300"
  "clean|modules/other/fine.cpp|constexpr int kTitle = 9143"
  "clean|modules/sample/fine.cpp|constexpr int kFields[] = {ids::kFirstField, ids::kFirstField + 1}"
  "clean|modules/sample/fine.cpp|constexpr double kLimits[] = {100.0, 250}\nfor (int n : {2, 3, 5}) total += n"
  "clean|modules/sample/sample_interpret.cpp|constexpr int kOpeningWords[] = {8431, 8432}"
  "clean|modules/sample/fine.cpp|CRunsDlg::CRunsDlg(int v) : ChartDialog(ids::kRunsTemplate, v == 1 ? ids::kRunsHelp : 0) {}"
  "clean|modules/sample/fine.h|explicit CTailAreasDlg(int help) : CFiveValuesDlg(ids::kTailAreasTemplate, help, false) {}"
  "clean|modules/sample/fine.h|inline constexpr orvan::AnalysisInput kInput{.dialog = ids::kInputTemplate, .help = ids::kInputHelp, .fields = kFields}"
  "clean|modules/sample/fine.cpp|return CPickDialog(std::max(2, rows), 64).doModal()\nsetHelp(kHelp[std::clamp(variant, 0, 3)])"
  "clean|modules/sample/fine.cpp|relabel(ids::kSecondLimitsGroup, ids::kNpPrompt + 3 * (variant - 1))\nenableControls({ids::kEdit1, ids::kLabel1}, rows > 100)\nitem->enable(rows >= 100)"
  "clean|modules/sample/fine.cpp|if (id == ids::kExcludeButton && id - ids::kFirstRadio < 3 && count >= 176) radio->setCheck(ids::kFirstRadio + k == id)"
  "clean|modules/sample/fine.cpp|switch (id) {\ncase ids::kCubeRadio:\n    plot(id == ids::kCubeRadio ? 3 : 2)\n}\nswitch (code) {\ncase 1978:\n    enable(ids::kCubeRadio, true)\n}"
  "clean|modules/sample/sample_interpret.cpp|for (int id = 8880 id <= 8884 ++id)\n    say(id)"
  "clean|modules/sample/fine.cpp|mf::ShowWarningFormatted(ids::kFieldOutsideLimits, {field, 100, 250})\ndx.fail(mixture ? ids::kNamedAsComponent : ids::kNamedAsFactor, {name})"
  "clean|modules/sample/fine.cpp|record.errorMessageId = ids::kAllValuesEqual\nif (check.message == 0 && record.errorMessageId != ids::kInputNotInFile) return 1"
  "clean|modules/sample/fine.cpp|constexpr orvan::AnalysisField kSelection{.table = orvan::InputTable::Selection, .control = ids::kSelectField}"
  "clean|modules/sample/fine.cpp|constexpr SampleControls kOneSample{ids::kEdit2, ids::kEdit5}\nconstexpr int kFactorRows[] = {16, 12}\nconstexpr Variant kVariants[] = {{cc::kSubgroupDialog, 1, ids::kXBarAndSCaption, ids::kXBarAndSHelp}}"
  "clean|modules/sample/fine.cpp|std::string text(int id)\n{\n    return mf::LoadResString(id)\n}\nout += text(ids::kAcfTitle) + text(rows > 1 ? ids::kOne : ids::kAcfTitle + 1)"
  "clean|modules/sample/fine.cpp|std::string text(int id)\n{\n    return mf::LoadResString(id)\n}\nstd::string counted(int id, long long count)\n{\n    return text(id) + std::to_string(count)\n}\nout += counted(ids::kCases, 3004) + record.text(9143) + view->text(3004)"
  "clean|modules/sample/fine.cpp|std::string label(int id)\n{\n    return names[id]\n}\nstd::string text(int id)\n{\n    if (id > 0) {\n        return mf::LoadResString(id)\n    }\n    return {}\n}\nout += label(9143) + text(ids::kAcfTitle)"
  "clean|modules/sample/fine.cpp|for (int id : ids) {\n    mf::LoadResString(id)\n}\nif (int shown = count(9143)) {\n    show(shown)\n}"
  "clean|modules/sample/fine.h|enum Style : int { kLine = 100, kBars = 9142, kTitleFirst = ids::kAcfTitle }"
  "clean|modules/sample/sample_interpret.cpp|std::string sentence(int id)\n{\n    return mf::LoadResString(id)\n}\nsay(sentence(9143))\nenum : int { kOpening = 9143 }"
  "string|modules/sample/broken.cpp|text += mf::LoadResString(9143)"
  "string in an expression|modules/sample/broken.cpp|g.title = mf::LoadResString(rows > 1 ? 9143 : ids::kOne)"
  "exchanged control|modules/sample/broken.cpp|mf::ExchangeIntField(dx, 141, classes)"
  "checked control|modules/sample/broken.cpp|dx.check(107 + k, shown[k])"
  "number exchanged|modules/sample/broken.cpp|dx.comboIndex(347, response)"
  "control asked for|modules/sample/broken.cpp|if (DialogItem* field = getDlgItem(141 + field)) field->enable(on)"
  "focus moved|modules/sample/broken.cpp|gotoDlgCtrl(mode == 0 ? 176 : ids::kPairSecond)"
  "control in an inner call|modules/sample/broken.cpp|gotoDlgCtrl(std::max(ids::kFirst, 147))"
  "module constant|modules/sample/broken.cpp|constexpr int kAcfTitle = 9143"
  "control table|modules/sample/broken.cpp|constexpr int kModeRadios[] = {176, ids::kSecondRadio}"
  "string table|modules/sample/broken.h|inline constexpr std::array<int, 2> kAxisTitles{ids::kTitle, 3638}"
  "nested table|modules/sample/broken.cpp|constexpr InputField kFields[] = {{ids::kDataEdit, 119, false}, {117, 120, true}}"
  "loop over ids|modules/sample/broken.cpp|for (int id : {141, 306})\n    enable(id)"
  "template constant|modules/sample/broken.cpp|constexpr int kModelTemplate = 497"
  "dialog constant|modules/sample/broken.h|inline constexpr platform::DialogId kInputDialog{495}"
  "help constant|modules/sample/broken.cpp|constexpr int kExcludeHelp = 11133"
  "common constant|modules/sample/broken.h|inline constexpr platform::StringId kDependent{3004}"
  "unbound folder|modules/framework/broken.cpp|constexpr int kDependent = 3004"
  "template handed to a base|modules/sample/broken.cpp|CRunsDlg::CRunsDlg() : ChartDialog(438, ids::kRunsHelp) {}"
  "help chosen for a base|modules/sample/broken.cpp|CLevelDlg::CLevelDlg(int s)\n    : RegressionDialog(ids::kLevelTemplate, s == 1   ? 40041\n                                            : ids::kLevelHelp)"
  "template in a header|modules/sample/broken.h|explicit CTailAreasDlg(int help) : CFiveValuesDlg(133, help, false) {}"
  "declared input's template|modules/sample/broken.h|inline constexpr orvan::AnalysisInput kInput{.dialog = 788, .help = ids::kInputHelp}"
  "declared input's help|modules/sample/broken.h|inline constexpr orvan::AnalysisInput kInput{.dialog = ids::kInputTemplate,\n    .help = 40001, .fields = kFields}"
  "help set|modules/sample/broken.cpp|setHelp(variant == 1 ? 8109 : ids::kCusumHelp)"
  "help context set|modules/sample/broken.cpp|setHelpContext(mode == 0 ? 40285 : ids::kRidgeHelp)"
  "control relabelled|modules/sample/broken.cpp|relabel(426, ids::kSChartLabel)"
  "string relabelling|modules/sample/broken.cpp|relabel(ids::kSecondLimitsGroup, 4261 + 3 * (variant - 1))"
  "controls enabled|modules/sample/broken.cpp|enableControls({ids::kEdit1, 306}, on)"
  "field shown|modules/sample/broken.cpp|showOptional(145, standardMean)"
  "caption chosen|modules/sample/broken.cpp|captionOf(variant, {0, 9010, ids::kResidualCaption})"
  "id in a range|modules/sample/broken.cpp|if (id >= 176 && id <= ids::kLastRadio) method = id - ids::kFirstRadio"
  "id offset|modules/sample/broken.cpp|request.method = id - 176"
  "id matched|modules/sample/broken.cpp|radio->setCheck(176 + k == id ? 1 : 0)"
  "case of a control|modules/sample/broken.cpp|switch (id) {\ncase ids::kSurfaceRadio:\n    plot(0)\n    break\ncase 234: {\n    enable(ids::kShowPointsBox, true)\n}\n}"
  "message shown|modules/sample/broken.cpp|mf::ShowWarningById(1185)"
  "message formatted|modules/sample/broken.cpp|warn(4211, {a})"
  "exchange failed|modules/sample/broken.cpp|dx.fail(mixture ? 9306 : ids::kNamedAsFactor, {name})"
  "error message set|modules/sample/broken.cpp|record->errorMessageId = 1042"
  "message compared|modules/sample/broken.cpp|if (check.message == 9278) adjusted = true"
  "declared control|modules/sample/broken.h|constexpr orvan::AnalysisField kSelection{.table = orvan::InputTable::Selection, .control = 117}"
  "table named by its type|modules/sample/broken.cpp|constexpr SampleControls kOneSample{142, 145, ids::kEdit3}"
  "table of texts|modules/sample/broken.cpp|constexpr ReportTexts kReportTexts[] = {{1, 7652, 0, 0, ids::kSigmasBeyondLimits}}"
  "table three braces deep|modules/sample/broken.cpp|constexpr std::array<std::array<int, 3>, 2> kRowFields = {{{ids::kEdit1, ids::kEdit2, ids::kEdit3}, {144, 145, 146}}}"
  "table of results|modules/sample/broken.h|inline constexpr int kRidgeSavedResults[] = {ids::kSavedPredicted, 1531}"
  "text helper|modules/sample/broken.cpp|std::string text(int id)\n{\n    return mf::LoadResString(id)\n}\nout += text(9143) + kEnd"
  "helper of a helper|modules/sample/broken.cpp|std::string text(int id)\n{\n    return mf::LoadResString(id)\n}\nstd::string counted(const Record& r, int id, long long count)\n{\n    std::string s = text(id)\n    return s + std::to_string(count)\n}\nout += counted(r, rows > 1 ? 9143 : ids::kOne, rows)"
  "lambda helper|modules/sample/broken.cpp|const auto line = [&](int label, const Interval& v) {\n    out += mf::LoadResString(label) + format(v)\n}\nline(3004, interval)"
  "helper after a function that keeps its number|modules/sample/broken.cpp|std::string label(int id)\n{\n    return names[id]\n}\nstd::string text(int id)\n{\n    if (id > 0) {\n        return mf::LoadResString(id)\n    }\n    return {}\n}\nout += label(ids::kOne) + text(9143)"
  "enum of strings|modules/sample/broken.h|enum : int {\n    kMeans = 9143,\n    kRanges = kMeans + 2,\n}")
include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
run_check_cases("The module id check" "${cases}"
  "modules/sample/binding.cpp|${binding};resources/SAMPLE/main.rc|${strings};resources/common/labels.rc|${common}")

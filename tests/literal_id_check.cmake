# The module id check refuses a string id handed to LoadResString as a number, a control handed
# to the dialog exchange as a number and an integer constant holding a string id of the
# module's resource module or of resources/common, and passes names, numbers that are no ids,
# comments and texts. A small tree per case under WORK: a module folder bound to a resource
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
  "clean|modules/other/fine.cpp|constexpr int kTitle = 9143"
  "string|modules/sample/broken.cpp|text += mf::LoadResString(9143)"
  "string in an expression|modules/sample/broken.cpp|g.title = mf::LoadResString(rows > 1 ? 9143 : ids::kOne)"
  "exchanged control|modules/sample/broken.cpp|mf::ExchangeIntField(dx, 141, classes)"
  "checked control|modules/sample/broken.cpp|dx.check(107 + k, shown[k])"
  "module constant|modules/sample/broken.cpp|constexpr int kAcfTitle = 9143"
  "common constant|modules/sample/broken.h|inline constexpr platform::StringId kDependent{3004}"
  "unbound folder|modules/framework/broken.cpp|constexpr int kDependent = 3004")
include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
run_check_cases("The module id check" "${cases}"
  "modules/sample/binding.cpp|${binding};resources/SAMPLE/main.rc|${strings};resources/common/labels.rc|${common}")

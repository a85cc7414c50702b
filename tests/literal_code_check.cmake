# The literal-code check refuses a code or a menu command written as a number in a source file,
# and passes the names, a layout header's own numbers, resource scripts, comments, and numbers
# that only contain a code's digits. A small tree per case under WORK: a layout header naming
# one code and one command, and the case's file. Run by ctest with CHECK and WORK set.
set(layout "namespace records::sample {\ninline constexpr int kSampleCode = 1888\;\ninline constexpr int kSampleCommand = 32791\;\n}\n")
set(cases
  "clean|shell/fine.cpp|int code = records::sample::kSampleCode"
  "clean|shell/fine.cpp|// the code 1888 and the command 32791"
  "clean|resources/WEXLAR/fine.rc|32791 MENUITEM"
  "clean|kit/fine.cpp|double x = 1.0 / 1888.0 + 18880 + k1888"
  "clean|records/other_layout.h|inline constexpr int kOtherCode = 1888"
  "code|shell/broken.cpp|if (code == 1888) return 0"
  "command|modules/regression/broken.cpp|constexpr int kCommand = 32791"
  "quoted|tools/broken.cpp|const char* command = \"32791\""
  "record header|records/broken.h|inline constexpr int kCode = 1888")
include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
run_check_cases("The literal-code check" "${cases}" "records/sample_layout.h|${layout}")

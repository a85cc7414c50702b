# The layering check refuses each of its rules broken once, and passes a tree that keeps them:
# a small tree per case under WORK, the check run on it with cmake -P. Run by ctest with CHECK
# (the check's script) and WORK (a scratch folder) set.
set(cases
  "clean|kit/fine.cpp|#include \"kit/number_text.h\""
  "clean|modules/framework/fine.cpp|#include \"datasheet/data_access.h\""
  "shell|analysis/oneway/broken.cpp|#include \"shell/proc_frame.h\""
  "kit Qt|kit/broken.cpp|#include <QString>"
  "kit Qt type|kit/broken.cpp|static QString text"
  "kit graphics|kit/broken.cpp|#include \"graphics/lumira.h\""
  "kit data sheet|kit/broken.cpp|#include \"datasheet/data_access.h\""
  "kit framework|kit/broken.cpp|#include \"analysis/framework/program_context.h\""
  "module analysis|modules/regression/broken.cpp|#include \"analysis/oneway/group_statistics.h\""
  "module Qt|modules/regression/broken.cpp|#include <QWidget>"
  "module grid control|modules/framework/broken.cpp|#include \"calllayer/grid_control.h\"")
include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
run_check_cases("The layering check" "${cases}" "")

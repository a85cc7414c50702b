# The layering check refuses each of its rules broken once, and passes a tree that keeps them
# (a module's reach included: the data sheet's and the Commentator's exports it may include):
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
  "module grid control|modules/framework/broken.cpp|#include \"calllayer/grid_control.h\""
  "clean|modules/design/fine.cpp|#include \"datasheet/experiment_file.h\""
  "clean|modules/quality/fine.cpp|#include \"commentary/notarin.h\""
  "clean|modules/framework/fine.cpp|#include \"adapters/sheet_adapter.h\""
  "clean|modules/quality/fine.cpp|#include \"chart_factor_rows.inc\""
  "module data sheet inside|modules/regression/broken.cpp|#include \"datasheet/data_sheet.h\""
  "module Commentator inside|modules/basic2/broken.cpp|#include \"commentary/routing.h\""
  "module adapters|modules/regression/broken.cpp|#include \"adapters/sheet_adapter.h\""
  "module graphics engine|modules/quality/broken.cpp|#include \"graphics/lumira.h\""
  "module program shell|modules/timeseries/broken.cpp|#include \"shell/main_frame.h\""
  "module driver|modules/basic3/broken.cpp|#include \"tools/headless_run.h\"")
include(${CMAKE_CURRENT_LIST_DIR}/check_cases.cmake)
run_check_cases("The layering check" "${cases}" "")

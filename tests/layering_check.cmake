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
set(failures "")
set(index 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 rule)
  list(GET parts 1 path)
  list(GET parts 2 line)
  math(EXPR index "${index} + 1")
  set(tree "${WORK}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${path}" "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DORVAN_SOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE message)
  if(rule STREQUAL "clean" AND NOT result EQUAL 0)
    string(APPEND failures "\n  ${path} (${line}) was refused:${message}")
  elseif(NOT rule STREQUAL "clean" AND result EQUAL 0)
    string(APPEND failures "\n  rule '${rule}': ${path} (${line}) passed")
  elseif(NOT rule STREQUAL "clean" AND NOT message MATCHES "${path}")
    string(APPEND failures "\n  rule '${rule}': the refusal does not name ${path}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The layering check does not hold its rules:${failures}")
endif()

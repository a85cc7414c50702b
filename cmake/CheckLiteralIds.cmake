# Fails when a module file writes a string or dialog control id as a number: each names it from
# its resource module's id header (resources/<MODULE>/<module>_ids.h, which holds the shared ids
# of resources/common/analysis_ids.h too). Run by the build: cmake -P with ORVAN_SOURCE_DIR set.
#
# Refused in modules/ (comments after // are not read):
#   - a number in the id handed to LoadResString;
#   - a number as the control of the dialog exchange (the Exchange...Field routines,
#     exchangeChecked and the data exchange's own dx.text, dx.check, dx.radio, dx.number, ...);
#   - a number in the control handed to getDlgItem or gotoDlgCtrl, or to the dialogs' own
#     control helpers (the list enableControls takes, the first argument of showOptional,
#     readOptional, enableControl, enable(d), setChecked and checked after the dialog they may
#     take first; not an item's own item->enable(bool)), or in the arguments of relabel and
#     captionOf (controls and strings);
#   - a number compared with a control id (`id == 436`, `id >= 176`, `176 + k == id`, `id - 176`)
#     or a case label of a `switch (id)`;
#   - a number as the message of the module's message routines (ShowWarningById,
#     ShowWarningFormatted, ShowInfoById, AskYesNoById, the data exchange's fail and a
#     dialog's warn), or set into or compared with a message id (`errorMessageId = 1042`,
#     `check.message == 9278`, `fit.error = 1139`);
#   - an integer constant whose value is a string id of the folder's resource module (the module
#     its binding, ORVAN_MODULE_BINDING, names) or of resources/common;
#   - an integer constant named as a dialog template or help context (k...Dialog, k...Template,
#     k...Help) that holds a number: those ids live in the id headers too.
#   - a table of ids: an array or constant whose name or type ends in a word of `id_words`
#     (up to three levels of braces) or the list a `for (int id : {...})` loop runs over,
#     holding a number of three digits or more. The
#     interpretation files (and their shared sentences) are not read for this form: the
#     Commentator's sentences keep their numbers, as the built-in Commentator's do;
#   - a dialog template or help context handed on as a number of three digits or more: in the
#     arguments of a call to a name holding Dialog or Dlg (a dialog's constructor or its base's,
#     one level of parentheses inside), in `.dialog =` or `.help =` of a declared input, or in
#     setHelp, setHelpContext or useHelpContext;
#   - a control of a declared input's field written as a number (`.control = 117`);
#   - a string id of the folder's resource module or of resources/common written as a number in
#     an argument that a text helper of the file hands on: a function or lambda defined there
#     that hands an int parameter on to LoadResString or to another such helper
#     (`std::string text(int id) { return mf::LoadResString(id); }` called as `text(4133)`, one
#     level of parentheses inside the call), or as a value of an enum. The interpretation files
#     and their shared sentences are not read for this form either.
cmake_policy(SET CMP0057 NEW)
set(id_words "Fields|Controls|Buttons|Radios|Boxes|Checks|Edits|Arrows|Lists|Labels|Captions|Titles|Names|Words|Help|Contexts|Strings|Ids|Texts|Variants|Kinds|Forms|Rows|Results")

# The string ids of the scripts in a resource folder: the lines of its string tables.
function(string_ids_of folder out)
  file(GLOB scripts "${folder}/*.rc")
  set(ids "")
  foreach(script IN LISTS scripts)
    file(STRINGS "${script}" lines REGEX "^[ \t]*[0-9]+[ \t]*,?[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^[ \t]*([0-9]+)" ignored "${line}")
      if(CMAKE_MATCH_1 GREATER_EQUAL 100)
        list(APPEND ids "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES ids)
  set(${out} "${ids}" PARENT_SCOPE)
endfunction()

# The numbers of at least three digits standing alone in a text.
function(numbers_in text out)
  string(REGEX MATCHALL "[0-9A-Za-z_.]*[0-9][0-9][0-9][0-9A-Za-z_.]*" tokens "${text}")
  set(found "")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^[1-9][0-9]+$")
      list(APPEND found "${token}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends "<kind> <numbers>" to the list `out` names for each match of `pattern` in `text` that
# holds a number of three digits or more.
function(numbers_in_matches pattern kind text out)
  string(REGEX MATCHALL "${pattern}" matches "${text}")
  set(found "${${out}}")
  foreach(match IN LISTS matches)
    numbers_in("${match}" numbers)
    if(numbers)
      list(APPEND found "${kind} ${numbers}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The body of the function or lambda whose header ends `text` at its opening brace: the braces
# matched up to five levels deep, else up to the next closing brace at the start of a line.
function(body_after text out)
  set(level "[^{}]*")
  foreach(depth RANGE 1 5)
    set(level "([^{}]|{${level}})*")
  endforeach()
  string(REGEX MATCH "^{${level}}" body "${text}")
  if(NOT body)
    string(FIND "${text}" "\n}" end)
    string(SUBSTRING "${text}" 0 ${end} body)
  endif()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

# The arguments of a call, `f(a, g(b, c), {d, e})` giving a, g(b c) and {d e}: the commas and
# brackets inside its inner parentheses and braces are blanked out.
function(call_arguments call out)
  string(FIND "${call}" "(" open)
  math(EXPR open "${open} + 1")
  string(LENGTH "${call}" length)
  math(EXPR length "${length} - ${open} - 1")
  string(SUBSTRING "${call}" ${open} ${length} inner)
  string(REGEX MATCH "\\([^()]*\\)|{[^{}]*}" group "${inner}")
  while(group)
    string(REGEX REPLACE "[(){},]" " " flat "${group}")
    string(REPLACE "${group}" "${flat}" inner "${inner}")
    string(REGEX MATCH "\\([^()]*\\)|{[^{}]*}" group "${inner}")
  endwhile()
  string(REPLACE "," ";" arguments "${inner}")
  set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

# The text helpers a file defines: the functions and lambdas that hand an int parameter on to
# LoadResString or to another of them, found until no more are. Each as `name=positions`: the
# positions, from 0, of the arguments it hands on.
function(text_helpers_of text out)
  set(candidates "")
  set(rest "${text}")
  set(name_part "(([A-Za-z_][A-Za-z0-9_]*)[ \t\n]*|([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*\\[[^]@]*\\][ \t\n]*)")
  set(params "\\(([^()@{}]*,)?[ \t\n]*(const[ \t]+)?int[ \t]+[A-Za-z_][A-Za-z0-9_]*[^()@{}]*\\)")
  set(header ON)
  while(header)
    string(REGEX MATCH "(^|[^A-Za-z0-9_])${name_part}${params}[ \t\n]*(const[ \t\n]*|mutable[ \t\n]*)?(->[^{@]*)?{" header "${rest}")
    if(NOT header)
      break()
    endif()
    set(name "${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
    string(FIND "${rest}" "${header}" at)
    string(LENGTH "${header}" length)
    math(EXPR at "${at} + ${length} - 1")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    if(name MATCHES "^(if|for|while|switch|catch|return)$")
      continue()
    endif()
    # The int parameters by position (the commas of a template's arguments do not part them).
    string(REGEX MATCH "\\(([^()@{}]*)\\)[^()]*$" ignored "${header}")
    string(REGEX REPLACE "<[^<>]*>" "" list "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "<[^<>]*>" "" list "${list}")
    string(REPLACE "," ";" list "${list}")
    set(ints "")
    set(position 0)
    foreach(parameter IN LISTS list)
      if(parameter MATCHES "^[ \t\n]*(const[ \t]+)?int[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
        list(APPEND ints "${position}=${CMAKE_MATCH_2}")
      endif()
      math(EXPR position "${position} + 1")
    endforeach()
    body_after("${rest}" body)
    string(REPLACE ";" "," ints "${ints}")
    list(APPEND candidates "${name}|${ints}|${body}")
    string(SUBSTRING "${rest}" 1 -1 rest)
  endwhile()
  set(helpers "LoadResString")
  set(handed_LoadResString 0)
  set(found TRUE)
  while(found)
    set(found FALSE)
    string(REPLACE ";" "|" alternatives "${helpers}")
    foreach(candidate IN LISTS candidates)
      string(FIND "${candidate}" "|" bar)
      string(SUBSTRING "${candidate}" 0 ${bar} name)
      if(name IN_LIST helpers)
        continue()
      endif()
      math(EXPR bar "${bar} + 1")
      string(SUBSTRING "${candidate}" ${bar} -1 candidate)
      string(FIND "${candidate}" "|" bar)
      string(SUBSTRING "${candidate}" 0 ${bar} ints)
      string(REPLACE "," ";" ints "${ints}")
      math(EXPR bar "${bar} + 1")
      string(SUBSTRING "${candidate}" ${bar} -1 body)
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_.>])(${alternatives})\\(([^()@]|\\([^()@]*\\))*\\)" calls "${body}")
      set(handed "")
      foreach(call IN LISTS calls)
        string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)\\(" ignored "${call}")
        set(callee "${CMAKE_MATCH_1}")
        call_arguments("${call}" arguments)
        list(LENGTH arguments count)
        foreach(at IN LISTS handed_${callee})
          if(at LESS count)
            list(GET arguments ${at} argument)
            foreach(int IN LISTS ints)
              string(REGEX MATCH "^([0-9]+)=(.*)$" ignored "${int}")
              set(position "${CMAKE_MATCH_1}")
              if(argument MATCHES "(^|[^A-Za-z0-9_])${CMAKE_MATCH_2}([^A-Za-z0-9_]|$)")
                list(APPEND handed "${position}")
              endif()
            endforeach()
          endif()
        endforeach()
      endforeach()
      if(NOT handed STREQUAL "")
        list(REMOVE_DUPLICATES handed)
        list(APPEND helpers "${name}")
        set(handed_${name} "${handed}")
        set(found TRUE)
      endif()
    endforeach()
  endwhile()
  set(result "")
  foreach(helper IN LISTS helpers)
    if(NOT helper STREQUAL "LoadResString")
      string(REPLACE ";" "," positions "${handed_${helper}}")
      list(APPEND result "${helper}=${positions}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# A source's text as the checks read it: @ standing in for a semicolon (which separates the items
# of a CMake list), comments after // and the texts in quotes blanked out.
function(code_of source out)
  file(READ "${source}" text)
  string(REPLACE ";" "@" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Appends a file's faults, if it has any, to `faults`.
macro(add_faults name named)
  if(NOT "${named}" STREQUAL "")
    set(listed "${named}")
    list(REMOVE_DUPLICATES listed)
    string(REPLACE ";" ", " listed "${listed}")
    string(APPEND faults "\n  ${name}: ${listed}")
  endif()
endmacro()

string_ids_of("${ORVAN_SOURCE_DIR}/resources/common" common_ids)
set(faults "")
file(GLOB folders LIST_DIRECTORIES true "${ORVAN_SOURCE_DIR}/modules/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.cpp")
  set(module_ids "${common_ids}")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" bindings REGEX "^ORVAN_MODULE_BINDING[A-Z_]*\\(.*\"[A-Z]+\"")
    foreach(binding IN LISTS bindings)
      string(REGEX MATCH "\"([A-Z]+)\"" ignored "${binding}")
      string_ids_of("${ORVAN_SOURCE_DIR}/resources/${CMAKE_MATCH_1}" own_ids)
      list(APPEND module_ids ${own_ids})
    endforeach()
  endforeach()
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ORVAN_SOURCE_DIR}" "${source}")
    code_of("${source}" text)
    set(named "")
    # The id LoadResString is handed (one level of parentheses inside it).
    numbers_in_matches("LoadResString\\(([^()@]|\\([^()@]*\\))*\\)" string "${text}" named)
    # The control the dialog exchange is handed.
    string(REGEX MATCHALL
           "(Exchange(Double|Int|UInt)Field|ExchangeOptionalDouble|exchangeChecked)\\([ \t\n]*[A-Za-z_]+,[ \t\n]*[0-9]+|dx\\.(check|radio|text|number|integer|listIndex|comboIndex|slider)\\([ \t\n]*[0-9]+"
           calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX MATCH "[0-9]+$" number "${call}")
      list(APPEND named "control ${number}")
    endforeach()
    # The control a dialog is asked for or moves the focus to (one level of parentheses inside).
    numbers_in_matches("(getDlgItem|gotoDlgCtrl)\\(([^()@]|\\([^()@]*\\))*\\)" control "${text}" named)
    numbers_in_matches(
      "(^|[^A-Za-z0-9_])(relabel|captionOf)\\(([^()@]|\\([^()@]*\\))*\\)|enableControls\\([ \t\n]*{[^{}@]*}|(^|[^A-Za-z0-9_.>])(showOptional|readOptional|enableControl|enabled?|setChecked|checked)\\((\\*this,[ \t]*)?([^,()@]|\\([^()@]*\\))*"
      control "${text}" named)
    # A control compared with the id a dialog's command names, or a case of a switch over it (the
    # interpretation files' loops over sentence ids are not read).
    if(NOT name MATCHES "_interpret\\.|_sentences\\.")
      numbers_in_matches(
        "(^|[^A-Za-z0-9_.>])id[ \t]*(==|!=|<=|>=|<|>|-)[ \t]*[0-9]+|[0-9]+[ \t]*(\\+[ \t]*[A-Za-z_]+[ \t]*)?(==|!=|<=|>=)[ \t]*id([^A-Za-z0-9_]|$)"
        control "${text}" named)
    endif()
    string(REGEX MATCHALL "switch[ \t]*\\([ \t]*id[ \t]*\\)[ \t\n]*{([^{}]|{([^{}]|{[^{}]*})*})*}" switches "${text}")
    foreach(body IN LISTS switches)
      numbers_in_matches("case[ \t]+[0-9]+[ \t]*:" control "${body}" named)
    endforeach()
    # The message a message routine shows (its first argument, one level of parentheses inside),
    # and a message id set or compared.
    numbers_in_matches(
      "(ShowWarningById|ShowWarningFormatted|ShowInfoById|AskYesNoById|\\.fail|(^|[^A-Za-z0-9_])warn)\\(([^,()@]|\\([^()@]*\\))*"
      message "${text}" named)
    numbers_in_matches("([Mm]essage(Id)?|(\\.|->)error)[ \t]*(==|!=|=)[ \t]*[0-9]+" message "${text}" named)
    # The control of a declared input's field.
    numbers_in_matches("\\.control[ \t\n]*=[ \t\n]*[^,}@]*" control "${text}" named)
    # Tables of ids: an array named for its controls or strings, or the ids a loop runs over.
    if(NOT name MATCHES "_interpret\\.|_sentences\\.")
      set(braces "{([^{}@]|{([^{}@]|{[^{}@]*})*})*}")
      numbers_in_matches(
        "(k[A-Za-z0-9_]*(${id_words})|[A-Za-z0-9_]*(${id_words})[ \t]+k[A-Za-z0-9_]*)(\\[[^]@]*\\])?[ \t\n]*=?[ \t\n]*${braces}|for[ \t]*\\([a-z ]*int[ \t]+[A-Za-z_]+[ \t]*:[ \t\n]*{[^{}@]*}"
        table "${text}" named)
    endif()
    # The template and help context a dialog is built with or given (one level of parentheses
    # inside a call).
    numbers_in_matches(
      "[A-Za-z0-9_]*(Dialog|Dlg)[A-Za-z0-9_]*\\(([^()@]|\\([^()@]*\\))*\\)|\\.(dialog|help)[ \t\n]*=[ \t\n]*[^,}@]*|(setHelp|setHelpContext|useHelpContext)\\(([^()@]|\\([^()@]*\\))*\\)"
      "template or help" "${text}" named)
    # The string ids handed to the file's text helpers, and the enums holding string ids.
    # (Only a file that loads strings and holds such a number is searched for its helpers.)
    set(holds_id FALSE)
    string(FIND "${text}" "LoadResString" loads)
    string(FIND "${text}" "enum" enumerates)
    if(NOT name MATCHES "_interpret\\.|sentences\\." AND
       (loads GREATER -1 OR enumerates GREATER -1))
      numbers_in("${text}" numbers)
      list(REMOVE_DUPLICATES numbers)
      foreach(number IN LISTS numbers)
        if(number IN_LIST module_ids)
          set(holds_id TRUE)
          break()
        endif()
      endforeach()
    endif()
    if(holds_id)
      set(helpers "")
      if(loads GREATER -1)
        text_helpers_of("${text}" helpers)
      endif()
      set(texts "")
      foreach(helper IN LISTS helpers)
        string(REGEX MATCH "^(.*)=(.*)$" ignored "${helper}")
        set(callee "${CMAKE_MATCH_1}")
        string(REPLACE "," ";" positions "${CMAKE_MATCH_2}")
        string(REGEX MATCHALL "(^|[^A-Za-z0-9_.>])${callee}\\(([^()@]|\\([^()@]*\\))*\\)" calls "${text}")
        foreach(call IN LISTS calls)
          call_arguments("${call}" arguments)
          list(LENGTH arguments count)
          foreach(at IN LISTS positions)
            if(at LESS count)
              list(GET arguments ${at} argument)
              list(APPEND texts "${argument}")
            endif()
          endforeach()
        endforeach()
      endforeach()
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_])enum[^A-Za-z0-9_][^{}@()]*{[^{}]*}" enums "${text}")
      list(APPEND texts ${enums})
      foreach(call IN LISTS texts)
        numbers_in("${call}" numbers)
        foreach(number IN LISTS numbers)
          if(number IN_LIST module_ids)
            list(APPEND named "text ${number}")
          endif()
        endforeach()
      endforeach()
    endif()
    # Integer constants holding a string id.
    string(REGEX MATCHALL "(int|StringId|DialogId)[ \t]+k[A-Za-z0-9_]*[ \t]*(=[ \t]*[0-9]+[ \t]*[@\n]|{[ \t]*[0-9]+[ \t]*})" constants "${text}")
    foreach(constant IN LISTS constants)
      string(REGEX MATCH "([0-9]+)[ \t]*[@}\n]$" ignored "${constant}")
      set(value "${CMAKE_MATCH_1}")
      if(value IN_LIST module_ids)
        list(APPEND named "constant ${value}")
      elseif(constant MATCHES "k[A-Za-z0-9_]*(Dialog|Template|Help)[ \t]*[={]" AND value GREATER_EQUAL 100)
        list(APPEND named "template or help constant ${value}")
      endif()
    endforeach()
    add_faults("${name}" "${named}")
  endforeach()
endforeach()
# The program's own folders name every command id (records/program_commands.h, or an analysis'
# layout header for its menu command): a number of the command ranges, 32769 to 33999 for the
# program's commands, 57344 to 59999 for the standard ones and 61440 to 61999 for the window
# menu's, is refused there.
foreach(folder shell analysis tools)
  file(GLOB_RECURSE sources "${ORVAN_SOURCE_DIR}/${folder}/*.h" "${ORVAN_SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${ORVAN_SOURCE_DIR}" "${source}")
    code_of("${source}" text)
    numbers_in("${text}" numbers)
    set(named "")
    foreach(number IN LISTS numbers)
      if((number GREATER 32768 AND number LESS 34000) OR (number GREATER_EQUAL 57344 AND number LESS 60000) OR
         (number GREATER_EQUAL 61440 AND number LESS 62000))
        list(APPEND named "command ${number}")
      endif()
    endforeach()
    add_faults("${name}" "${named}")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "String, control or command ids written as numbers (name them from the module's id header under resources/, or from records/program_commands.h):${faults}")
endif()

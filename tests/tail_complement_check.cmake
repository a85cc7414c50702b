# Fails when a tail of a distribution is taken as 1 minus its distribution function, or a
# two-sided P-value as 2 (1 - ...): far out the difference cancels and prints wrong digits, or 0.
# Every upper tail the program and the modules print has a routine of its own (the kit's
# Tail::Upper, the modules' ...UpperTail). Run by ctest: cmake -DROOT=<source tree> -P this file.
# It first shows on sample lines that it refuses the pattern and passes its sound forms, then
# sweeps the analyses, the kit, the modules, the data sheet and the Commentator.

# A distribution function by its name: ...Cdf(, ...CDF(, ...LowerTail(, or a call with Tail::Lower.
set(complement "(^|[^0-9A-Za-z_.])1(\\.0*)?[ \t]*-[ \t]*[A-Za-z_:]*(Cdf|CDF|LowerTail)[ \t]*\\(")
set(complementLower "(^|[^0-9A-Za-z_.])1(\\.0*)?[ \t]*-[ \t]*[A-Za-z_:]*\\([^)]*Tail::Lower")

function(find_complements text out)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  # One list item a line: the code's own semicolons and brackets would split or join items.
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${complement}" OR line MATCHES "${complementLower}")
      string(STRIP "${line}" line)
      list(APPEND found "${line}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(sample IN ITEMS
        "p = 1.0 - mf::FDistCdf(f, 2, 10)\;"
        "p = 2.0 * (1.0 - mf::TDistCdf(std::fabs(t), df))\;"
        "p = 1 - NormalCdf(z)\;"
        "p = 1. - modframework::BinomialLowerTail(k, n, q)\;"
        "p = 1.0 - kit::tDistribution(t, df, Tail::Lower)\;")
  find_complements("${sample}" found)
  if(NOT found)
    string(APPEND faults "\n  the check passed: ${sample}")
  endif()
endforeach()
foreach(sample IN ITEMS
        "p = mf::FDistUpperTail(f, 2, 10)\;"
        "p = 2.0 * mf::TDistUpperTail(std::fabs(t), df)\;"
        "p = 2.0 * kit::tDistribution(std::fabs(t), df, Tail::Upper)\;"
        "x = 11.0 - NormalCdf(z)\;"
        "// once 1.0 - FDistCdf(f, 2, 10)"
        "coverage = (2.0 * mf::NormalCdf(k / 2.0) - 1.0) * 100.0\;")
  find_complements("${sample}" found)
  if(found)
    string(APPEND faults "\n  the check refused: ${sample}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "The tail check does not tell the pattern from its sound forms:${faults}")
endif()

foreach(folder IN ITEMS analysis commentary datasheet kit modules)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(READ "${source}" text)
    find_complements("${text}" found)
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    foreach(line IN LISTS found)
      string(APPEND faults "\n  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Tails taken as 1 minus a distribution function (use the routine of the upper tail):${faults}")
endif()

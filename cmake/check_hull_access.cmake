# Compiles the hull fixture (tests/build_checks/hull/hull_access.cpp) against
# the real cars/car_hull.h with the compile options of the game's library: the
# case that reads through the readers and writes through the hull's writers
# must compile; each case that writes a hull value any other way must fail, for
# the reason given beside it (GCC's wording, then Clang's).
# Run by CTest: cmake -DCXX=<compiler> -DOPTIONS=a|b|... -DSOURCE=<repo> -P <this>
string(REPLACE "|" ";" options "${OPTIONS}")
set(fixture ${SOURCE}/tests/build_checks/hull/hull_access.cpp)
set(base ${CXX} -std=c++20 -fsyntax-only ${options} -I${SOURCE})

execute_process(COMMAND ${base} -DCASE=0 ${fixture}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "reads through the readers and writes through the hull's writers did not compile:\n${out}${err}")
endif()

set(private "is private within this context|is a private member of 'CarHull'")
set(constant "lvalue required as left operand of assignment|expression is not assignable")
set(cases
  "1|a compound write to a zone|zoneHealth_.*(${private})|(${private}).*zoneHealth_"
  "2|a range-for over the zones by reference|zoneHealth_.*(${private})|(${private}).*zoneHealth_"
  "3|a write to the maximum|maxZoneHealth_.*(${private})|(${private}).*maxZoneHealth_"
  "4|a write to the quarter mark|quarterZoneHealth_.*(${private})|(${private}).*quarterZoneHealth_"
  "5|a write to the armour|armour_.*(${private})|(${private}).*armour_"
  "6|a write to the armour's maximum|maxArmour_.*(${private})|(${private}).*maxArmour_"
  "7|an assignment to a zone's reader|${constant}"
  "8|a range-for by reference over the zones' reader|discards qualifiers|drops 'const' qualifier"
  "9|a compound assignment to the armour's reader|${constant}"
  "10|a hull method written outside the hull's file|no declaration matches [^\n]*CarHull::Grow|definition of 'Grow' does not match any declaration in 'CarHull'")
foreach(entry IN LISTS cases)
  string(FIND "${entry}" "|" bar1)
  string(SUBSTRING "${entry}" 0 ${bar1} n)
  math(EXPR from "${bar1} + 1")
  string(SUBSTRING "${entry}" ${from} -1 rest)
  string(FIND "${rest}" "|" bar2)
  string(SUBSTRING "${rest}" 0 ${bar2} what)
  math(EXPR from "${bar2} + 1")
  string(SUBSTRING "${rest}" ${from} -1 reason)
  execute_process(COMMAND ${base} -DCASE=${n} ${fixture}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what} (case ${n}) compiled outside the hull's file")
  endif()
  if(NOT err MATCHES "${reason}")
    message(FATAL_ERROR "${what} (case ${n}) failed for another reason:\n${out}${err}")
  endif()
  message(STATUS "refused: ${what}")
endforeach()

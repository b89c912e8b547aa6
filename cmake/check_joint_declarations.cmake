# Compiles small fixtures with the compile options of one of the game's object
# libraries: a unit whose definition matches its header must compile, and so
# must one with a helper in an anonymous namespace; a unit whose definition
# drifted from its header (a parameter type changed) must fail, naming the
# definition that has no declaration.
# Run by CTest: cmake -DCXX=<compiler> -DOPTIONS=a|b|... -DFIXTURES=<dir> -P <this>
string(REPLACE "|" ";" options "${OPTIONS}")
set(base ${CXX} -std=c++20 -fsyntax-only ${options} -I${FIXTURES})

foreach(good kill_score.cpp kill_score_helper.cpp)
  execute_process(COMMAND ${base} ${FIXTURES}/${good}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${good} matches its header but did not compile with (${options}):\n${out}${err}")
  endif()
endforeach()

execute_process(COMMAND ${base} ${FIXTURES}/kill_score_drifted.cpp
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a definition unlike its header's declaration compiled with (${options})")
endif()
# GCC: "no previous declaration for 'int KillScore(int, double)'";
# Clang: "no previous prototype for function 'KillScore'".
if(NOT err MATCHES "no previous (declaration|prototype) for [^\n]*KillScore")
  message(FATAL_ERROR "the drifted definition failed for another reason:\n${out}${err}")
endif()
message(STATUS "drifted definition refused:\n${err}")

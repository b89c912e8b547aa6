# The encounter director, wave set-ups, hazard layouts and fork plan; the
# layout maps and boss frames go to test-output/.
gv_test(encounters DIRS tests/encounters LIBS gv_tools_common gv_test_pictures)
# The stage set-ups against the one frame they run in.
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_encounters ${PROJECT_SOURCE_DIR}/bench/encounter_setup_bench.cpp)
    target_link_libraries(bench_encounters PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_encounters PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

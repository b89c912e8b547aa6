# The rules of a stage: the encounter director, waves, hazard layouts, the fork
# plan, contact combat and world collisions; the layout maps and boss frames go
# to test-output/. The director's, the layouts', the fork plan's and contact
# combat's tests run in the extended edition only.
gv_test(road DIRS tests/road LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(road DIRS tests/road LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base
        EXTENDED_ONLY contact_combat_test.cpp encounter_director_test.cpp encounter_pictures_test.cpp
                      fork_plan_test.cpp hazard_layouts_test.cpp)
# The stage set-ups against the one frame they run in.
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_encounters ${PROJECT_SOURCE_DIR}/bench/encounter_setup_bench.cpp)
    target_link_libraries(bench_encounters PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_encounters PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

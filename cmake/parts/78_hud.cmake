# The HUD overlay, the route signs and the fork choice, the encounter banner and
# the HUD's save section, with a headless trip over three forks; the HUD drawn
# from the generated pack in both editions (pictures to test-output/).
gv_test(hud DIRS tests/hud SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp
        LIBS gv_tools_common)
gv_test(hud DIRS tests/hud SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp
        EDITION base LIBS gv_tools_common)
# The HUD's work per frame (no renderer).
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_hud ${PROJECT_SOURCE_DIR}/bench/hud_overlay_bench.cpp)
    target_link_libraries(bench_hud PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_hud PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

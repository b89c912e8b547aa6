# The road screen: driving frame and screen, the HUD, its save section and its
# pictures, the route signs and a headless trip over three forks, the versus
# banner, the tutorial's pictures, the clock and post effects, the trip end; the
# pictures are drawn from the generated pack to test-output/.
gv_test(driving DIRS tests/driving LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(driving DIRS tests/driving LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base)
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    # The driving frame at capacity: update, list building and drawing.
    add_executable(bench_driving ${PROJECT_SOURCE_DIR}/bench/driving_frame_bench.cpp)
    target_link_libraries(bench_driving PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_driving PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    # The HUD's work per frame (no renderer).
    add_executable(bench_hud ${PROJECT_SOURCE_DIR}/bench/hud_overlay_bench.cpp)
    target_link_libraries(bench_hud PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_hud PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

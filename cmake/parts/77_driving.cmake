# The driving screen drawn headless (the renderer's test window), both editions;
# the pictures go to test-output/.
gv_test(driving DIRS tests/driving LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(driving DIRS tests/driving EDITION base LIBS gv_tools_common gv_test_frames gv_test_pictures)
# The driving frame at capacity: update, list building and drawing.
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_driving ${PROJECT_SOURCE_DIR}/bench/driving_frame_bench.cpp)
    target_link_libraries(bench_driving PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_driving PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

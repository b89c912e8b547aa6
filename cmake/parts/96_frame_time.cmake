# The whole frame of each screen, from update to present, timed against one
# full-screen textured quad (the fill unit). One program per edition:
# bench_frame_time draws the extended edition at 1280x800, bench_frame_time_base
# the base edition at 640x400.
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    foreach(ed plus base)
      if(ed STREQUAL "plus")
        set(b bench_frame_time)
        set(suffix "")
      else()
        set(b bench_frame_time_base)
        set(suffix "_base")
      endif()
      add_executable(${b} ${PROJECT_SOURCE_DIR}/bench/frame_time_bench.cpp)
      target_link_libraries(${b} PRIVATE gv_all_${ed} gv_tools_common benchmark::benchmark gv_options)
      set_target_properties(${b} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
      add_dependencies(${b} gv_asset_packs)
      # The cuts of the frame's pixel work leave every screen's pixels as they were.
      add_test(NAME FrameBench.CutsLeaveEveryScreensPixelsUnchanged${suffix} COMMAND ${b} --same-pixels)
      # Among the longest entries (half a minute): started early (see GV_TEST_COSTS).
      set_tests_properties(FrameBench.CutsLeaveEveryScreensPixelsUnchanged${suffix} PROPERTIES COST 30)
    endforeach()
  endif()
endif()

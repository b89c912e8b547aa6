# The car draw passes: recorded sprite checks, the PNG sheets of the player's
# cars, and the benchmark of the five passes into sprite lists.
gv_test(car_drawing DIRS tests/car_drawing LIBS gv_tools_common gv_test_pictures)
gv_test(car_drawing DIRS tests/car_drawing EDITION base LIBS gv_tools_common gv_test_pictures)
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_car_drawing ${PROJECT_SOURCE_DIR}/bench/car_drawing_bench.cpp)
    target_link_libraries(bench_car_drawing PRIVATE gv_all_plus benchmark::benchmark PkgConfig::SDL2 PkgConfig::EPOXY gv_options)
    set_target_properties(bench_car_drawing PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

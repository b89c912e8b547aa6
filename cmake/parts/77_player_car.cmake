# The player car's frame update on the CPU (the car's draw passes join it later).
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_player_car ${PROJECT_SOURCE_DIR}/bench/player_car_bench.cpp)
    target_link_libraries(bench_player_car PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_player_car PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

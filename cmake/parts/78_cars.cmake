# The cars: records, hull, damage, paint, mounts, seats, the player's car, the
# vehicle pictures, the draw passes (recorded sprites and PNG sheets), the crews'
# weapons, controller and melee, hit spots and the kill register. The crews' and
# the hit spots' tests run in the extended edition only.
gv_test(cars DIRS tests/cars LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(cars DIRS tests/cars LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base
        EXTENDED_ONLY crew_controller_test.cpp crew_fire_test.cpp crew_melee_test.cpp hit_spots_test.cpp)
if(GV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    # The player car's frame update on the CPU.
    add_executable(bench_player_car ${PROJECT_SOURCE_DIR}/bench/player_car_bench.cpp)
    target_link_libraries(bench_player_car PRIVATE gv_all_plus benchmark::benchmark gv_options)
    set_target_properties(bench_player_car PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    # The five car draw passes into sprite lists.
    add_executable(bench_car_drawing ${PROJECT_SOURCE_DIR}/bench/car_drawing_bench.cpp)
    target_link_libraries(bench_car_drawing PRIVATE gv_all_plus benchmark::benchmark PkgConfig::SDL2 PkgConfig::EPOXY gv_options)
    set_target_properties(bench_car_drawing PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  endif()
endif()

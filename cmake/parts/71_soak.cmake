# The soak program: a bot plays the real game headless with random legal input
# for a set time and checks the game's invariants every frame
# (tests/soak/soak_main.cpp). One program per edition, gv_soak (extended) and
# gv_soak_base; a program to run by hand or by scripts/soak.sh, not a CTest test.
foreach(ed plus base)
  if(ed STREQUAL "plus")
    set(s gv_soak)
  else()
    set(s gv_soak_base)
  endif()
  add_executable(${s} ${PROJECT_SOURCE_DIR}/tests/soak/soak_main.cpp ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp
    ${PROJECT_SOURCE_DIR}/tests/app/trip_script.cpp ${PROJECT_SOURCE_DIR}/tests/app/app_test_support.cpp)
  target_compile_definitions(${s} PRIVATE
    GV_SOAK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GV_SOAK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${s} PRIVATE gv_all_${ed} GTest::gtest gv_options)
  set_target_properties(${s} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_dependencies(${s} gv_asset_packs)
  if(GV_SANITIZE)
    set_target_properties(${s} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endforeach()

# The road bots, one program per edition of each (run by hand):
# - the opening-stage bot, gv_opening_bot: a plain player-like policy plays the
#   first stage of new trips by keys alone and reports how many it wins
#   (tests/soak/opening_bot.cpp);
# - the trip bot, gv_trip_bot: the opening bot's road policy with a plain
#   policy at every fork and stop plays whole trips by keys and mouse and
#   reports how each ended (tests/soak/trip_bot.cpp).
# What the bots share is compiled once per edition. The sanitizer build makes
# only the trip bot of the extended edition by default (a test runs it); the
# other bots and the soak programs are built there when named (scripts/soak.sh
# does so), as the normal build already compiles them all.
foreach(ed plus base)
  set(common gv_bot_common_${ed})
  add_library(${common} OBJECT ${PROJECT_SOURCE_DIR}/tests/soak/bot_common.cpp ${gv_replay_sources}
    ${PROJECT_SOURCE_DIR}/tests/replay/replay_player.cpp ${PROJECT_SOURCE_DIR}/tests/replay/replay_trace.cpp)
  target_compile_definitions(${common} PRIVATE
    GV_SOAK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GV_SOAK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${common} PRIVATE gv_all_${ed} GTest::gtest gv_options gv_tools_common gv_test_pictures)
  if(GV_SANITIZE)
    set_target_properties(${common} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  foreach(bot opening_bot trip_bot)
    if(ed STREQUAL "plus")
      set(s gv_${bot})
    else()
      set(s gv_${bot}_base)
    endif()
    add_executable(${s} ${PROJECT_SOURCE_DIR}/tests/soak/${bot}.cpp $<TARGET_OBJECTS:${common}>)
    target_compile_definitions(${s} PRIVATE
      GV_SOAK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GV_SOAK_BINARY_DIR="${PROJECT_BINARY_DIR}")
    target_link_libraries(${s} PRIVATE gv_all_${ed} GTest::gtest gv_options gv_tools_common gv_test_pictures)
    set_target_properties(${s} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    add_dependencies(${s} gv_asset_packs ${common})
    if(GV_SANITIZE AND NOT s STREQUAL "gv_trip_bot")
      set_target_properties(${s} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endforeach()

# One trip of the trip bot proves the program plays; how the trip ends is no
# pass mark (the last line only has to come).
if(TARGET gv_trip_bot)
  add_test(NAME TripBot.OneTrip COMMAND gv_trip_bot --trips 1 --seed 1 --difficulty easy
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(TripBot.OneTrip PROPERTIES
    PASS_REGULAR_EXPRESSION "trips: 1, wrecked: [0-9]+, endings: [0-9]+, stuck: [0-9]+" TIMEOUT 300)
endif()

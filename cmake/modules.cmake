# Build helpers shared by every fragment in cmake/parts/.
#
# The game is built in layers, each an OBJECT library compiled once:
#   gv_platform   platform/      the only code that includes SDL, Xlib or GL
#   gv_engine     engine/, tuning/ and the generated tuning and sound data
#   gv_game       trip/ actors/ effects/ cars/ economy/ road_objects/ enemies/
#                 road/ driving/ stops/ screens/ (every subfolder too)
# and one small OBJECT library per edition, gv_edition_plus and gv_edition_base,
# that holds the few sources whose code differs by edition (every file that
# includes engine/edition.h) and the generated per-edition data:
#   plus  extended edition (1280x800 design space)  GV_EXTENDED_EDITION=1
#   base  base edition (640x400 design space)        GV_EXTENDED_EDITION=0
# engine/edition.h refuses to compile without the define, so a shared source that
# starts to depend on the edition fails the build instead of silently taking one.
#
# Programs and tests link the object files themselves (gv_all_<edition>), never
# archives: a function defined twice, say a real screen next to the stand-in it
# replaces, is a link error instead of a silent choice of the first one found.

add_library(gv_options INTERFACE)
target_compile_options(gv_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(gv_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated/common)
target_link_libraries(gv_options INTERFACE Threads::Threads ${CMAKE_DL_LIBS})
if(GV_SANITIZE)
  target_compile_options(gv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(gv_options INTERFACE -fsanitize=address,undefined)
endif()

# Every function the game and its engine define outside an anonymous namespace
# must have been declared first, in the header of the unit that owns it, so a
# definition whose signature drifts from the declaration its callers see fails
# to compile instead of linking to nothing or to a stand-in. GCC calls the check
# missing-declarations; Clang's missing-prototypes is the same check for C++.
# Applied to the layers and the edition libraries, not to tests, tools or the
# third-party code.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(GV_JOINT_CHECK -Werror=missing-prototypes)
else()
  set(GV_JOINT_CHECK -Werror=missing-declarations)
endif()

set_property(GLOBAL PROPERTY GV_LAYERS "")
set_property(GLOBAL PROPERTY GV_LAYER_LIBS "")
set_property(GLOBAL PROPERTY GV_EDITION_SOURCES "")
set_property(GLOBAL PROPERTY GV_EDITION_DEPENDS "")
set_property(GLOBAL PROPERTY GV_PER_EDITION_SOURCES_plus "")
set_property(GLOBAL PROPERTY GV_PER_EDITION_SOURCES_base "")

# The sources of the edition-dependent files, relative to the source folder.
# Everything else in a layer's folders is compiled once.
set(GV_EDITION_FILES
  engine/app/screen_state.cpp
  engine/app/win_main.cpp
  engine/assets/asset_pack.cpp
  engine/assets/texture_table.cpp
  engine/render/bitmap_font.cpp
  engine/render/renderer.cpp
  engine/store/save_file.cpp)

# gv_layer(<name> DIRS d... [SOURCES f...] [LIBS target...] [PRIVATE_LIBS target...])
#   DIRS          folders whose *.cpp files, subfolders included, belong to the layer
#   SOURCES       further sources (generated ones)
#   LIBS          link targets every program needs for this layer's code
#   PRIVATE_LIBS  link targets whose headers only this layer may include
function(gv_layer name)
  cmake_parse_arguments(L "" "" "DIRS;SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  set(srcs ${L_SOURCES})
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  # main.cpp belongs to the programs; the edition files to gv_edition_*.
  list(FILTER srcs EXCLUDE REGEX "/engine/app/entry/")
  foreach(f ${GV_EDITION_FILES})
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/${f})
  endforeach()
  add_library(gv_${name} OBJECT ${srcs})
  target_link_libraries(gv_${name} PUBLIC gv_options PRIVATE ${L_PRIVATE_LIBS})
  target_compile_options(gv_${name} PRIVATE ${GV_JOINT_CHECK})
  set_property(GLOBAL APPEND PROPERTY GV_LAYERS gv_${name})
  set_property(GLOBAL APPEND PROPERTY GV_LAYER_LIBS ${L_LIBS} ${L_PRIVATE_LIBS})
endfunction()

# gv_edition_data(<edition> <file>...): generated sources of one edition.
function(gv_edition_data ed)
  set_property(GLOBAL APPEND PROPERTY GV_PER_EDITION_SOURCES_${ed} ${ARGN})
endfunction()

# gv_edition_depends(<target>...): generator targets the edition libraries wait for.
function(gv_edition_depends)
  set_property(GLOBAL APPEND PROPERTY GV_EDITION_DEPENDS ${ARGN})
endfunction()

# Called once after every fragment: the edition libraries and gv_all_<edition>,
# which carries every object file of one edition's game.
function(gv_finish_modules)
  gv_order_after_generators()
  gv_test_optimisation()
  get_property(layers GLOBAL PROPERTY GV_LAYERS)
  get_property(libs GLOBAL PROPERTY GV_LAYER_LIBS)
  get_property(deps GLOBAL PROPERTY GV_EDITION_DEPENDS)
  get_property(gens GLOBAL PROPERTY GV_GENERATORS)
  set(edition_srcs "")
  foreach(f ${GV_EDITION_FILES})
    list(APPEND edition_srcs ${PROJECT_SOURCE_DIR}/${f})
  endforeach()
  foreach(ed plus base)
    if(ed STREQUAL "plus")
      set(flag 1)
    else()
      set(flag 0)
    endif()
    get_property(data GLOBAL PROPERTY GV_PER_EDITION_SOURCES_${ed})
    add_library(gv_edition_${ed} OBJECT ${edition_srcs} ${data})
    target_compile_definitions(gv_edition_${ed} PUBLIC GV_EXTENDED_EDITION=${flag})
    target_include_directories(gv_edition_${ed} PUBLIC ${PROJECT_BINARY_DIR}/generated/${ed})
    target_link_libraries(gv_edition_${ed} PUBLIC gv_options)
    target_compile_options(gv_edition_${ed} PRIVATE ${GV_JOINT_CHECK})
    if(deps)
      add_dependencies(gv_edition_${ed} ${deps})
    endif()
    if(gens)
      add_dependencies(gv_edition_${ed} ${gens})
    endif()

    add_library(gv_all_${ed} INTERFACE)
    set(objects "")
    foreach(l ${layers} gv_edition_${ed})
      list(APPEND objects $<TARGET_OBJECTS:${l}>)
    endforeach()
    target_sources(gv_all_${ed} INTERFACE ${objects})
    # Linking the object libraries here passes on their usage requirements and
    # build order; their object files come only from the sources above.
    target_link_libraries(gv_all_${ed} INTERFACE ${layers} gv_edition_${ed} ${libs} gv_options)

    # The same without the game: the engine-only test programs add the null game.
    set(engine_layers ${layers})
    list(REMOVE_ITEM engine_layers gv_game)
    add_library(gv_engine_only_${ed} INTERFACE)
    set(objects "")
    foreach(l ${engine_layers} gv_edition_${ed})
      list(APPEND objects $<TARGET_OBJECTS:${l}>)
    endforeach()
    target_sources(gv_engine_only_${ed} INTERFACE ${objects})
    target_link_libraries(gv_engine_only_${ed} INTERFACE ${engine_layers} gv_edition_${ed} ${libs} gv_options)
  endforeach()
endfunction()

# gv_test(<name> DIRS d... [SOURCES f...] [EDITION plus|base] [PLATFORM_ONLY|ENGINE_ONLY] [LIBS ...] [DEFINES ...])
# One GoogleTest executable test_<name> (test_<name>_base for the base edition),
# registered with CTest. It links the whole game of its edition, with
# PLATFORM_ONLY just the platform layer, or with ENGINE_ONLY the engine and the
# null game (tests/support/null_game.h) in place of the game. Tests run headless: offscreen video, no
# real audio device (tests/support/test_environment.cpp sets the variables).
# gv_source_needs_edition(<file> <out>): TRUE when the file, or a project header it
# includes (at any depth), includes engine/edition.h or reads GV_EXTENDED_EDITION.
# Such a source differs by edition; every other test source is compiled once and
# shared by both editions' test programs.
function(gv_source_needs_edition file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY GV_EDITION_SCAN_${key} SET)
  if(known)
    get_property(v GLOBAL PROPERTY GV_EDITION_SCAN_${key})
    set(${out} ${v} PARENT_SCOPE)
    return()
  endif()
  # Mark it first so an include cycle ends.
  set_property(GLOBAL PROPERTY GV_EDITION_SCAN_${key} FALSE)
  set(result FALSE)
  file(STRINGS ${file} direct REGEX "GV_EXTENDED_EDITION")
  if(direct)
    set_property(GLOBAL PROPERTY GV_EDITION_SCAN_${key} TRUE)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir ${file} DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    if(inc STREQUAL "engine/edition.h")
      set(result TRUE)
      break()
    endif()
    set(found "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/${inc})
      set(found ${PROJECT_SOURCE_DIR}/${inc})
    elseif(EXISTS ${dir}/${inc})
      set(found ${dir}/${inc})
    endif()
    if(found)
      gv_source_needs_edition(${found} sub)
      if(sub)
        set(result TRUE)
        break()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY GV_EDITION_SCAN_${key} ${result})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The test harness pieces every test program links, compiled once.
function(gv_test_support_objects)
  if(TARGET gv_test_environment)
    return()
  endif()
  # GoogleTest's headers are the bulk of every test file's compile: they are
  # precompiled once and every test target reuses them.
  set(pch_src ${PROJECT_BINARY_DIR}/generated/test_pch.cpp)
  if(NOT EXISTS ${pch_src})
    file(WRITE ${pch_src} "// The precompiled test headers' own translation unit.\n")
  endif()
  # Object libraries compile position-independent code and programs
  # position-independent executables: one set of headers for each. SDL's compile
  # flags define _REENTRANT for every target that links the game; the headers are
  # made with it to be usable there.
  add_library(gv_test_pch OBJECT ${pch_src})
  add_executable(gv_test_pch_program EXCLUDE_FROM_ALL ${pch_src})
  foreach(t gv_test_pch gv_test_pch_program)
    target_link_libraries(${t} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main gv_options)
    target_compile_definitions(${t} PRIVATE _REENTRANT)
    target_precompile_headers(${t} PRIVATE <gtest/gtest.h> <gmock/gmock.h>
      <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <memory> <string> <vector>)
  endforeach()
  add_library(gv_test_environment OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_environment.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/running_test_note.cpp)
  target_compile_definitions(gv_test_environment PRIVATE
    GV_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GV_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(gv_test_environment PRIVATE GTest::gtest GTest::gmock gv_options)
  # Every game test program starts each test from the game's start state and
  # installs the recorder that hears the game's observer hooks.
  add_library(gv_test_game_reset OBJECT ${PROJECT_SOURCE_DIR}/tests/support/game_state_reset.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/recording_observer.cpp)
  target_link_libraries(gv_test_game_reset PRIVATE GTest::gtest GTest::gmock gv_options)
  # An engine-only test program links the null game in place of the game: it
  # answers every call of engine/game_interface.h from one record, and is held to
  # the same joint check as the game, so it cannot drift from the header. Its
  # listener resets every record before each test, as the game's does.
  add_library(gv_test_null_game OBJECT ${PROJECT_SOURCE_DIR}/tests/support/null_game.cpp)
  target_link_libraries(gv_test_null_game PRIVATE gv_options)
  target_compile_options(gv_test_null_game PRIVATE ${GV_JOINT_CHECK})
  add_library(gv_test_engine_reset OBJECT ${PROJECT_SOURCE_DIR}/tests/support/engine_state_reset.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/recording_observer.cpp)
  target_link_libraries(gv_test_engine_reset PRIVATE GTest::gtest GTest::gmock gv_options)
  foreach(t gv_test_environment gv_test_game_reset gv_test_engine_reset)
    target_compile_definitions(${t} PRIVATE _REENTRANT)
    target_precompile_headers(${t} REUSE_FROM gv_test_pch)
  endforeach()
  # Helpers a test program takes with LIBS, compiled once for both editions:
  #   gv_test_pictures  test-output/ and its PNG files, contact sheets, the
  #                     generated pack's pictures (tests/support/test_pictures.cpp)
  #   gv_test_frames    the renderer on a hidden window and the driving-screen
  #                     picture fixture (tests/render/render_test_support.cpp,
  #                     tests/support/driving_picture.cpp)
  add_library(gv_test_pictures OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_pictures.cpp)
  target_link_libraries(gv_test_pictures INTERFACE gv_tools_common)
  add_library(gv_test_frames OBJECT ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/driving_picture.cpp)
  get_property(layer_libs GLOBAL PROPERTY GV_LAYER_LIBS)
  foreach(t gv_test_pictures gv_test_frames)
    target_link_libraries(${t} PRIVATE GTest::gtest GTest::gmock gv_options ${layer_libs})
    target_precompile_headers(${t} REUSE_FROM gv_test_pch)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY GV_TEST_TARGETS gv_test_pch gv_test_pch_program gv_test_environment gv_test_game_reset
    gv_test_null_game gv_test_engine_reset gv_test_pictures gv_test_frames)
endfunction()

# Compiles a test target's sources in batches of GV_TEST_UNITY_BATCH files (see
# the option). Files of one batch share one translation unit: a test file keeps
# its helpers in a namespace named after the file where their names would meet
# another file's.
function(gv_test_unity target)
  if(GV_TEST_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
      UNITY_BUILD_BATCH_SIZE ${GV_TEST_UNITY_BATCH})
  endif()
endfunction()

# What a program's shuffled run takes, in seconds, as measured on a normal build
# (CPU time, and the real time a program waits for sound to play out): CTest
# starts the costliest entries first, so that the long ones overlap the many
# short ones instead of ending the run alone. CTest's own measurements of the
# previous run (Testing/Temporary/CTestCostData.txt) take over once there are
# any; a program not named here costs GV_TEST_COST_DEFAULT.
set(GV_TEST_COSTS
  test_audio=90 test_stops_base=35 test_render=30 test_render_base=30 test_replay_base=20
  test_screens=20 test_stops=19 test_screens_base=16 test_store=14 test_driving=12 test_driving_base=12
  test_replay=12 test_road_objects=10 test_store_base=7 test_road_objects_base=6)
# Under the sanitizers the costs fall in another order (wall seconds of the
# sanitizer tests on eight cores): programs such as the cars, effects, enemies,
# economy and generators take ten to twenty times their normal time, and at the
# normal build's costs they would start last and end the run alone.
if(GV_SANITIZE)
  set(GV_TEST_COSTS
    test_store=230 test_render=187 test_screens=140 test_driving=135 test_audio=127 test_stops_base=122
    test_road_objects=122 test_stops=111 test_render_base=86 test_replay_base=81 test_screens_base=78
    test_replay=65 test_driving_base=52 test_cars=39 test_assetgen=29 test_effects=26 test_enemies=25
    test_road_objects_base=24 test_economy=23 test_trip=20 test_actors=20 test_cars_base=18 test_road=15
    test_store_base=15 test_assetgen_base=13)
endif()
set(GV_TEST_COST_DEFAULT 2)
# Each scenario or trace entry (one start of the game, or two) takes 2 to 25 s.
set(GV_SCENARIO_COST 8)

# gv_test(<name> DIRS <folder>... [SOURCES <file>...] [LIBS ...] [DEFINES ...]
#         [EDITION base] [EXTENDED_ONLY <file>...] [PLATFORM_ONLY|ENGINE_ONLY]
#         [OWN_PROCESS <file> <filter>]):
# test_<name> (or test_<name>_base) from every .cpp of the folders and the
# sources. EXTENDED_ONLY names files of the folders (by file name) that only the
# extended edition's program compiles: the base program leaves them out.
# OWN_PROCESS runs the tests of <file> that <filter> selects in an entry of
# their own (see below).
function(gv_test name)
  cmake_parse_arguments(T "PLATFORM_ONLY;ENGINE_ONLY" "EDITION" "DIRS;SOURCES;LIBS;DEFINES;EXTENDED_ONLY;OWN_PROCESS" ${ARGN})
  if(NOT T_EDITION)
    set(T_EDITION plus)
  endif()
  set(srcs ${T_SOURCES})
  foreach(d ${T_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  # The extended edition's own files: each must be one of the program's sources.
  set(extended_only "")
  foreach(f ${T_EXTENDED_ONLY})
    set(match "")
    foreach(s ${srcs})
      get_filename_component(n ${s} NAME)
      if(n STREQUAL f)
        list(APPEND match ${s})
      endif()
    endforeach()
    list(LENGTH match count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "gv_test(${name}): EXTENDED_ONLY ${f} names ${count} of its sources, not one")
    endif()
    list(APPEND extended_only ${match})
  endforeach()
  if(T_EDITION STREQUAL "base" AND extended_only)
    list(REMOVE_ITEM srcs ${extended_only})
  endif()
  set(exe test_${name})
  if(T_EDITION STREQUAL "base")
    set(exe test_${name}_base)
  endif()
  gv_test_support_objects()

  # Sources that do not depend on the edition go into object libraries shared by
  # the plus and base programs of one name: one for the sources that hold tests,
  # one for the helpers they and the edition's own sources call.
  # The extended edition's own test files get an object library of their own,
  # so the one of the files both programs hold is the same for both.
  set(own "")
  set(shared "")
  set(shared_extended "")
  set(support "")
  foreach(f ${srcs})
    gv_source_needs_edition(${f} needs)
    if(needs)
      list(APPEND own ${f})
    else()
      file(STRINGS ${f} defines_tests REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      if(defines_tests AND f IN_LIST extended_only)
        list(APPEND shared_extended ${f})
      elseif(defines_tests)
        list(APPEND shared ${f})
      else()
        list(APPEND support ${f})
      endif()
    endif()
  endforeach()
  # The sanitizer build runs a base-edition program only for the tests whose
  # sources depend on the edition: the rest is the same test code against the same
  # game objects, and runs under the sanitizers in the extended edition's program.
  if(GV_SANITIZE AND T_EDITION STREQUAL "base")
    if(NOT own)
      return()
    endif()
    set(shared "")
  endif()
  set(shared_libs "")
  foreach(group shared shared_extended support)
    if(NOT ${group})
      continue()
    endif()
    set(files ${${group}})
    list(SORT files)
    string(MD5 key "${files};${T_LIBS};${T_DEFINES};${T_PLATFORM_ONLY};${T_ENGINE_ONLY}")
    string(SUBSTRING ${key} 0 8 key)
    set(lib test_${name}_${group}_${key})
    list(APPEND shared_libs ${lib})
    if(TARGET ${lib})
      continue()
    endif()
    add_library(${lib} OBJECT ${files})
    target_link_libraries(${lib} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock gv_options)
    target_compile_definitions(${lib} PRIVATE ${T_DEFINES})
    target_precompile_headers(${lib} REUSE_FROM gv_test_pch)
    gv_test_unity(${lib})
    set_property(GLOBAL APPEND PROPERTY GV_TEST_TARGETS ${lib})
    # The shared objects see what the game's layers offer, but no edition
    # define: a source that starts to need the edition fails to compile here.
    if(T_PLATFORM_ONLY)
      target_link_libraries(${lib} PRIVATE PkgConfig::SDL2 PkgConfig::X11 PkgConfig::EPOXY PkgConfig::PNG)
    else()
      get_property(layer_libs GLOBAL PROPERTY GV_LAYER_LIBS)
      target_link_libraries(${lib} PRIVATE ${layer_libs})
    endif()
  endforeach()

  add_executable(${exe} ${own})
  gv_test_unity(${exe})
  target_compile_definitions(${exe} PRIVATE ${T_DEFINES})
  if(own)
    target_precompile_headers(${exe} REUSE_FROM gv_test_pch_program)
  endif()
  foreach(lib ${shared_libs})
    target_sources(${exe} PRIVATE $<TARGET_OBJECTS:${lib}>)
    add_dependencies(${exe} ${lib})
  endforeach()
  target_sources(${exe} PRIVATE $<TARGET_OBJECTS:gv_test_environment>)
  set_property(GLOBAL APPEND PROPERTY GV_TEST_TARGETS ${exe})
  if(T_PLATFORM_ONLY)
    set(game gv_platform PkgConfig::SDL2 PkgConfig::X11 PkgConfig::EPOXY PkgConfig::PNG)
  elseif(T_ENGINE_ONLY)
    set(game gv_engine_only_${T_EDITION})
    # The null game stands in for the game, and each test starts from fresh records.
    target_sources(${exe} PRIVATE $<TARGET_OBJECTS:gv_test_null_game> $<TARGET_OBJECTS:gv_test_engine_reset>)
  else()
    set(game gv_all_${T_EDITION})
    # Every test of the game starts from the game's start state.
    target_sources(${exe} PRIVATE $<TARGET_OBJECTS:gv_test_game_reset>)
  endif()
  target_link_libraries(${exe} PRIVATE ${game} ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main gv_options)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  include(GoogleTest)
  # CTest runs each program as ONE process, all its tests in an order shuffled
  # from a fixed seed (GV_TEST_SHUFFLE_SEED: the same order on every run, so a
  # failure repeats with the seed it names). One process per program, instead of
  # one per test, saves starting the program (and reading what it reads once)
  # some two thousand times per edition, and still catches a test that leaves
  # something behind for another, or passes only because of what an earlier one
  # left or only when it runs first. --gtest_brief prints only the failures,
  # each under its test's name; tests/support/running_test_note.cpp names the
  # test running when the process crashes, a sanitizer ends it or it hangs, and
  # scripts/test.sh repeats those lines at the end of a failed run's log.
  #
  # The shell program's scenario suites and the replay program's traces start
  # the game in a child process per test: each keeps a CTest entry of its own
  # (from gtest_discover_tests), so that they run side by side and the longest
  # start first; the shuffled run leaves them out.
  set(own_entries "")
  if(exe MATCHES "^test_app(_base)?$")
    set(own_entries "ShellRunTest.*:TripRestartTest.*:TripSaveRunTest.*:LostWindowTest.*:*TripRunTest.*:*ClosedWindowRunTest.*:OptionsRunTest.*")
  elseif(exe MATCHES "^test_replay(_base)?$")
    set(own_entries "TraceRunTest.*")
  endif()
  set(excluded ${own_entries})
  # OWN_PROCESS <file> <filter>: the tests of <file> that <filter> selects need a
  # process nothing else has run in (one that has started no renderer, say).
  # They run together, shuffled, in one more entry of their own, in every program
  # that compiles <file>; the shuffled run leaves them out. A filter that selects
  # no test fails the entry, so a renamed test cannot drop out of every run.
  if(T_OWN_PROCESS)
    list(GET T_OWN_PROCESS 0 own_file)
    list(GET T_OWN_PROCESS 1 own_process)
    set(compiled "")
    foreach(f ${own} ${shared} ${shared_extended})
      get_filename_component(n ${f} NAME)
      list(APPEND compiled ${n})
    endforeach()
    if(own_file IN_LIST compiled)
      add_test(NAME ${exe}.own_process COMMAND ${exe} --gtest_brief=1 --gtest_shuffle
        --gtest_random_seed=${GV_TEST_SHUFFLE_SEED} --gtest_filter=${own_process}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
      set_tests_properties(${exe}.own_process PROPERTIES LABELS whole_program TIMEOUT 3600
        FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
      list(APPEND excluded "${own_process}")
    endif()
  endif()
  set(shuffled_filter "")
  if(excluded)
    list(JOIN excluded ":" excluded)
    set(shuffled_filter "--gtest_filter=-${excluded}")
  endif()
  if(own_entries)
    # Listing a program's tests starts it once; a sanitizer program on a busy
    # machine can take far longer than CMake's default of 5 s to do so.
    gtest_discover_tests(${exe}
      TEST_PREFIX ${exe}.
      TEST_FILTER ${own_entries}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 300
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests
      PROPERTIES LABELS scenario COST ${GV_SCENARIO_COST} TIMEOUT 1800)
  endif()
  add_test(NAME ${exe}.shuffled COMMAND ${exe} --gtest_brief=1 --gtest_shuffle
    --gtest_random_seed=${GV_TEST_SHUFFLE_SEED} ${shuffled_filter}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(cost ${GV_TEST_COST_DEFAULT})
  foreach(entry ${GV_TEST_COSTS})
    if(entry MATCHES "^${exe}=([0-9]+)$")
      set(cost ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_tests_properties(${exe}.shuffled PROPERTIES LABELS whole_program COST ${cost} TIMEOUT 3600)
endfunction()

# gv_generated_headers(<name> <file>...): files made by custom commands that other
# code includes. Every layer's compilation waits for them.
set_property(GLOBAL PROPERTY GV_GENERATORS "")
function(gv_generated_headers name)
  add_custom_target(${name} DEPENDS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY GV_GENERATORS ${name})
endfunction()

# Makes every layer and test program wait for the generated headers.
function(gv_order_after_generators)
  get_property(gens GLOBAL PROPERTY GV_GENERATORS)
  if(NOT gens)
    return()
  endif()
  get_property(layers GLOBAL PROPERTY GV_LAYERS)
  foreach(l ${layers})
    add_dependencies(${l} ${gens})
  endforeach()
  get_property(tests GLOBAL PROPERTY GV_TEST_TARGETS)
  foreach(t ${tests})
    add_dependencies(${t} ${gens})
  endforeach()
endfunction()

# Test code is compiled at -Og: the game it drives keeps the build's own level
# (-O2, or -O1 under the sanitizers), and the checks run as fast as at -O1 but
# compile in about half its time (with the sanitizers' instrumentation, most of
# that build's time). The precompiled headers are made with the same level, so
# every test target can reuse them.
function(gv_test_optimisation)
  get_property(tests GLOBAL PROPERTY GV_TEST_TARGETS)
  foreach(t ${tests})
    target_compile_options(${t} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
  endforeach()
endfunction()

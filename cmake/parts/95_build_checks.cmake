# Build checks run by CTest.
#
# The programs link object files, never archives, so a second definition of a
# game function is a link error. This test proves it on the real object list of
# each edition.
add_library(gv_second_definition_probe OBJECT ${PROJECT_SOURCE_DIR}/tests/build_checks/second_definition.cpp)
foreach(ed plus base)
  set(objs "")
  foreach(l gv_platform gv_engine gv_game gv_edition_${ed})
    list(APPEND objs "$<JOIN:$<TARGET_OBJECTS:${l}>,|>")
  endforeach()
  list(JOIN objs "|" objs)
  add_test(NAME BuildCheck.SecondDefinitionOfAGameFunctionFailsTheLink_${ed}
    COMMAND ${CMAKE_COMMAND} -DLINKER=${CMAKE_LINKER} "-DOBJECTS=${objs}"
      "-DPROBE=$<TARGET_OBJECTS:gv_second_definition_probe>"
      -DOUT=${PROJECT_BINARY_DIR}/test-output/second_definition_${ed}
      -P ${PROJECT_SOURCE_DIR}/cmake/check_second_definition.cmake)
endforeach()

# Layers go one way: the engine and the platform layer never include the game,
# and each game folder includes only the folders before it in the order
# scripts/check-layers.sh gives. Every build runs the check (a second of grep),
# so an include against the order fails the build; CTest runs it too, and proves
# on small planted trees that it fails when it should.
add_custom_target(gv_include_order ALL
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh ${PROJECT_SOURCE_DIR}
  COMMENT "Checking that includes go one way"
  VERBATIM)
add_test(NAME BuildCheck.LayersIncludeOnlyLowerLayers
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh ${PROJECT_SOURCE_DIR})
add_test(NAME BuildCheck.AnIncludeAgainstTheFolderOrderFailsTheCheck
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/build_checks/include_order.sh ${PROJECT_SOURCE_DIR})

# The hull's values are private to it: a file other than cars/car_hull.cpp
# reads them through the hull's readers and changes them through its writers.
# Proven on a small fixture against the real header with the game library's
# options: every other way of writing them fails to compile.
add_test(NAME BuildCheck.AHullWriteOutsideTheHullFailsToCompile
  COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER}
    "-DOPTIONS=$<JOIN:$<TARGET_PROPERTY:gv_game,COMPILE_OPTIONS>,|>"
    -DSOURCE=${PROJECT_SOURCE_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/check_hull_access.cmake)

# A game or engine function defined unlike the declaration in its unit's header
# fails to compile: each library of the game's code is compiled with the check
# that a non-static function was declared first. Proven on small fixtures with
# each library's own options.
foreach(lib gv_platform gv_engine gv_game gv_edition_plus gv_edition_base)
  string(REPLACE "gv_" "" short ${lib})
  add_test(NAME BuildCheck.DefinitionUnlikeItsDeclarationFailsToCompile_${short}
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER}
      "-DOPTIONS=$<JOIN:$<TARGET_PROPERTY:${lib},COMPILE_OPTIONS>,|>"
      -DFIXTURES=${PROJECT_SOURCE_DIR}/tests/build_checks/joint
      -P ${PROJECT_SOURCE_DIR}/cmake/check_joint_declarations.cmake)
endforeach()

# The checked-in asset tables are what their generator writes.
add_test(NAME BuildCheck.TheAssetTablesAreWhatTheirGeneratorWrites
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/build_checks/asset_tables.sh ${PROJECT_SOURCE_DIR})

# scripts/code-figures.sh prints the code's readability figures (up-call
# headers, upward link symbols, numbered names, the longest functions...). CTest
# proves on a small planted tree, with object files compiled by the project's
# compiler, that it measures what its header says.
add_test(NAME BuildCheck.CodeFiguresMeasureAPlantedTree
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/build_checks/code_figures.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER})
# The checks that compile or scan planted trees take some seconds each: started
# among the longer entries (see GV_TEST_COSTS).
set_tests_properties(BuildCheck.CodeFiguresMeasureAPlantedTree BuildCheck.AnIncludeAgainstTheFolderOrderFailsTheCheck
  BuildCheck.AHullWriteOutsideTheHullFailsToCompile BuildCheck.TheAssetTablesAreWhatTheirGeneratorWrites
  PROPERTIES COST 10)

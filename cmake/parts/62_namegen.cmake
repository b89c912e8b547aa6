# Generated name tables (tools/namegen): given names, surnames, nicknames, clown,
# mascot and place words, made by a fixed sequence so every build holds the same
# tables. The generator rewrites its output only when the content changes.
add_executable(gv_namegen ${PROJECT_SOURCE_DIR}/tools/namegen/namegen.cpp)
target_compile_options(gv_namegen PRIVATE -Wall -Wextra)
set(gv_namedata_cpp ${PROJECT_BINARY_DIR}/generated/common/name_tables_generated.cpp)
add_custom_command(
  OUTPUT ${gv_namedata_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/common
  COMMAND gv_namegen ${gv_namedata_cpp}
  DEPENDS gv_namegen
  COMMENT "Generating the name tables"
  VERBATIM)
target_sources(gv_game PRIVATE ${gv_namedata_cpp})

# The trip's test program checks the generated tables against the generator:
# it finds both through these defines (cmake/parts/75_trip.cmake).
set(gv_namegen_defines GV_NAMEGEN_PATH="$<TARGET_FILE:gv_namegen>" GV_NAMEDATA_PATH="${gv_namedata_cpp}")

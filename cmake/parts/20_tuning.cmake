# Tuning values: the generator turns the checked-in value table into the
# globals, the registry, the built-in values and the accessors.
add_executable(tuninggen ${PROJECT_SOURCE_DIR}/tools/tuninggen/tuninggen.cpp)
target_compile_options(tuninggen PRIVATE -Wall -Wextra)
set(gv_tuning_table ${PROJECT_SOURCE_DIR}/data/tuning/tuning_values.tsv)
set(gv_tuning_gen_dir ${PROJECT_BINARY_DIR}/generated/common)
add_custom_command(
  OUTPUT ${gv_tuning_gen_dir}/tuning_generated.h ${gv_tuning_gen_dir}/tuning_generated.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gv_tuning_gen_dir}
  COMMAND tuninggen ${gv_tuning_table} ${gv_tuning_gen_dir}/tuning_generated.h ${gv_tuning_gen_dir}/tuning_generated.cpp
  DEPENDS tuninggen ${gv_tuning_table}
  COMMENT "Generating the tuning values from data/tuning/tuning_values.tsv"
  VERBATIM)
# Other modules include tuning_generated.h: make them wait for it.
gv_generated_headers(gv_gen_tuning ${gv_tuning_gen_dir}/tuning_generated.h)
target_sources(gv_engine PRIVATE ${gv_tuning_gen_dir}/tuning_generated.cpp)
# The tests find the value table and the generator through these defines when
# the environment does not name the folders.
gv_test(tuning DIRS tests/tuning
        DEFINES GV_TUNING_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GV_TUNING_BINARY_DIR="${PROJECT_BINARY_DIR}")

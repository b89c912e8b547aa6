# Settings and save file, in both editions (the save image size differs).
# The save fuzzers' seeds are made by fuzz/save_seeds.cpp; the store tests load them.
gv_test(store DIRS tests/store SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp)
gv_test(store DIRS tests/store SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp EDITION base)

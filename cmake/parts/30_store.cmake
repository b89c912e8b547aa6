# Settings and save file, in both editions (the save image size differs).
# The save fuzzers' seeds are made by fuzz/save_seeds.cpp; the store tests load them.
# The replay tests' golden saves, read through their word-run encoding, make seeds too.
# The seeds made without a renderer load in a process that has started none.
gv_test(store DIRS tests/store SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp ${PROJECT_SOURCE_DIR}/tests/support/word_runs.cpp
  OWN_PROCESS save_seeds_test.cpp "WithAndWithoutRenderer/SaveSeeds.*/NoRenderer")
gv_test(store DIRS tests/store SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp ${PROJECT_SOURCE_DIR}/tests/support/word_runs.cpp EDITION base
  OWN_PROCESS save_seeds_test.cpp "WithAndWithoutRenderer/SaveSeeds.*/NoRenderer")

# The shell and the screen state machine, in both editions.
gv_test(app DIRS tests/app SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp LIBS gv_tools_common gv_test_pictures)
gv_test(app DIRS tests/app SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp EDITION base LIBS gv_tools_common gv_test_pictures)
# Replayed input traces and the golden saved trips they leave, in both editions.
set(gv_replay_sources ${PROJECT_SOURCE_DIR}/tests/app/trip_script.cpp ${PROJECT_SOURCE_DIR}/tests/app/app_test_support.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/word_runs.cpp)
gv_test(replay DIRS tests/replay SOURCES ${gv_replay_sources} LIBS gv_tools_common gv_test_pictures)
gv_test(replay DIRS tests/replay SOURCES ${gv_replay_sources} EDITION base LIBS gv_tools_common gv_test_pictures)
# The display modes' window geometry, on described desktops: engine code alone.
gv_test(display DIRS tests/display ENGINE_ONLY)

# The shell, the screen state machine and the display modes, in both editions.
gv_test(app DIRS tests/app SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp LIBS gv_tools_common gv_test_pictures)
gv_test(app DIRS tests/app SOURCES ${PROJECT_SOURCE_DIR}/fuzz/save_seeds.cpp EDITION base LIBS gv_tools_common gv_test_pictures)

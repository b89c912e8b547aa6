# Tests of the bitmap fonts and the paint surfaces (both live in the render module).
gv_test(paint DIRS tests/paint DEPS all)
gv_test(fonts DIRS tests/fonts SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp DEPS all)
gv_test(fonts DIRS tests/fonts SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp DEPS all EDITION base)

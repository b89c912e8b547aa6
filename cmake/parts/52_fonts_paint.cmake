# Tests of the bitmap fonts and the paint surfaces (both live in the render module).
gv_test(paint DIRS tests/paint)
gv_test(fonts DIRS tests/fonts SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp)
gv_test(fonts DIRS tests/fonts SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp EDITION base)

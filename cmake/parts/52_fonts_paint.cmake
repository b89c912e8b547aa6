# Tests of the bitmap fonts and the paint surfaces (both live in the render module).
gv_test(paint DIRS tests/paint DEPS all)

# Tests of the bitmap fonts and the paint surfaces (both live in the render module).
gv_test(paint DIRS tests/paint ENGINE_ONLY)
gv_test(fonts DIRS tests/fonts LIBS gv_test_frames)
gv_test(fonts DIRS tests/fonts LIBS gv_test_frames EDITION base)

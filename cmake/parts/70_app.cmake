# The shell, the screen state machine and the display modes, in both editions.
gv_test(app DIRS tests/app LIBS gv_tools_common gv_test_pictures)
gv_test(app DIRS tests/app EDITION base LIBS gv_tools_common gv_test_pictures)

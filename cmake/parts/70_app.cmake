# The shell, the screen state machine and the display modes, in both editions.
gv_test(app DIRS tests/app)
gv_test(app DIRS tests/app EDITION base)

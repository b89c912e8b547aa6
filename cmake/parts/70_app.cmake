gv_module(app DIRS engine/app DEPS platform core store input assets render audio neighbours tuning)
# The shell, the screen state machine and the display modes, in both editions.
gv_test(app DIRS tests/app DEPS all)
gv_test(app DIRS tests/app DEPS all EDITION base)

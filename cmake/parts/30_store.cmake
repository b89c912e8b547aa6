gv_module(store DIRS engine/store DEPS platform core neighbours app)
# Settings and save file, in both editions (the save image size differs).
gv_test(store DIRS tests/store DEPS store input)
gv_test(store DIRS tests/store DEPS store input EDITION base)

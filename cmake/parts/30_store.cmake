# Settings and save file, in both editions (the save image size differs).
gv_test(store DIRS tests/store)
gv_test(store DIRS tests/store EDITION base)

# The tutorial's script, its banter and its save section run through the
# dispatcher at a fixed frame step (its pictures are drawn with the HUD's).
gv_test(tutorial DIRS tests/tutorial)
gv_test(tutorial DIRS tests/tutorial EDITION base)

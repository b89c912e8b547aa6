# The options screen, the key bindings and the confirm dialog, in both editions;
# the picture tests draw them from the generated pack.
gv_test(options DIRS tests/options LIBS gv_test_frames gv_test_pictures)
gv_test(options DIRS tests/options LIBS gv_test_frames gv_test_pictures EDITION base)

# The texture browser of the extended edition; the base edition's program checks
# that the main menu's chord leads nowhere there.
gv_test(texture_browser DIRS tests/texture_browser LIBS gv_test_frames gv_test_pictures)
gv_test(texture_browser DIRS tests/texture_browser LIBS gv_test_frames gv_test_pictures EDITION base)

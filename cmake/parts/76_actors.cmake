# The road entities' root and the crew member: the AI table, the passenger record
# and its save, the crew's contact sheet (PNG files to test-output/).
gv_test(actors DIRS tests/actors LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(actors DIRS tests/actors LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base)

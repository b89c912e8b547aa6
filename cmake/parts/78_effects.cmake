# Contact combat between cars, the effects pool and its spawners, blood, dust,
# tyre tracks and the sprite batch, with their save sections; the picture test
# draws through the renderer's test window and writes PNGs to test-output/.
gv_test(effects DIRS tests/effects LIBS gv_tools_common gv_test_frames gv_test_pictures)

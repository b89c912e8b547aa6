# Effects, blood, dust, tyre tracks, the projectile pool and its spawners, with
# their save sections; the picture tests draw through the renderer's test window
# and write PNGs to test-output/. Extended edition only.
gv_test(effects DIRS tests/effects LIBS gv_tools_common gv_test_frames gv_test_pictures)

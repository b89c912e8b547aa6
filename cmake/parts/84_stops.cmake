# The stop screens: shop, S.W.!, W.S!, !@#$, R.R.!, SLOT!, the laboratory, the
# trip-start perk shop, the seat drop and the tooltips, with their pictures drawn
# from the generated pack (PNGs to test-output/).
gv_test(stops DIRS tests/stops LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(stops DIRS tests/stops LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base)

# What the stops deal and sell: the catalogue, stock and its section, purchase
# effects, the laboratory's section and the icon sheet (PNG to test-output/).
gv_test(economy DIRS tests/economy LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(economy DIRS tests/economy LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base)

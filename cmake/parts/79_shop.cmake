# The shop's catalogue, prices, stock and offers, with the icon sheet and five
# seeded visits drawn from the generated pack (pictures to test-output/), in
# both editions.
gv_test(shop DIRS tests/shop LIBS gv_tools_common gv_test_pictures)
gv_test(shop DIRS tests/shop EDITION base LIBS gv_tools_common gv_test_pictures)

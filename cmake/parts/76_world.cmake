# The trip core: trip state, kill register, bags and decks, their save sections.
gv_test(world DIRS tests/world)
gv_test(world DIRS tests/world EDITION base)

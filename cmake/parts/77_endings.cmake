# The endings, the seat walk, the post-ending splash and the credits, in both
# editions; the picture tests draw them from the generated pack.
gv_test(endings DIRS tests/endings LIBS gv_test_frames gv_test_pictures)
gv_test(endings DIRS tests/endings LIBS gv_test_frames gv_test_pictures EDITION base)

# The entity core: AI table, crews, car records, vehicle texture bank, start-up
# objects. The contact-sheet test writes PNG files with the tools' encoder.
gv_test(entities DIRS tests/entities LIBS gv_tools_common gv_test_pictures)
gv_test(entities DIRS tests/entities LIBS gv_tools_common gv_test_pictures EDITION base)

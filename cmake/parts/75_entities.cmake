# The entity core: AI table, crews, car records, vehicle texture bank, start-up objects.
gv_test(entities DIRS tests/entities DEPS all)
gv_test(entities DIRS tests/entities DEPS all EDITION base)

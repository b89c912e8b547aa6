# The enemy drivers and their drive patterns: rules, steering, lanes, the save
# record, every pattern in a sandbox, and one traced-path picture per group.
gv_test(drivers DIRS tests/drivers LIBS gv_tools_common gv_test_pictures)

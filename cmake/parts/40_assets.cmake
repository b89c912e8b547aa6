gv_module(assets DIRS engine/assets DEPS platform core render neighbours app store gamedata)

# Image decoding of the platform layer (DDS, PNG, DXT on the CPU).
gv_test(image_decode DIRS tests/assets/decode DEPS platform LIBS gv_tools_common)

# The asset pack loader, the directory, the texture table and the start-up loaders.
gv_test(assets DIRS tests/assets/main DEPS all LIBS gv_tools_common)
gv_test(assets DIRS tests/assets/main DEPS all LIBS gv_tools_common EDITION base)

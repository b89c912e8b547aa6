# Projectiles, their spawners, the crew gunners and their aim patterns: pool,
# motion, damage table, hits, the save section, and the pictures drawn headless
# (the renderer's test window; written with the tools' PNG encoder).
gv_test(projectiles DIRS tests/projectiles LIBS gv_tools_common gv_test_frames gv_test_pictures)

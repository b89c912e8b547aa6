# Generated built-in pictures, fonts and the asset directory (tools/assetgen).
gv_module(gamedata DEPS core)

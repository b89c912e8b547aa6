# Sound effects, music, playlist and voice-clip streams, the device list. OpenAL
# Soft and libvorbisfile are loaded at run time by file name (never linked), so the
# game still runs, silently, where either is missing.
gv_module(audio DIRS engine/audio DEPS platform core assets neighbours app tuning sounddata)
gv_test(audio DIRS tests/audio DEPS all)

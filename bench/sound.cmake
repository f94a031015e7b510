# The mixer's cost beside a plain copy, and how soon a played wave is heard.
jigsaw_add_bench(sound_bench SOURCES SoundMix.bench.cpp LIBS jigsaw_sound)

# A WAV over a looping MIDI tune, for a machine with a sound device: build/bench/jigsaw-sound-demo
add_executable(jigsaw-sound-demo SoundDemo.cpp)
target_link_libraries(jigsaw-sound-demo PRIVATE jigsaw_sound)
jigsaw_target_options(jigsaw-sound-demo)
jigsaw_beside_decoders(jigsaw-sound-demo)

# Memory over many games' worth of channels with a MIDI tune: build/bench/jigsaw-sound-memory
add_executable(jigsaw-sound-memory SoundMemory.cpp)
target_link_libraries(jigsaw-sound-memory PRIVATE jigsaw_sound)
jigsaw_target_options(jigsaw-sound-memory)
jigsaw_beside_decoders(jigsaw-sound-memory)

# Writes a demo manifest with the path of the demo's own page filled in, for the banners
# that open it: cmake -DIN=manifest -DOUT=manifest -DPAGE=/path/of/puzzles.html -P DemoManifest.cmake
# The page's path is known only where the project is packed: the build tree for the build's
# demo, the install prefix for the installed one.
file(READ "${IN}" manifest)
string(REPLACE "@JIGSAW_DEMO_PAGE@" "${PAGE}" manifest "${manifest}")
file(WRITE "${OUT}" "${manifest}")

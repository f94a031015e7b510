# Part of `cmake --install`: packs the demo project into the player's data folder with the path
# its banners open, the demo's page installed beside it. The install sets JIGSAW_TOOL,
# JIGSAW_DEMO_SOURCE_DIR, JIGSAW_DEMO_BUILD_DIR and JIGSAW_DATADIR before.
if(NOT IS_ABSOLUTE "${JIGSAW_DATADIR}")
    set(JIGSAW_DATADIR "${CMAKE_INSTALL_PREFIX}/${JIGSAW_DATADIR}")
endif()
# The manifest names the demo's pictures and sounds by paths of the build's demo folder. Each
# install writes one of its own there, so that installs into different places at the same time
# (as the install tests do) never pack another's page address.
string(MD5 key "$ENV{DESTDIR}${JIGSAW_DATADIR}")
set(manifest "${JIGSAW_DEMO_BUILD_DIR}/installed-${key}.json")
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DIN=${JIGSAW_DEMO_SOURCE_DIR}/project.json" "-DOUT=${manifest}"
            "-DPAGE=${JIGSAW_DATADIR}/jigsaw/puzzles.html" -P "${JIGSAW_DEMO_SOURCE_DIR}/DemoManifest.cmake"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot write ${manifest}")
endif()
set(target "$ENV{DESTDIR}${JIGSAW_DATADIR}/jigsaw/demo.prj")
message(STATUS "Installing: ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${JIGSAW_DATADIR}/jigsaw")
execute_process(COMMAND "${JIGSAW_TOOL}" pack "${manifest}" -o "${target}"
                OUTPUT_QUIET RESULT_VARIABLE result)
file(REMOVE "${manifest}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot pack the demo project into ${target}")
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")

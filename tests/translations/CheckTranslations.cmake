# cmake -DLUPDATE=... -DTS=file.ts -DSOURCES="dir;dir" [-DOPTIONS="lupdate;options"] -DWORK=dir
#       -P CheckTranslations.cmake
# Fails, naming the texts, when the sources hold a text the .ts does not translate.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})
execute_process(
    COMMAND ${LUPDATE} -silent -locations none -no-obsolete -extensions cpp,h ${OPTIONS} ${SOURCES}
            -ts ${copy}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result}): ${output}")
endif()
file(READ ${copy} text)
# One message a line, so that the texts without a translation can be named.
string(REPLACE "\n" " " text "${text}")
string(REPLACE "<message" "\n<message" text "${text}")
string(REPLACE "\n" ";" messages "${text}")
set(untranslated)
set(count 0)
foreach(message IN LISTS messages)
    if(NOT message MATCHES "^<message")
        continue()
    endif()
    math(EXPR count "${count} + 1")
    if(message MATCHES "type=\"(unfinished|vanished|obsolete)\"" OR message MATCHES "<translation></translation>"
       OR message MATCHES "<translation/>")
        string(REGEX MATCH "<source>[^<]*</source>" source "${message}")
        list(APPEND untranslated "  ${source}")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${name} holds no texts")
endif()
if(untranslated)
    list(LENGTH untranslated missing)
    list(JOIN untranslated "\n" list)
    message(FATAL_ERROR "${name}: ${missing} of ${count} texts have no translation "
                        "(run `cmake --build build --target jigsaw_lupdate`, then translate them):\n${list}")
endif()
message(STATUS "${name}: all ${count} texts translated")

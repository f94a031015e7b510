# Part of `cmake --install`: writes the launcher, which names the demo command by its full path.
# The path is known only now (`--prefix` may choose it), and with it the launcher starts whether or
# not that folder is on the desktop's PATH. The install sets JIGSAW_LAUNCHER_TEMPLATE,
# JIGSAW_BINDIR and JIGSAW_DATADIR before.
foreach(dir JIGSAW_BINDIR JIGSAW_DATADIR)
    if(NOT IS_ABSOLUTE "${${dir}}")
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
endforeach()

# A desktop entry quotes a command with a reserved character; inside the quotes ", `, $ and \
# take a backslash, and the file's own string escapes double every backslash again.
set(exec "${JIGSAW_BINDIR}/jigsaw-demo")
set(reserved FALSE)
foreach(c " " "\t" "\n" "\"" "'" "\\" ">" "<" "~" "|" "&" ";" "$" "*" "?" "#" "(" ")" "`")
    string(FIND "${exec}" "${c}" at)
    if(NOT at EQUAL -1)
        set(reserved TRUE)
    endif()
endforeach()
if(reserved)
    string(REPLACE "\\" "\\\\" exec "${exec}")
    foreach(c "\"" "`" "$")
        string(REPLACE "${c}" "\\${c}" exec "${exec}")
    endforeach()
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
endif()

file(READ "${JIGSAW_LAUNCHER_TEMPLATE}" entry)
string(REPLACE "@JIGSAW_DEMO_EXEC@" "${exec}" entry "${entry}")
set(target "$ENV{DESTDIR}${JIGSAW_DATADIR}/applications/jigsaw.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")

# A package's triggers bring the desktop's caches up to date; an install straight into a prefix
# (~/.local, say) does it here, where the tools exist.
if("$ENV{DESTDIR}" STREQUAL "")
    find_program(update_mime update-mime-database)
    if(update_mime)
        execute_process(COMMAND "${update_mime}" "${JIGSAW_DATADIR}/mime")
    endif()
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
        execute_process(COMMAND "${update_desktop}" "${JIGSAW_DATADIR}/applications")
    endif()
endif()

# Reads every #include under src/ and tools/ and fails when a file includes a layer it must not,
# or a Qt module its layer does not use. docs/architecture.md draws the same table.
#
#   cmake -DSOURCE_DIR=<repository> -DQT_MODULE_DIRS=<QtCore dir>;<QtGui dir>;<QtWidgets dir>
#         -P CheckLayers.cmake
#
# Each row names a folder (or, for a single file set apart, a path without its extension), the
# layers its files may include besides their own, and the Qt modules they may include. A file
# takes the row of the longest folder or path that holds it.

cmake_minimum_required(VERSION 3.25)

set(rows
    "src/base|-|-"
    "src/graphics|base|Core Gui"
    "src/engine|graphics base|-"
    "src/project|engine graphics base|-"
    "src/persist|engine graphics base|-"
    "src/sound|base|-"
    "src/banners|project engine graphics base|-"
    "src/session|project persist engine graphics base|-"
    # What command 11 may open is judged on Qt Core's addresses and content types.
    "src/session/OpenDocument|-|Core"
    "src/app|session sound banners project persist engine graphics base|Core Gui Widgets"
    "tools|session project persist sound engine graphics base|Core Gui")

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}/src")
    message(FATAL_ERROR "SOURCE_DIR must name the repository")
endif()

# The layers are the folders of src/: an include "engine/X.h" reaches the engine layer.
file(GLOB layer_dirs LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
set(layers "")
foreach(dir IN LISTS layer_dirs)
    if(IS_DIRECTORY "${SOURCE_DIR}/src/${dir}")
        list(APPEND layers "${dir}")
    endif()
endforeach()

# Qt's headers: the module is the folder that holds one ("QString" lies in QtCore).
set(qt_modules "")
foreach(dir IN LISTS QT_MODULE_DIRS)
    get_filename_component(module "${dir}" NAME)
    string(REGEX REPLACE "^Qt" "" module "${module}")
    list(APPEND qt_modules "${module}")
    set(qt_dir_${module} "${dir}")
endforeach()
if(NOT qt_modules)
    message(FATAL_ERROR "QT_MODULE_DIRS must name the include folders of Qt's modules")
endif()

function(qt_module_of header out)
    set(module "")
    if(header MATCHES "^Qt([A-Za-z]+)/")
        set(module "${CMAKE_MATCH_1}")
    else()
        foreach(m IN LISTS qt_modules)
            if(EXISTS "${qt_dir_${m}}/${header}")
                set(module "${m}")
                break()
            endif()
        endforeach()
        if(NOT module)
            set(module "?")
        endif()
    endif()
    set(${out} "${module}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.c"
    "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.c")
list(SORT files)

set(faults "")
set(checked 0)
foreach(file IN LISTS files)
    # The row of the file: the longest folder or extensionless path that holds it.
    string(REGEX REPLACE "\\.[^./]*$" "" stem "${file}")
    set(row_layers "")
    set(row_qt "")
    set(row_length -1)
    foreach(row IN LISTS rows)
        string(REPLACE "|" ";" fields "${row}")
        list(GET fields 0 where)
        string(LENGTH "${where}" length)
        if((stem STREQUAL where OR file MATCHES "^${where}/") AND length GREATER row_length)
            list(GET fields 1 row_layers)
            list(GET fields 2 row_qt)
            set(row_length ${length})
        endif()
    endforeach()
    if(row_length LESS 0)
        list(APPEND faults "${file}: its folder has no row in the table of layers")
        continue()
    endif()
    string(REPLACE " " ";" row_layers "${row_layers}")
    string(REPLACE " " ";" row_qt "${row_qt}")
    set(own "")
    if(file MATCHES "^src/([^/]+)/")
        set(own "${CMAKE_MATCH_1}")
    endif()

    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(header "${CMAKE_MATCH_1}")
        math(EXPR checked "${checked} + 1")
        if(header MATCHES "\\.\\./")
            list(APPEND faults "${file}: includes ${header} by a relative path, not by its layer")
        elseif(header MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
            set(layer "${CMAKE_MATCH_1}")
            if(NOT layer STREQUAL own AND NOT layer IN_LIST row_layers)
                list(APPEND faults "${file}: includes ${header}, and the ${layer} layer is not below it")
            endif()
        elseif(header MATCHES "^q[a-z0-9_]*\\.h$")
            # Qt's lower-case headers (qglobal.h); <queue> and the like are no Qt header.
            qt_module_of("${header}" module)
            if(NOT module STREQUAL "?" AND NOT module IN_LIST row_qt)
                list(APPEND faults "${file}: includes ${header}, and it may not use Qt ${module}")
            endif()
        elseif(header MATCHES "^Q")
            qt_module_of("${header}" module)
            if(module STREQUAL "?")
                list(JOIN qt_modules ", " known)
                list(APPEND faults "${file}: includes ${header}, a Qt header of none of ${known}")
            elseif(NOT module IN_LIST row_qt)
                list(APPEND faults "${file}: includes ${header}, and it may not use Qt ${module}")
            endif()
        endif()
    endforeach()
endforeach()

list(LENGTH files file_count)
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
message(STATUS "${file_count} files, ${checked} includes: every one within its layer's reach")

# Shared helpers for the project's targets: one place for warnings, sanitizers and tests.

function(jigsaw_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(JIGSAW_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(JIGSAW_SANITIZE OR JIGSAW_FUZZ)
        # Undefined behaviour stops the program, so that a test meeting it fails and a fuzz
        # target keeps the input as a file.
        set(sanitizers address,undefined)
        if(JIGSAW_FUZZ)
            # Coverage for libFuzzer in every library a fuzz target reaches. Limits sized for
            # real pictures and projects are scaled down to the targets' memory.
            set(sanitizers fuzzer-no-link,${sanitizers})
            target_compile_definitions(${target} PRIVATE FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
        endif()
        target_compile_options(${target} PRIVATE -fsanitize=${sanitizers}
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
        # GCC's instrumentation confuses its own analysis of uninitialised values (std::regex
        # and std::function warn falsely), so that warning is not an error here.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
        endif()
    endif()
    if(JIGSAW_TSAN)
        # Data races between the GUI thread, the audio device's pulls, the decoding and
        # synthesis threads and the cutter's pool. ThreadSanitizer cannot share a build with
        # AddressSanitizer, hence a build of its own.
        target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=thread)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # GCC warns that std::atomic_thread_fence is not instrumented; nothing here uses it.
            target_compile_options(${target} PRIVATE -Wno-error=tsan)
        endif()
    endif()
endfunction()

# jigsaw_add_layer(NAME SOURCES ... [DEPS ...] [PUBLIC_LIBS ...])
# A layer is a static library named jigsaw_<NAME> whose headers are included as "<NAME>/File.h".
function(jigsaw_add_layer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(jigsaw_${name} STATIC ${ARG_SOURCES})
    target_include_directories(jigsaw_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    foreach(dep IN LISTS ARG_DEPS)
        target_link_libraries(jigsaw_${name} PUBLIC jigsaw_${dep})
    endforeach()
    target_link_libraries(jigsaw_${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    jigsaw_target_options(jigsaw_${name})
endfunction()

# jigsaw_add_test(NAME SOURCES ... LIBS ... [ENV ...] [LABELS ...])
# Every GoogleTest case becomes its own CTest test, so a failure names the case.
function(jigsaw_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    jigsaw_target_options(${name})
    set(props TIMEOUT 120)
    if(ARG_LABELS)
        list(APPEND props LABELS "${ARG_LABELS}")
    endif()
    if(ARG_ENV)
        # A list inside the property list would be split into names and values on its way
        # through test discovery, leaving only the first variable set: the variables are given
        # by running the test through `env` instead, for its discovery too.
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ARG_ENV}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

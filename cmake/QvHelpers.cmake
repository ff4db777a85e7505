# Shared compile settings and the two small functions that declare a library and a test area.

add_library(qv_flags INTERFACE)
target_compile_features(qv_flags INTERFACE cxx_std_20)
target_compile_options(qv_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(QV_WERROR)
    target_compile_options(qv_flags INTERFACE -Werror)
endif()
target_compile_definitions(qv_flags INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS
    QV_VERSION="${PROJECT_VERSION}"
    QV_BUILD_NUMBER=1)
target_include_directories(qv_flags INTERFACE ${PROJECT_SOURCE_DIR}/src)
# A dropped QCoro::Task (neither awaited nor started with unawaited()) fails the build.
# GCC takes a precompiled header only when nothing comes before it, so a target with one
# (qv_precompile below) gets the forced include from its precompiled header instead.
set(QV_WITHOUT_PCH "$<NOT:$<BOOL:$<TARGET_PROPERTY:QV_PCH>>>")
target_compile_options(qv_flags INTERFACE
    "$<${QV_WITHOUT_PCH}:SHELL:-include ${PROJECT_SOURCE_DIR}/src/core/utils/task_nodiscard.h>"
    -Werror=unused-result)
if(QV_SANITIZE)
    target_compile_options(qv_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qv_flags INTERFACE -fsanitize=address,undefined)
endif()
# Symbols for the error log's backtraces.
target_link_options(qv_flags INTERFACE -rdynamic)
# The sanitizer executables are some hundred megabytes each: a linker that uses every core and
# never rewrites what it has read links one in seconds where ld.bfd takes most of a minute.
if(QV_FAST_LINKER)
    target_link_options(qv_flags INTERFACE -fuse-ld=${QV_FAST_LINKER})
endif()

# qv_precompile(<target> HEADER <file under cmake/pch/> | REUSE_FROM <target>)
# The Qt, QCoro and GoogleTest headers that nearly every source includes, parsed once per
# layer instead of once per source. REUSE_FROM shares a header with a target whose compile
# flags and definitions are the same (GCC refuses a header built with other ones, and
# -Winvalid-pch with -Werror makes that an error rather than a silent slow build).
function(qv_precompile target)
    cmake_parse_arguments(ARG "" "HEADER;REUSE_FROM" "" ${ARGN})
    if(NOT QV_PCH)
        return()
    endif()
    if(ARG_REUSE_FROM)
        # Reused from the target that builds the header, not from one that reuses it itself.
        get_target_property(origin ${ARG_REUSE_FROM} QV_PCH_ORIGIN)
        if(NOT origin)
            message(FATAL_ERROR "qv_precompile: ${ARG_REUSE_FROM} has no precompiled header")
        endif()
        target_precompile_headers(${target} REUSE_FROM ${origin})
    else()
        set(origin ${target})
        target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${ARG_HEADER})
    endif()
    set_target_properties(${target} PROPERTIES QV_PCH ON QV_PCH_ORIGIN ${origin})
endfunction()

# qv_unity(<target>): the target's sources compiled QV_UNITY_BATCH at a time in one translation
# unit (QV_UNITY_BATCH=0: one by one). Each unit then parses its headers and emits the inline
# code they hold once for eight sources instead of eight times, which is most of what a source
# costs under the sanitizers. A file's helpers meet those of the files batched with it: where
# two files name a helper alike, each file keeps it in a namespace named after the file.
function(qv_unity target)
    if(QV_UNITY_BATCH GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                                   UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
        # A batched source is an included file to GCC, which then warns of a type from a
        # file's anonymous namespace held in a header's type seen from other units: here there
        # are no other units.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# qv_library(NAME <target> DIRS <dirs under src/> [EXCLUDE <dirs under src/>] [LIBS <libs>]
#            [PCH <header under cmake/pch/> | PCH_FROM <target>])
# Sources are gathered from the folders, so a new file needs no edit here.
function(qv_library)
    cmake_parse_arguments(ARG "" "NAME;PCH;PCH_FROM" "DIRS;EXCLUDE;LIBS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp
            ${PROJECT_SOURCE_DIR}/src/${dir}/*.h
            ${PROJECT_SOURCE_DIR}/src/${dir}/*.qrc)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${dir}/")
    endforeach()
    add_library(${ARG_NAME} STATIC ${sources})
    target_link_libraries(${ARG_NAME} PUBLIC qv_flags ${ARG_LIBS})
    qv_unity(${ARG_NAME})
    if(ARG_PCH)
        qv_precompile(${ARG_NAME} HEADER ${ARG_PCH})
    elseif(ARG_PCH_FROM)
        qv_precompile(${ARG_NAME} REUSE_FROM ${ARG_PCH_FROM})
    endif()
endfunction()

# qv_test_area(<name> <dir under tests/> [SUPPORT <support library>] [LIBS <libs>])
# Every *_test.cpp below the folder goes into one executable; each test case runs in a
# process of its own, so the application's static state never leaks from one case to another.
# The test environment (time zone, platform, sanitizer options) is fixed by test_environment.cpp;
# SUPPORT picks the support library (qv_test_support, with the whole application, by default),
# and its precompiled header. Its sources are compiled in batches (qv_unity); where two test
# files name a helper alike, each puts its cases and helpers in a namespace named after the file.
function(qv_test_area name dir)
    cmake_parse_arguments(ARG "" "SUPPORT" "LIBS" ${ARGN})
    if(NOT ARG_SUPPORT)
        set(ARG_SUPPORT qv_test_support)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_SUPPORT} ${ARG_LIBS})
    qv_precompile(${name} REUSE_FROM ${ARG_SUPPORT})
    qv_unity(${name})
    # Tests that grab their screens save them in the build folder, for looking at.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screens)
    # A real browser under Xvfb with the sanitizers takes some 10 s alone and many times that on
    # a busy two-core machine: the limit catches hangs, not slow starts.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 ENVIRONMENT "QV_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screens")
endfunction()

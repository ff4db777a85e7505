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
target_compile_options(qv_flags INTERFACE
    -include ${PROJECT_SOURCE_DIR}/src/core/utils/task_nodiscard.h -Werror=unused-result)
if(QV_SANITIZE)
    target_compile_options(qv_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qv_flags INTERFACE -fsanitize=address,undefined)
endif()
# Symbols for the error log's backtraces.
target_link_options(qv_flags INTERFACE -rdynamic)

# qv_library(NAME <target> DIRS <dirs under src/> [EXCLUDE <dirs under src/>] [LIBS <libs>])
# Sources are gathered from the folders, so a new file needs no edit here.
function(qv_library)
    cmake_parse_arguments(ARG "" "NAME" "DIRS;EXCLUDE;LIBS" ${ARGN})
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
endfunction()

# qv_test_area(<name> <dir under tests/> [SUPPORT <support library>] [LIBS <libs>])
# Every *_test.cpp below the folder goes into one executable; each test case runs in a
# process of its own, so the application's static state never leaks from one case to another.
# The test environment (time zone, platform, sanitizer options) is fixed by test_environment.cpp;
# SUPPORT picks the support library (qv_test_support, with the whole application, by default).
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
    # Tests that grab their screens save them in the build folder, for looking at.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screens)
    # A real browser under Xvfb with the sanitizers takes some 10 s alone and many times that on
    # a busy two-core machine: the limit catches hangs, not slow starts.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 ENVIRONMENT "QV_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screens")
endfunction()

# How libraries and programs are declared. Sources are found by pattern, so adding a file needs no edit here.

set(LUNAVEIL_COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <string> <unordered_map> <variant> <vector> <fmt/format.h>)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")

# lunaveil_precompiled(NAME HEADER...) makes a precompiled header that other targets can reuse.
function(lunaveil_precompiled name)
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

lunaveil_precompiled(precompiled ${LUNAVEIL_COMMON_HEADERS})
lunaveil_precompiled(precompiled_fast ${LUNAVEIL_COMMON_HEADERS})
target_compile_options(precompiled_fast PRIVATE $<$<CONFIG:Sanitized>:-O1>)

# Fills in what libraries and programs have in common:
#   FOLDERS  every source in these folders and below them
#   FILES    single sources, or patterns that do not descend
#   EXCEPT   a regular expression for sources that belong to another target
#   USES     our own targets, whose headers the users of this one may include too
#   LINKS    outside libraries, which stay hidden from them
#   FAST     optimise even under the sanitizers, for inner loops that tests would wait for
#   PRECOMPILED  another precompiled header than the common one
function(lunaveil_describe target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "FAST" "EXCEPT;PRECOMPILED" "FOLDERS;FILES;USES;LINKS")

    set(sources)
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(pattern IN LISTS arg_FILES)
        file(GLOB found CONFIGURE_DEPENDS ${pattern})
        list(APPEND sources ${found})
    endforeach()
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
    endif()
    if(NOT sources)
        set(sources ${CMAKE_BINARY_DIR}/empty.cpp)
    endif()

    target_sources(${target} PRIVATE ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_USES} PkgConfig::fmt PRIVATE ${arg_LINKS})

    if(arg_FAST)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Sanitized>:-O1>)
        set(arg_PRECOMPILED precompiled_fast)
    elseif(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${arg_PRECOMPILED})
endfunction()

function(lunaveil_library name)
    add_library(${name} STATIC)
    lunaveil_describe(${name} ${ARGN})
endfunction()

function(lunaveil_program name)
    add_executable(${name})
    lunaveil_describe(${name} ${ARGN})
endfunction()

# Every library directory compiles all of its sources (recursively), so a new
# class is a new file pair and nothing else.
function(dorvan_glob_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Heavy headers compiled once per target.
set(DORVAN_PCH_HEADERS
  <string> <vector> <map> <memory> <functional> <mutex> <thread> <atomic>
  <chrono> <cstdint> <nlohmann/json.hpp> <spdlog/spdlog.h>)

# Unity (jumbo) builds: a target compiles its sources in batches, so the JSON
# library's, std::function's and gtest's templates are instantiated once per
# batch instead of once per file. The sources must be unity-safe (README,
# "Unity builds"); a file that cannot be is kept out with the source property
# SKIP_UNITY_BUILD_INCLUSION. DORVAN_UNITY_BATCH overrides every batch size:
# 0 puts each target (each test directory) in one unit, which shows every
# clash at once.
option(DORVAN_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(DORVAN_UNITY_BATCH "" CACHE STRING "Unity batch size for every target (empty: each target's own)")

# The batch size a target gets; empty when unity builds are off.
function(dorvan_unity_batch out batch)
  if(NOT DORVAN_UNITY_BUILD)
    set(batch "")
  elseif(NOT DORVAN_UNITY_BATCH STREQUAL "")
    set(batch ${DORVAN_UNITY_BATCH})
  endif()
  set(${out} "${batch}" PARENT_SCOPE)
endfunction()

# GCC reports a class that uses a file-local type only when the class stands in
# an included file, which every file of a unity batch is: the file-by-file
# build does not warn there, so neither does the unity build.
function(dorvan_unity_on target)
  set_property(TARGET ${target} PROPERTY UNITY_BUILD ON)
  target_compile_options(${target} PRIVATE $<$<AND:$<CXX_COMPILER_ID:GNU>,$<COMPILE_LANGUAGE:CXX>>:-Wno-subobject-linkage>)
endfunction()

function(dorvan_unity target batch)
  dorvan_unity_batch(batch "${batch}")
  if(NOT batch STREQUAL "")
    dorvan_unity_on(${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# Unity build in groups of at most `batch` files of one directory, so only the
# files of one directory need names that do not clash.
function(dorvan_unity_by_directory target batch)
  dorvan_unity_batch(batch "${batch}")
  if(batch STREQUAL "")
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(SORT srcs)
  foreach(src ${srcs})
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${rel}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    set(chunk 0)
    if(batch GREATER 0)
      math(EXPR chunk "${count_${key}} / ${batch}")
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${chunk}")
  endforeach()
  dorvan_unity_on(${target})
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

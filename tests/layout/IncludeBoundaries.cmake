# Checks the include boundaries of the source tree under SOURCE_DIR (the
# folder that holds platform/, app/ and the game's folders):
#   - the engine layer (platform/) includes only its own headers;
#   - the framework (the Kestravel files, cmake/Layers.cmake) includes only
#     the engine's public headers and its own, never the game's;
#   - the game (everything but platform/ and app/) reaches the engine through
#     its public headers, never a backend's (platform/window/, platform/headless/);
#     only the program chooses a backend.
# Each breach is printed as "file:line: ..." and the script fails.
#   cmake -DSOURCE_DIR=src -P IncludeBoundaries.cmake
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "IncludeBoundaries: SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake")

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc")
# a wrong folder must not pass as a clean one
if(NOT sources)
  message(FATAL_ERROR "IncludeBoundaries: no sources under '${SOURCE_DIR}'")
endif()
set(breaches 0)
foreach(source IN LISTS sources)
  brascotto_layer_of("${source}" "${SOURCE_DIR}/${source}" layer)
  if(layer STREQUAL "program")
    continue()
  endif()
  # "#  include" with spaces counts too; a commented-out one does not
  file(STRINGS "${SOURCE_DIR}/${source}" all_lines)
  set(number 0)
  foreach(line IN LISTS all_lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    # a quoted header beside the including file is found there first
    get_filename_component(folder "${source}" DIRECTORY)
    if(line MATCHES "\"" AND EXISTS "${SOURCE_DIR}/${folder}/${header}")
      file(RELATIVE_PATH header "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/${header}")
    elseif(NOT EXISTS "${SOURCE_DIR}/${header}")
      continue()  # a library's or the system's header
    endif()
    cmake_path(NORMAL_PATH header)
    if(layer STREQUAL "engine" AND NOT header MATCHES "^platform/")
      message("${source}:${number}: the engine layer includes \"${header}\" from outside it")
      math(EXPR breaches "${breaches} + 1")
    elseif(NOT layer STREQUAL "engine" AND header MATCHES "^platform/(window|headless)/")
      message("${source}:${number}: game code includes the backend header \"${header}\"")
      math(EXPR breaches "${breaches} + 1")
    elseif(layer STREQUAL "framework" AND NOT header MATCHES "^platform/")
      brascotto_layer_of("${header}" "${SOURCE_DIR}/${header}" included)
      if(NOT included STREQUAL "framework")
        message("${source}:${number}: the framework includes the game's \"${header}\"")
        math(EXPR breaches "${breaches} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(breaches GREATER 0)
  message(FATAL_ERROR "IncludeBoundaries: ${breaches} include(s) cross a boundary")
endif()
list(LENGTH sources count)
message("IncludeBoundaries: ${count} files checked, none crosses a boundary")

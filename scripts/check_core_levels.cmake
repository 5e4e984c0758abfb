# Fails when a core file includes a header of an area its library does not link
# (an upward or sideways include), or a Qt header.
#   cmake -DLEVELS=core_levels.txt -DCORE_DIR=src/core -P check_core_levels.cmake
# LEVELS holds one line per area, "area: area area ...", naming every area the
# area's library links, directly or through another; CMake writes it from the
# libraries' own links (src/core/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)
if(NOT LEVELS OR NOT CORE_DIR)
  message(FATAL_ERROR "usage: cmake -DLEVELS=FILE -DCORE_DIR=DIR -P check_core_levels.cmake")
endif()

file(GLOB entries RELATIVE ${CORE_DIR} ${CORE_DIR}/*)
set(areas)
foreach(entry ${entries})
  if(IS_DIRECTORY ${CORE_DIR}/${entry})
    list(APPEND areas ${entry})
  endif()
endforeach()

file(STRINGS ${LEVELS} lines)
set(problems)
foreach(line ${lines})
  if(NOT line MATCHES "^([a-z_]+):(.*)$")
    continue()
  endif()
  set(area ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "[a-z_]+" allowed "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE files ${CORE_DIR}/${area}/*.h ${CORE_DIR}/${area}/*.cpp
       ${CORE_DIR}/${area}/*.inc)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${CORE_DIR} ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include ${includes})
      if(include MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/([^\"]*)\"")
        set(target ${CMAKE_MATCH_1})
        if(NOT target STREQUAL area AND target IN_LIST areas AND NOT target IN_LIST allowed)
          list(APPEND problems
               "core/${shown} includes ${target}/${CMAKE_MATCH_2}, but gc_${area} does not link gc_${target}")
        endif()
      elseif(include MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
        list(APPEND problems "core/${shown} includes the Qt header ${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Core level check failed:\n  ${text}\n"
          "A core area may include only the areas its library links (see src/README.md).")
endif()

# Fails when a file of one area includes a header of an area it may not use (an
# upward or sideways include), or, with NO_QT, a Qt header.
#   cmake -DLEVELS=levels.txt -DROOT=src/core -DNAME=core [-DNO_QT=ON] -P check_levels.cmake
# LEVELS holds one line per area, "area: area area ...", naming every area the
# area may include. For the core CMake writes it from the libraries' own links
# (src/core/CMakeLists.txt), for the widgets from their folder order
# (src/ui/CMakeLists.txt). An include counts when it names a file under ROOT.
cmake_minimum_required(VERSION 3.25)
if(NOT LEVELS OR NOT ROOT OR NOT NAME)
  message(FATAL_ERROR "usage: cmake -DLEVELS=FILE -DROOT=DIR -DNAME=NAME [-DNO_QT=ON] -P check_levels.cmake")
endif()

file(STRINGS ${LEVELS} lines)
set(problems)
foreach(line ${lines})
  if(NOT line MATCHES "^([a-z_]+):(.*)$")
    continue()
  endif()
  set(area ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "[a-z_]+" allowed "${CMAKE_MATCH_2}")
  list(JOIN allowed ", " allowedText)
  if(NOT allowedText)
    set(allowedText "none")
  endif()
  file(GLOB_RECURSE files ${ROOT}/${area}/*.h ${ROOT}/${area}/*.cpp ${ROOT}/${area}/*.inc)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${ROOT} ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include ${includes})
      if(include MATCHES "#[ \t]*include[ \t]*\"${NAME}/(([a-z_]+)/[^\"]*)\"")
        set(path ${CMAKE_MATCH_1})
        set(target ${CMAKE_MATCH_2})
        if(NOT target STREQUAL area AND EXISTS ${ROOT}/${path} AND NOT target IN_LIST allowed)
          list(APPEND problems
               "${NAME}/${shown} includes ${NAME}/${path}, but ${area} may use only: ${allowedText}")
        endif()
      elseif(NO_QT AND include MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
        list(APPEND problems "${NAME}/${shown} includes the Qt header ${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Include level check failed:\n  ${text}\n"
          "An area may include only the areas below it (see src/README.md).")
endif()

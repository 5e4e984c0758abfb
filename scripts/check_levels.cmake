# Fails when a file includes a header of an area it may not use (an upward or
# sideways include), includes one of our headers other than by its path from
# the source root in quotes, lies in a folder that no level names, or, in an
# area marked NO_QT, includes a Qt header.
#   cmake -DLEVELS=levels.txt -DROOT=src [-DSCOPES=core,cli] -P check_levels.cmake
# LEVELS holds one line per area, "area: area area ...", naming every area the
# area may include, and "area: ... no-qt" for an area that may not include Qt.
# An area is a folder under ROOT: core/raster, ui/platform, app. The folders of
# the areas come from the tree itself: every folder directly under ROOT/core
# and ROOT/ui, and ROOT's other folders, limited to SCOPES (the first part of
# an area's name) when given.
#
# Every include, in quotes or angle brackets, absolute from a root or relative
# to the file, is looked up as the compiler would find it (the including
# file's folder for quotes, then ROOT, ROOT/core, ROOT/ui and every area's
# folder); one that finds a file under ROOT counts.
cmake_minimum_required(VERSION 3.25)
if(NOT LEVELS OR NOT ROOT)
  message(FATAL_ERROR
    "usage: cmake -DLEVELS=FILE -DROOT=DIR [-DSCOPES=LIST] -P check_levels.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
string(REPLACE "," ";" SCOPES "${SCOPES}")

# The levels.
file(STRINGS ${LEVELS} lines)
set(named)
foreach(line ${lines})
  if(NOT line MATCHES "^([a-z_/]+):(.*)$")
    continue()
  endif()
  set(area ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "[a-z_/-]+" words "${CMAKE_MATCH_2}")
  set(allowed_${area})
  set(noqt_${area} OFF)
  foreach(word ${words})
    if(word STREQUAL "no-qt")
      set(noqt_${area} ON)
    else()
      list(APPEND allowed_${area} ${word})
    endif()
  endforeach()
  list(APPEND named ${area})
endforeach()

# The areas, from the folders.
set(areas)
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(top ${tops})
  if(NOT IS_DIRECTORY ${ROOT}/${top})
    continue()
  endif()
  if(SCOPES AND NOT top IN_LIST SCOPES)
    continue()
  endif()
  if(top STREQUAL "core" OR top STREQUAL "ui")
    file(GLOB subs LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/${top}/*)
    foreach(sub ${subs})
      if(IS_DIRECTORY ${ROOT}/${sub})
        list(APPEND areas ${sub})
      endif()
    endforeach()
  else()
    list(APPEND areas ${top})
  endif()
endforeach()

set(problems)
foreach(area ${areas})
  if(NOT area IN_LIST named)
    list(APPEND problems
         "${area}/ is a folder that no level names: give it its place in the levels (src/README.md, the area lists in src/*/CMakeLists.txt)")
  endif()
endforeach()

set(searched ${ROOT} ${ROOT}/core ${ROOT}/ui)
foreach(area ${areas})
  list(APPEND searched ${ROOT}/${area})
endforeach()

# The area a path under ROOT (relative) belongs to, or "" when none.
function(area_of path out)
  set(found "")
  foreach(candidate ${areas})
    string(LENGTH "${candidate}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${candidate}/")
      set(found ${candidate})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(area ${areas})
  if(NOT area IN_LIST named)
    continue()
  endif()
  set(allowed ${allowed_${area}})
  list(JOIN allowed ", " allowedText)
  if(NOT allowedText)
    set(allowedText "nothing else")
  endif()
  file(GLOB_RECURSE files ${ROOT}/${area}/*.h ${ROOT}/${area}/*.cpp ${ROOT}/${area}/*.inc)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${ROOT} ${file})
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include ${includes})
      if(NOT include MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quote "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      if(quote STREQUAL "<")
        set(written "<${name}>")
        set(places ${searched})
      else()
        set(written "\"${name}\"")
        set(places ${folder} ${searched})
      endif()
      set(target "")
      foreach(place ${places})
        if(EXISTS ${place}/${name} AND NOT IS_DIRECTORY ${place}/${name})
          get_filename_component(resolved ${place}/${name} ABSOLUTE)
          file(RELATIVE_PATH target ${ROOT} ${resolved})
          break()
        endif()
      endforeach()
      if(target STREQUAL "" OR target MATCHES "^\\.\\.")
        if(noqt_${area} AND name MATCHES "^Q[A-Za-z]*(/|$)")
          list(APPEND problems "${shown} includes the Qt header ${written}: ${area} uses no Qt")
        endif()
        continue()
      endif()
      if(NOT written STREQUAL "\"${target}\"")
        list(APPEND problems
             "${shown} includes ${written}: one of our headers is included by its path from src/ in quotes, \"${target}\"")
      endif()
      area_of(${target} targetArea)
      if(targetArea STREQUAL "" OR targetArea STREQUAL area)
        continue()
      endif()
      if(NOT targetArea IN_LIST allowed)
        list(APPEND problems
             "${shown} includes ${target}, but ${area} may use only: ${allowedText}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Include level check failed:\n  ${text}\n"
          "An area may include only the areas below it (see src/README.md).")
endif()

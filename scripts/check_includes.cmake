# Fails when an #include climbs out of its folder: a path with a ".." part or an absolute path.
# Every file names what it includes by area ("editor/GapBuffer.h"), so the include folder of
# its layer decides what it may use; "../editor/GapBuffer.h" would reach past that.
#
#   cmake -DROOTS="<folder>;<folder>..." [-DEXCLUDE=<folder>] [-DSTAMP=<file>]
#         -P scripts/check_includes.cmake
#
# Every .h and .cpp under the folders is checked, except under EXCLUDE (the test data, which
# holds a climbing include on purpose). STAMP is touched when all is well (the build
# runs the check that way, and again only after a source changed).
if(NOT ROOTS)
  message(FATAL_ERROR "check_includes: no ROOTS given")
endif()

set(files)
foreach(root ${ROOTS})
  if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "check_includes: ${root} is not a folder")
  endif()
  file(GLOB_RECURSE found "${root}/*.h" "${root}/*.cpp")
  list(APPEND files ${found})
endforeach()
foreach(excluded ${EXCLUDE})
  get_filename_component(excluded "${excluded}" ABSOLUTE)
  list(FILTER files EXCLUDE REGEX "^${excluded}/")
endforeach()

set(faults)
foreach(file ${files})
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/" OR path MATCHES "^[A-Za-z]:")
      list(APPEND faults "${file}: #include \"${path}\" climbs out of its folder: include it by its area (\"area/File.h\")")
    endif()
  endforeach()
endforeach()

if(faults)
  # One unwrapped line per fault, so editors and the tests can read them.
  foreach(fault ${faults})
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} include(s) climb out of their folder")
endif()
list(LENGTH files count)
message(STATUS "Includes: ${count} files stay inside their folders")
if(STAMP)
  file(TOUCH "${STAMP}")
endif()

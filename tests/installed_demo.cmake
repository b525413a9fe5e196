# Installs the build into a fresh prefix and plays the demo from there with
# no game directory given, as a user of the package would.
set(prefix "${WORK_DIR}/installed")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/velkan bin/velkan-pack share/velkan/demo/0.txt share/applications/velkan.desktop
             share/icons/hicolor/scalable/apps/velkan.svg share/man/man6/velkan.6
             share/doc/velkan/copyright)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Run from elsewhere, so only the installed demo can be found.
execute_process(COMMAND "${prefix}/bin/velkan" --headless --autoclick --max-ms 600000
                        --dump-vars "${WORK_DIR}/vars.json"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed velkan did not play the demo: status ${status}")
endif()

# The man page's header shows the version the program prints.
execute_process(COMMAND "${prefix}/bin/velkan" --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ "${prefix}/share/man/man6/velkan.6" man)
string(FIND "${man}" "\"${version}\"" at)
if(version STREQUAL "" OR at EQUAL -1)
  message(FATAL_ERROR "the man page does not show the version \"${version}\"")
endif()

# Where `cmake --install` puts velkan, and the Debian package CPack makes
# of it. The demo goes to share/velkan/demo, where velkan looks for it
# beside its own binary.
include(GNUInstallDirs)

set(player_programs velkan velkan-pack velkan-list velkan-extract velkan-scramble)
if(VELKAN_DESKTOP)
  list(APPEND player_programs velkan-window)
endif()
if(VELKAN_MOVIE)
  list(APPEND player_programs velkan-make-movie)
endif()
install(TARGETS ${player_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What a player builds (scripts/play.sh): the programs installed, no test.
add_custom_target(player)
add_dependencies(player ${player_programs})

# The demo as the repository holds it: what a game writes while it is played
# there (settings, saves, logs) stays out.
execute_process(COMMAND git ls-files demo WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE demo_files RESULT_VARIABLE git_status ERROR_QUIET)
string(REPLACE "\n" ";" demo_files "${demo_files}")
if(NOT git_status EQUAL 0 OR NOT demo_files)
  # A source tree without git has never been played from.
  file(GLOB_RECURSE demo_files RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/demo/*)
endif()
foreach(file ${demo_files})
  get_filename_component(folder ${file} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/velkan/${folder})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velkan.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velkan.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The man page carries the version of project().
configure_file(${PROJECT_SOURCE_DIR}/packaging/velkan.6.in ${PROJECT_BINARY_DIR}/packaging/velkan.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/velkan.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian's copyright file: the licence, its lines indented, "." for a blank one.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "velkan developers <velkan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays visual-novel games from their game directory")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from the binaries themselves (dpkg-shlibdeps); the
# window's platform plug-in, the SVG plug-in that draws its icon, the font
# and the MIDI sound font are what the program loads or looks for at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fluid-soundfont-gm | timgm6mb-soundfont, qt6-speech-speechd-plugin")
set(CPACK_STRIP_FILES ON)
include(CPack)

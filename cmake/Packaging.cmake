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
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velkan/demo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velkan.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velkan.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The man page carries the version of project().
configure_file(${PROJECT_SOURCE_DIR}/packaging/velkan.6.in ${PROJECT_BINARY_DIR}/packaging/velkan.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/velkan.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "velkan developers <velkan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays visual-novel games from their game directory")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from the binaries themselves; fonts and the MIDI sound
# font are data the program looks for at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fluid-soundfont-gm | timgm6mb-soundfont")
include(CPack)

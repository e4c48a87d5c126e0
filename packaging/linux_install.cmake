# The install tree. bin/ and share/quorrel/ are fixed: the program finds its data as
# ../share/quorrel from its own folder.
#   program: the program, its data, the man page and the documents; a tree that runs wherever
#            it is unpacked (the .tar.gz holds only this).
#   desktop: what works only installed into the system's folders: the desktop entry (its
#            Exec= finds quorrel on the PATH; the format has no path relative to the entry),
#            its icons and AppStream metadata, Debian's lintian overrides.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
install(TARGETS quorrel RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game DESTINATION share/quorrel)

install(FILES quorrel.desktop DESTINATION share/applications COMPONENT desktop)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorrel-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quorrel.png COMPONENT desktop)
endforeach()
configure_file(quorrel.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${QUORREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUORREL_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT desktop)

# Installs the built file NAME gzipped into DESTINATION, as Debian ships man pages and
# changelogs; -n keeps the archive free of a time stamp.
function(quorrel_install_gzipped name destination)
  set(text ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${text}.gz COMMAND gzip -9 -n -f -k ${text} DEPENDS ${text} VERBATIM)
  add_custom_target(gzipped_${name} ALL DEPENDS ${text}.gz)
  install(FILES ${text}.gz DESTINATION ${destination})
endfunction()

# The manual page's options and settings come from the table of settings.
configure_file(quorrel.6.in ${CMAKE_CURRENT_BINARY_DIR}/quorrel.6.configured @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/quorrel.6
                   COMMAND settings_documents man ${CMAKE_CURRENT_BINARY_DIR}/quorrel.6.configured
                           ${CMAKE_CURRENT_BINARY_DIR}/quorrel.6
                   DEPENDS settings_documents ${CMAKE_CURRENT_BINARY_DIR}/quorrel.6.configured VERBATIM)
quorrel_install_gzipped(quorrel.6 share/man/man6)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/quorrel)
# Debian looks for the licence as copyright, and for a changelog of a package without a Debian
# revision as changelog.gz: one entry, for this version.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/quorrel RENAME copyright)
string(TIMESTAMP QUORREL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
quorrel_install_gzipped(changelog share/doc/quorrel)
# What lintian reports and we keep, with the reason beside it.
install(FILES lintian-overrides DESTINATION share/lintian/overrides RENAME quorrel COMPONENT desktop)

set(CPACK_GENERATOR DEB TGZ)
# Read by CPack for each generator: the .tar.gz takes the program component only.
configure_file(cpack_generators.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/cpack_generators.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_generators.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORREL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

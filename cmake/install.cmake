# Installing the program: both programs, the menu entry, the icons, the AppStream description,
# the manual pages and the package's documents; `make package` builds a Debian package of them.

set(APP_ID br.com.lumivarte.Lumivarte)

# The icon beside the program in the build folder, for the desktop entry of a copy run from there.
configure_file(data/icons/lumivarte.svg ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lumivarte.svg COPYONLY)

# The manual pages and the package's changelog, compressed the way Debian wants them (no file
# name, no time stamp inside, best compression).
set(GZ_OUTPUTS)
foreach(src data/man/lumivarte.1 data/man/lumivarte-dados.1 data/debian/changelog.Debian)
  get_filename_component(name ${src} NAME)
  set(out ${CMAKE_BINARY_DIR}/share/${name})
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${src} ${out}
    COMMAND gzip -9nf ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/${src} VERBATIM)
  list(APPEND GZ_OUTPUTS ${out}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${GZ_OUTPUTS})
add_dependencies(lumivarte compressed_docs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Relocations resolved at start and made read-only (Debian's hardening for programs).
foreach(t lumivarte lumivarte-dados)
  target_link_options(${t} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()
install(TARGETS lumivarte lumivarte-dados RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/lumivarte.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${ICON_SIZES})
  install(FILES data/icons/lumivarte-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lumivarte.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/share/lumivarte.1.gz ${CMAKE_BINARY_DIR}/share/lumivarte-dados.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/debian/copyright ${CMAKE_BINARY_DIR}/share/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/debian/lumivarte.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lumivarte)

# The Debian package (make package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivarte)
set(CPACK_PACKAGE_VENDOR "Lumi-Varte")
set(CPACK_PACKAGE_CONTACT "Lumi-Varte <equipe@lumivarte.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front desk for motels: rooms, stays, billing and cash")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumi-Varte is the front-desk program of a Brazilian motel, in Portuguese.
The desk operator works from a board of room tiles, opens a stay by plate
or document, follows the time elapsed, closes the account with the tariff
of the day, sells products and runs the cash register in shifts. Several
desks share one encrypted database file, made with the tool
lumivarte-dados; tickets go to a receipt printer.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in Portuguese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Install rules of the editor and its packages (.deb and .tar.gz), included by the top-level
# CMakeLists.txt once the quintrel, quintrel-check and quintrel-merge targets exist.
#
# The program looks up Readme.txt, mini_screen/ and backup/ in its current directory. The
# package puts them in share/quintrel/, and the menu entry starts the program there, so that
# help, previews and restore work when it is started from the desktop.
include(GNUInstallDirs)

set(QUINTREL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quintrel)
set(QUINTREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quintrel)
set(QUINTREL_GENERATED ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${QUINTREL_GENERATED})

install(TARGETS quintrel quintrel-check quintrel-merge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Icons: the 256-pixel picture scaled down to the usual hicolor sizes with ImageMagick (chunks
# with dates left out, so two builds give the same bytes), and the SVG.
set(QUINTREL_ICON ${PROJECT_SOURCE_DIR}/app/resources/icone.png)
find_program(MAGICK_CONVERT NAMES convert)
set(icons)
foreach(size 16 22 24 32 48 64 128)
  if(MAGICK_CONVERT)
    set(icon ${QUINTREL_GENERATED}/icons/${size}x${size}/quintrel.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUINTREL_GENERATED}/icons/${size}x${size}
      COMMAND ${MAGICK_CONVERT} ${QUINTREL_ICON} -filter Lanczos -resize ${size}x${size} -strip
              -define png:exclude-chunks=date,time ${icon}
      DEPENDS ${QUINTREL_ICON} VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endif()
endforeach()
install(FILES ${QUINTREL_ICON}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quintrel.png)
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/icone.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME quintrel.svg)

# Manual pages and the changelog carry the project's version, compressed as Debian wants them
# (gzip -9, no name or time stamp inside).
set(compressed)
foreach(source quintrel.1 quintrel-check.1 quintrel-merge.1 changelog)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${source} ${QUINTREL_GENERATED}/${source} @ONLY)
  add_custom_command(
    OUTPUT ${QUINTREL_GENERATED}/${source}.gz
    COMMAND gzip -9nf -k ${QUINTREL_GENERATED}/${source}
    DEPENDS ${QUINTREL_GENERATED}/${source} VERBATIM)
  list(APPEND compressed ${QUINTREL_GENERATED}/${source}.gz)
endforeach()
add_custom_target(quintrel_packaging ALL DEPENDS ${icons} ${compressed})
install(FILES ${QUINTREL_GENERATED}/quintrel.1.gz ${QUINTREL_GENERATED}/quintrel-check.1.gz
              ${QUINTREL_GENERATED}/quintrel-merge.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUINTREL_GENERATED}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${QUINTREL_DOC_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/quintrel.metainfo.xml
               ${QUINTREL_GENERATED}/example.quintrel.quintrel.metainfo.xml @ONLY)
install(FILES ${QUINTREL_GENERATED}/example.quintrel.quintrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/Readme.txt DESTINATION ${QUINTREL_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/Readme.txt DESTINATION ${QUINTREL_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/mini_screen/ DESTINATION ${QUINTREL_DATA_DIR}/mini_screen
        FILES_MATCHING PATTERN "*.jpg")
install(FILES ${PROJECT_SOURCE_DIR}/backup/handling.dat.backup
        DESTINATION ${QUINTREL_DATA_DIR}/backup)

# The menu entry names the working folder by its full path, which is known only at install
# time (a package installs under its own prefix, not the one configured here).
set(QUINTREL_DESKTOP_ENTRY ${QUINTREL_GENERATED}/quintrel.desktop)
install(CODE "
  set(QUINTREL_WORKING_DIR \"\${CMAKE_INSTALL_PREFIX}/${QUINTREL_DATA_DIR}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/quintrel.desktop\" \"${QUINTREL_DESKTOP_ENTRY}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${QUINTREL_DESKTOP_ENTRY}\")
")

set(CPACK_PACKAGE_NAME quintrel)
set(CPACK_PACKAGE_VENDOR Quintrel)
set(CPACK_PACKAGE_CONTACT "Quintrel <quintrel@quintrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "éditeur du fichier handling.dat de Morvane")
# Lines under 80 characters: Debian shows the description as it is written.
set(CPACK_PACKAGE_DESCRIPTION
    "Quintrel ouvre le fichier handling.dat du jeu Morvane, montre chaque valeur
des véhicules et des groupes d'animations, marque en rouge ce qui diffère des
valeurs d'origine et enregistre le fichier dans le format du jeu.
.
La commande quintrel-check lit des fichiers handling comme l'éditeur et signale
ligne par ligne ce qu'un pack de mods devrait corriger ; la commande
quintrel-merge fusionne deux fichiers valeur par valeur.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quintrel.example/")
set(CPACK_GENERATOR DEB TGZ)
# Both packages install under /usr, whatever prefix the build was configured with.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The Qt 6 runtime packages, found by dpkg-shlibdeps from the libraries the program links, and
# Qt's French translations, without which the question boxes say "Yes" and "No".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
include(CPack)

# Install rules of the editor, included by the top-level CMakeLists.txt once the quintrel,
# quintrel-check and quintrel-merge targets exist. The Debian package (debian/, scripts/package)
# installs through them; its copyright, changelog and the stripping are dh's.
#
# The program looks up Readme.txt, mini_screen/ and backup/ in its current directory. The
# package puts them in share/quintrel/, and the menu entry starts the program there, so that
# help, previews and restore work when it is started from the desktop.
include(GNUInstallDirs)

set(QUINTREL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quintrel)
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

# Manual pages carry the project's version, compressed as Debian wants them (gzip -9, no name
# or time stamp inside).
set(compressed)
foreach(source quintrel.1 quintrel-check.1 quintrel-merge.1)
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

configure_file(${CMAKE_CURRENT_LIST_DIR}/quintrel.metainfo.xml
               ${QUINTREL_GENERATED}/example.quintrel.quintrel.metainfo.xml @ONLY)
install(FILES ${QUINTREL_GENERATED}/example.quintrel.quintrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The help the program shows: read from its working folder, so it lives there and not under
# /usr/share/doc, which a system may leave out (dpkg's path-exclude). debian/quintrel.links
# links it into the package's documentation.
install(FILES ${PROJECT_SOURCE_DIR}/Readme.txt DESTINATION ${QUINTREL_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/mini_screen/ DESTINATION ${QUINTREL_DATA_DIR}/mini_screen
        FILES_MATCHING PATTERN "*.jpg")
install(FILES ${PROJECT_SOURCE_DIR}/backup/handling.dat.backup
        DESTINATION ${QUINTREL_DATA_DIR}/backup)

# Handling files (handling.dat) open with Quintrel: the type the menu entry's MimeType names.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quintrel-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quintrel.xml)

# The menu entry names the working folder by its full path, which is known only at install
# time (a package installs under its own prefix, not the one configured here).
set(QUINTREL_DESKTOP_ENTRY ${QUINTREL_GENERATED}/quintrel.desktop)
install(CODE "
  set(QUINTREL_WORKING_DIR \"\${CMAKE_INSTALL_PREFIX}/${QUINTREL_DATA_DIR}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/quintrel.desktop\" \"${QUINTREL_DESKTOP_ENTRY}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${QUINTREL_DESKTOP_ENTRY}\")
")

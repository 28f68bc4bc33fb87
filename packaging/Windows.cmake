# Install rules of the Windows program, for the installer and the portable archive
# (scripts/package-windows): `cmake --install <build> --prefix <folder>` gives a folder that runs
# as it is. The editor looks up Readme.txt, mini_screen\ and backup\ beside it. Qt 6.4 has no
# deployment tool for a cross build, so what the program loads is listed here: the Qt DLLs, the
# plugins (Windows platform, native style, JPEG previews; PNG is in Qt6Gui) and the compiler's
# runtime DLLs that Qt's DLLs need (our programs link it statically).
install(TARGETS quintrel quintrel-check quintrel-merge RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/Readme.txt DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/mini_screen ${PROJECT_SOURCE_DIR}/backup DESTINATION .)

foreach(module Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
foreach(plugin platforms/QWindowsIntegrationPlugin styles/QWindowsVistaStylePlugin
        imageformats/QJpegPlugin)
  get_filename_component(dossier ${plugin} DIRECTORY)
  get_filename_component(cible ${plugin} NAME)
  install(FILES $<TARGET_FILE:Qt6::${cible}> DESTINATION ${dossier})
endforeach()

foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE chemin OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${chemin}" OR NOT EXISTS "${chemin}")
    message(FATAL_ERROR "${dll} of the compiler not found (${chemin})")
  endif()
  install(FILES ${chemin} DESTINATION .)
endforeach()

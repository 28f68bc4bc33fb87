# The half of Quintrel that needs no Qt, for Windows: the handling and files libraries, the save
# of a catalogue to a file, the registry look-up and the Windows-1252 codec, their tests and
# quintrel-probe. Built with
# cmake/mingw-w64-x86_64.cmake and run under Wine by scripts/test-windows.
if(NOT WIN32)
  message(FATAL_ERROR "QUINTREL_WINDOWS_ONLY builds for Windows: use cmake/mingw-w64-x86_64.cmake")
endif()

if(QUINTREL_BUILD_TESTS)
  # Debian ships GoogleTest's sources (package googletest) to be built with any compiler.
  set(QUINTREL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QUINTREL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Our own code builds without a warning, here as on Linux (GoogleTest is not ours).
add_compile_options(-Wall -Wextra -Werror)

add_subdirectory(handling)
add_subdirectory(files)
add_subdirectory(stock)
add_subdirectory(platform)
# The document's file glue alone, from its sources: the rest of document/ needs Qt.
add_library(document_fichiers STATIC
  document/LectureFichier.cpp document/EcritureFichier.cpp document/Empreinte.cpp)
target_include_directories(document_fichiers PUBLIC ${PROJECT_SOURCE_DIR}/document)
target_link_libraries(document_fichiers PUBLIC handling files)
add_subdirectory(tools/probe)

if(QUINTREL_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/commun)
  add_subdirectory(tests/windows)
endif()

cmake_minimum_required(VERSION 3.25)
# Rules of the layers that the compiler does not check, run by CTest as
#   cmake -DRACINE=<source folder> -DCONTROLE=<check> -P VerifierCouches.cmake
# Each check prints every offending line and fails when there is one.

set(fautes "")

# Lines of the files `fichiers` matching `motif`, as "path:line: text".
function(chercher motif fichiers)
  foreach(fichier IN LISTS fichiers)
    file(STRINGS ${fichier} lignes)
    set(numero 0)
    foreach(ligne IN LISTS lignes)
      math(EXPR numero "${numero} + 1")
      if(ligne MATCHES "${motif}")
        file(RELATIVE_PATH relatif ${RACINE} ${fichier})
        list(APPEND fautes "${relatif}:${numero}: ${ligne}")
      endif()
    endforeach()
  endforeach()
  set(fautes "${fautes}" PARENT_SCOPE)
endfunction()

set(dossiers_sources app bench controls document files fuzz handling platform stock tests tools)
set(sources "")
foreach(dossier IN LISTS dossiers_sources)
  file(GLOB_RECURSE trouves ${RACINE}/${dossier}/*.h ${RACINE}/${dossier}/*.cpp)
  list(APPEND sources ${trouves})
endforeach()

if(CONTROLE STREQUAL "handling_sans_systeme")
  # The format makes no call to the file system or the operating system: files/ does.
  file(GLOB_RECURSE fichiers ${RACINE}/handling/*.h ${RACINE}/handling/*.cpp)
  set(entetes "windows\\.h|sys/|unistd\\.h|fcntl\\.h|io\\.h|direct\\.h|dirent\\.h|fstream|filesystem|cstdio|stdio\\.h")
  set(appels "(^|[^A-Za-z0-9_.>])(open|close|fsync|fdatasync|fopen|rename|unlink|stat|lstat|fstat|mkstemp|CreateFile[AW]?|MoveFileEx[AW]?|ReplaceFile[AW]?)[ \t]*\\(")
  chercher("#[ \t]*include[ \t]*<(${entetes})" "${fichiers}")
  chercher("${appels}|std::filesystem|[io]?fstream" "${fichiers}")
elseif(CONTROLE STREQUAL "tools_sans_app")
  # The command-line tools stand on handling, files, platform's registry look-up and the stock
  # text: no header of the program's folder.
  file(GLOB_RECURSE entetes_app RELATIVE ${RACINE}/app ${RACINE}/app/*.h)
  set(noms "")
  foreach(entete IN LISTS entetes_app)
    get_filename_component(nom ${entete} NAME)
    string(REPLACE "." "\\." nom ${nom})
    list(APPEND noms ${nom})
  endforeach()
  list(JOIN noms "|" noms)
  file(GLOB_RECURSE fichiers ${RACINE}/tools/*.h ${RACINE}/tools/*.cpp)
  chercher("#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${noms})[\">]" "${fichiers}")
  file(GLOB_RECURSE listes ${RACINE}/tools/CMakeLists.txt)
  chercher("app/|quintrel_app|unit3" "${listes}")
elseif(CONTROLE STREQUAL "drapeau_de_la_fenetre")
  # The defaults-reading flag belongs to the main window's start-up and open; every other read
  # passes its mode. The window's tests may look at it.
  set(permis app/fenetre/Unit1.cpp app/fenetre/Unit1Fenetre.cpp app/fenetre/Unit1Infobulles.cpp
    app/fenetre/Unit1Marques.cpp
    handling/bivar.h handling/bivar.cpp tests/app/FenetreTest.cpp)
  set(fichiers "")
  foreach(fichier IN LISTS sources)
    file(RELATIVE_PATH relatif ${RACINE} ${fichier})
    if(NOT relatif IN_LIST permis)
      list(APPEND fichiers ${fichier})
    endif()
  endforeach()
  chercher("LectureDefauts" "${fichiers}")
else()
  message(FATAL_ERROR "unknown check: ${CONTROLE}")
endif()

if(fautes)
  list(JOIN fautes "\n" texte)
  message(FATAL_ERROR "${CONTROLE}:\n${texte}")
endif()
message(STATUS "${CONTROLE}: nothing found")

# Debian's hardening flags (stack protector, fortified functions, read-only relocations, bind
# now), taken from dpkg-buildflags so they follow the distribution's own choice. Optimised native
# builds only: _FORTIFY_SOURCE needs optimisation, and sanitizer and cross builds bring their own.
option(QUINTREL_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(QUINTREL_HARDENING AND DPKG_BUILDFLAGS AND NOT QUINTREL_SANITIZE AND NOT CMAKE_CROSSCOMPILING
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # hardening=+all adds bind now (-z now) to the distribution's defaults.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type already chooses optimisation and debug information.
    list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g)$")
    if(kind STREQUAL LDFLAGS)
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

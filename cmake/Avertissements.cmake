# Warnings for our own code, the same with g++ and clang (the fuzz targets build with clang).
# Every target of ours links it PRIVATE: it never reaches code that is not ours.
if(NOT TARGET quintrel_avertissements)
  add_library(quintrel_avertissements INTERFACE)
  target_compile_options(quintrel_avertissements INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:
      -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
      -Wcast-qual -Wformat=2 -Wmissing-declarations>)
endif()

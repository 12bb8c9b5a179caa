# The Windows plug-in ships as one .exe that runs on any Windows 10 or later:
# the C++ runtime, libgcc and winpthread are linked in statically, zlib from
# its static archive, and the only DLLs it imports are the system's own
# (scripts/release checks the list). Unit tests link the same way, so Wine
# runs them without the cross compiler's DLLs on its path.
#
#   qm_self_contained(quillmere)
add_link_options(-static -static-libgcc -static-libstdc++)
# Windows 10 is the oldest system the plug-in supports: its API level makes
# the headers declare what the platform layer calls (virtual-terminal
# console mode, the user's locale name).
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX)

add_library(qm_dep_zlib INTERFACE)
target_link_libraries(qm_dep_zlib INTERFACE ZLIB::ZLIB)

# The TLS connection on Windows is the system's own (src/transport): no
# library to link beyond the system's import libraries, which the transport
# names itself.
add_library(qm_dep_openssl INTERFACE)
# Host names are looked up by the system's resolver on Windows.
add_library(qm_dep_cares INTERFACE)

function(qm_self_contained target)
  set_target_properties(${target} PROPERTIES QM_SELF_CONTAINED ON)
  # Its entry point is wmain: the command line in UTF-16 (src/main.cpp).
  target_link_options(${target} PRIVATE -municode)
endfunction()

# The plug-in ships as one file that must run on any Linux, so executables
# with the QM_SELF_CONTAINED property link fully statically: OpenSSL, zlib
# and c-ares from Debian's static archives, and the C and C++ runtimes;
# tests and the sandbox keep the shared libraries, which the server library
# they use is itself linked against.
#
#   qm_library(qm_transport DEPS qm_dep_openssl qm_dep_zlib)
#   qm_self_contained(quillmere)
find_library(QM_SSL_ARCHIVE libssl.a REQUIRED)
find_library(QM_CRYPTO_ARCHIVE libcrypto.a REQUIRED)
find_library(QM_ZLIB_ARCHIVE libz.a REQUIRED)
find_library(QM_CARES_ARCHIVE libcares.a REQUIRED)
pkg_check_modules(CARES REQUIRED IMPORTED_TARGET libcares)

set(qm_static "$<BOOL:$<TARGET_PROPERTY:QM_SELF_CONTAINED>>")

add_library(qm_dep_openssl INTERFACE)
target_link_libraries(qm_dep_openssl INTERFACE
  "$<IF:${qm_static},${QM_SSL_ARCHIVE},OpenSSL::SSL>"
  "$<IF:${qm_static},${QM_CRYPTO_ARCHIVE},OpenSSL::Crypto>"
  Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(qm_dep_openssl INTERFACE ${OPENSSL_INCLUDE_DIR})

add_library(qm_dep_zlib INTERFACE)
target_link_libraries(qm_dep_zlib INTERFACE "$<IF:${qm_static},${QM_ZLIB_ARCHIVE},ZLIB::ZLIB>")
target_include_directories(qm_dep_zlib INTERFACE ${ZLIB_INCLUDE_DIRS})

# Host names are looked up by the process itself (src/transport/name_resolver.h).
add_library(qm_dep_cares INTERFACE)
target_link_libraries(qm_dep_cares INTERFACE "$<IF:${qm_static},${QM_CARES_ARCHIVE},PkgConfig::CARES>")

function(qm_self_contained target)
  set_target_properties(${target} PROPERTIES QM_SELF_CONTAINED ON)
  # Under the sanitizers the C++ runtime stays shared: their allocator must
  # see every new and delete.
  if(NOT QM_SANITIZE AND NOT QM_FUZZ)
    # No program interpreter and no shared library at all, so the file runs
    # whatever C library the machine has (or none). GCC keeps it position
    # independent for address-space randomisation; clang 14 links it at a
    # fixed address, as its objects are not built position independent.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_link_options(${target} PRIVATE -static-pie)
    else()
      target_link_options(${target} PRIVATE -static)
    endif()
    # The bundled libraries reference the C library's name service and
    # shared-object loader without the plug-in ever calling them; stand-ins
    # that fail keep both out of the binary (and its link free of warnings).
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/static/no_name_service.cpp)
    foreach(symbol getaddrinfo freeaddrinfo getnameinfo gethostbyname getservbyname getservbyport_r
                   dlopen dlsym dlclose dladdr dlerror)
      target_link_options(${target} PRIVATE "LINKER:--wrap=${symbol}")
    endforeach()
  endif()
  # Start-up is dominated by fixing up pointers; packed relative relocations
  # make that table a few kilobytes instead of half a megabyte (read by the
  # static start-up code linked in, or by a glibc 2.36 loader under the
  # sanitizers). This linker packs them for x86-64 only.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

# The libraries of the Windows build, from Debian's packages only: the JSON
# library (headers), zlib from libz-mingw-w64-dev, the C++ threads of the
# posix variant of the cross compiler, and GoogleTest compiled from the
# sources Debian's googletest package ships.
find_package(Threads REQUIRED)

# The JSON library is headers only, so the build machine's copy serves; a
# link in the build folder brings it in without putting /usr/include (the
# build machine's C library) on the Windows compiler's path.
find_path(QM_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(qm_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${qm_host_headers})
file(CREATE_LINK ${QM_JSON_HEADERS}/nlohmann ${qm_host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${qm_host_headers})

# The static archive: the .exe must not need zlib1.dll.
find_library(QM_ZLIB_ARCHIVE libz.a REQUIRED)
find_path(QM_ZLIB_HEADERS zlib.h REQUIRED)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES INTERFACE_LINK_LIBRARIES ${QM_ZLIB_ARCHIVE}
                      INTERFACE_INCLUDE_DIRECTORIES ${QM_ZLIB_HEADERS})

if(QM_TESTS)
  set(QM_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Its own sources are not ours to keep free of warnings.
  add_subdirectory(${QM_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

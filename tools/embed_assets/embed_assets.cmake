# qm_embed_assets(OUTPUT file.cpp FUNCTION ns::Name PREFIX key/prefix/
#                 FILES files...)
#   Generates OUTPUT at build time: each file gzip-compressed under the key
#   PREFIX + file name, and a function ns::Name() returning the table
#   (hostsdk/i18n/embedded_asset.h). The generator is built once, whichever
#   module asks first.
set(QM_EMBED_ASSETS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qm_embed_assets)
  cmake_parse_arguments(ARG "" "OUTPUT;FUNCTION;PREFIX" "FILES" ${ARGN})
  if(NOT TARGET qm_embed_assets_tool AND WIN32)
    # The Windows build runs its generator on the build machine: built there
    # by the build machine's compiler, not under Wine.
    find_program(QM_BUILD_MACHINE_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(tool ${CMAKE_BINARY_DIR}/build-machine/qm_embed_assets_tool)
    add_custom_command(
      OUTPUT ${tool}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/build-machine
      COMMAND ${QM_BUILD_MACHINE_CXX} -std=c++20 -O2 -o ${tool} ${QM_EMBED_ASSETS_DIR}/embed_assets.cpp -lz
      DEPENDS ${QM_EMBED_ASSETS_DIR}/embed_assets.cpp
      COMMENT "Building the catalogue embedder for the build machine"
      VERBATIM)
    add_custom_target(qm_embed_assets_tool DEPENDS ${tool})
    set_property(GLOBAL PROPERTY QM_EMBED_ASSETS_COMMAND ${tool})
  elseif(NOT TARGET qm_embed_assets_tool)
    add_executable(qm_embed_assets_tool ${QM_EMBED_ASSETS_DIR}/embed_assets.cpp)
    target_link_libraries(qm_embed_assets_tool PRIVATE ZLIB::ZLIB)
    set_property(GLOBAL PROPERTY QM_EMBED_ASSETS_COMMAND qm_embed_assets_tool)
  endif()
  get_property(embed_command GLOBAL PROPERTY QM_EMBED_ASSETS_COMMAND)
  set(pairs)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    list(APPEND pairs "${ARG_PREFIX}${name}=${file}")
  endforeach()
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${embed_command} --output ${ARG_OUTPUT} --function ${ARG_FUNCTION} ${pairs}
    DEPENDS qm_embed_assets_tool ${embed_command} ${ARG_FILES}
    COMMENT "Embedding catalogues into ${ARG_OUTPUT}"
    VERBATIM)
endfunction()

# qm_embed_assets(OUTPUT file.cpp FUNCTION ns::Name PREFIX key/prefix/
#                 FILES files...)
#   Generates OUTPUT at build time: each file gzip-compressed under the key
#   PREFIX + file name, and a function ns::Name() returning the table
#   (hostsdk/i18n/embedded_asset.h). The generator is built once, whichever
#   module asks first.
set(QM_EMBED_ASSETS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qm_embed_assets)
  cmake_parse_arguments(ARG "" "OUTPUT;FUNCTION;PREFIX" "FILES" ${ARGN})
  if(NOT TARGET qm_embed_assets_tool)
    add_executable(qm_embed_assets_tool ${QM_EMBED_ASSETS_DIR}/embed_assets.cpp)
    target_link_libraries(qm_embed_assets_tool PRIVATE ZLIB::ZLIB)
  endif()
  set(pairs)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    list(APPEND pairs "${ARG_PREFIX}${name}=${file}")
  endforeach()
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND qm_embed_assets_tool --output ${ARG_OUTPUT} --function ${ARG_FUNCTION} ${pairs}
    DEPENDS qm_embed_assets_tool ${ARG_FILES}
    COMMENT "Embedding catalogues into ${ARG_OUTPUT}"
    VERBATIM)
endfunction()

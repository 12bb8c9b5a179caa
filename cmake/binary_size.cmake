# The size of the release file: the product's link collects the sections
# nothing refers to (--gc-sections), which drops most of what the static
# C++ runtime would otherwise bring along. Only the product's link changes;
# every object compiles as before, so the tests and their build are
# untouched.
#
#   qm_small_binary(quillmere)
function(qm_small_binary target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT QM_SANITIZE AND NOT QM_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()
endfunction()

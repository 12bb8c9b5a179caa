# The size of the release file: every function and object of our code gets
# a section of its own, and the product's link collects the sections
# nothing refers to (--gc-sections), which also drops most of what the
# static C++ runtime would otherwise bring along. The sections change
# nothing at run time; the tests' (Debug) build is untouched.
#
#   qm_small_binary(quillmere)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT QM_SANITIZE AND NOT QM_FUZZ)
  # A variable rather than add_compile_options: it reaches every target of
  # this folder (the shared precompiled headers too) whatever their order.
  string(APPEND CMAKE_CXX_FLAGS_RELEASE " -ffunction-sections -fdata-sections")
endif()

function(qm_small_binary target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT QM_SANITIZE AND NOT QM_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()
endfunction()

# `cmake --install` puts the plug-in where the host looks for plug-ins: the
# prefix is the host's configuration home and the binary goes to
# PREFIX/plugins/quillmere/quillmere, the directory the plug-in also keeps its
# own files in. `cmake --install build --prefix DIR` installs for the host
# whose configuration home is DIR.
#
# The default prefix is the configuration home of the user who configures,
# found as the host finds it: $TARVELCLOUD_CONFIG_HOME, else ~/.tarvelcloud
# when it exists, else ~/.skyvane (the home being $TARVELCLOUD_HOME or
# $SKYVANE_HOME when set).
set(QM_PLUGIN_INSTALL_DIR "plugins/${PROJECT_NAME}" CACHE STRING
    "Where the plug-in binary goes, relative to the install prefix (the host's configuration home)")

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  if(NOT "$ENV{TARVELCLOUD_CONFIG_HOME}" STREQUAL "")
    set(qm_config_home "$ENV{TARVELCLOUD_CONFIG_HOME}")
  else()
    set(qm_home "$ENV{HOME}")
    if(NOT "$ENV{SKYVANE_HOME}" STREQUAL "")
      set(qm_home "$ENV{SKYVANE_HOME}")
    endif()
    if(NOT "$ENV{TARVELCLOUD_HOME}" STREQUAL "")
      set(qm_home "$ENV{TARVELCLOUD_HOME}")
    endif()
    if(IS_DIRECTORY "${qm_home}/.tarvelcloud")
      set(qm_config_home "${qm_home}/.tarvelcloud")
    else()
      set(qm_config_home "${qm_home}/.skyvane")
    endif()
  endif()
  set(CMAKE_INSTALL_PREFIX "${qm_config_home}" CACHE PATH
      "The host's configuration home the plug-in is installed for" FORCE)
endif()

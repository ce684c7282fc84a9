# Run by `cmake --install`: writes the launcher with the full path of the installed issue and installs
# it. Expects VX_LAUNCHER_TEMPLATE, VX_LAUNCHER_STAGING, VX_INSTALL_BINDIR and VX_INSTALL_ISSUEDIR.
if(IS_ABSOLUTE "${VX_INSTALL_ISSUEDIR}")
  set(issue_dir "${VX_INSTALL_ISSUEDIR}")
else()
  set(issue_dir "${CMAKE_INSTALL_PREFIX}/${VX_INSTALL_ISSUEDIR}")
endif()
set(VX_INSTALLED_ISSUE "${issue_dir}/RO#44.EXE")
set(VX_INSTALLED_CHARACTER_READER "${issue_dir}/REVERORA.EXE")
# The launcher quotes the path in single quotes, which cannot hold a single quote themselves.
if(VX_INSTALLED_ISSUE MATCHES "'")
  message(FATAL_ERROR "install path ${VX_INSTALLED_ISSUE} holds a single quote, which the launcher cannot name")
endif()

configure_file("${VX_LAUNCHER_TEMPLATE}" "${VX_LAUNCHER_STAGING}/vortamellix44" @ONLY)

if(IS_ABSOLUTE "${VX_INSTALL_BINDIR}")
  set(bin_dir "${VX_INSTALL_BINDIR}")
else()
  set(bin_dir "${CMAKE_INSTALL_PREFIX}/${VX_INSTALL_BINDIR}")
endif()
file(INSTALL DESTINATION "${bin_dir}" TYPE PROGRAM FILES "${VX_LAUNCHER_STAGING}/vortamellix44")

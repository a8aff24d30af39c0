# The package: the files a device gets from this build, in build/<preset>/package/, with a
# manifest (manifest.txt, written at build time) that cabinstall reads:
#
#   Name <tab> the installation's name (its record on the device)
#   InstallDir <tab> the device folder of a relative device path
#   Setup <tab> the package file of the setup library (its four custom actions), when there is one
#   File <tab> package file <tab> device path <tab> flags ("keep": the device's copy, once there, is
#                                                       the user's and is not replaced)
#
# Each package file is named after its device file name.

set_property(GLOBAL PROPERTY MORVIX_PACKAGE_NAME "Murrelkin Morvix Desktop")
set_property(GLOBAL PROPERTY MORVIX_PACKAGE_INSTALL_DIR "\\Program Files\\Murrelkin\\Morvix Desktop")

function(_morvix_package_source item out)
  if(TARGET ${item})
    set(${out} "$<TARGET_FILE:${item}>" PARENT_SCOPE)
    set_property(GLOBAL APPEND PROPERTY MORVIX_PACKAGE_TARGETS ${item})
  else()
    get_filename_component(path "${item}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# morvix_package_file(TARGET_OR_FILE DEVICE_PATH [KEEP]): a built target or a data file, installed
# at DEVICE_PATH ("\Windows\phone.dll"; without a leading "\" inside the installation folder).
function(morvix_package_file item device_path)
  cmake_parse_arguments(P "KEEP" "" "" ${ARGN})
  _morvix_package_source(${item} source)
  set(flags "")
  if(P_KEEP)
    set(flags "keep")
  endif()
  set_property(GLOBAL APPEND PROPERTY MORVIX_PACKAGE_ENTRIES "File\t${source}\t${device_path}\t${flags}")
endfunction()

# morvix_package_setup(TARGET_OR_FILE): the package's setup library.
function(morvix_package_setup item)
  _morvix_package_source(${item} source)
  set_property(GLOBAL PROPERTY MORVIX_PACKAGE_SETUP "Setup\t${source}")
endfunction()

# morvix_package_install_dir(DEVICE_FOLDER): where the system wants its files.
function(morvix_package_install_dir folder)
  set_property(GLOBAL PROPERTY MORVIX_PACKAGE_INSTALL_DIR "${folder}")
endfunction()

# Runs once every folder has added its files: the list of what goes in, and the target that
# assembles the package folder from it.
function(_morvix_package_finish)
  get_property(name GLOBAL PROPERTY MORVIX_PACKAGE_NAME)
  get_property(install_dir GLOBAL PROPERTY MORVIX_PACKAGE_INSTALL_DIR)
  get_property(setup GLOBAL PROPERTY MORVIX_PACKAGE_SETUP)
  get_property(entries GLOBAL PROPERTY MORVIX_PACKAGE_ENTRIES)
  get_property(targets GLOBAL PROPERTY MORVIX_PACKAGE_TARGETS)
  set(content "Name\t${name}\nInstallDir\t${install_dir}\n")
  if(setup)
    string(APPEND content "${setup}\n")
  endif()
  foreach(entry IN LISTS entries)
    string(APPEND content "${entry}\n")
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/package.list)
  file(GENERATE OUTPUT ${list_file} CONTENT "${content}")
  add_custom_target(morvix_package ALL
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DOUT=${MORVIX_PACKAGE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/PackageAssemble.cmake
    COMMENT "Assembling the package in ${MORVIX_PACKAGE_DIR}"
    VERBATIM)
  if(targets)
    add_dependencies(morvix_package ${targets})
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _morvix_package_finish)

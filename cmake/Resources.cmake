# morvix_resources(TARGET file.rc): compiles the target's resource script with windres into a
# standard .res and embeds it in the target, in the section ".ce_resources" under the exported
# symbol ce_module_resources (four bytes of length, then the .res). The resource calls find it
# through the module's record; GetFileVersionInfo reads the section from the file. A script may
# include the foundation's fragments by their path from the project's root (see
# foundation/CMakeLists.txt); what it includes is tracked as a dependency.
find_program(MORVIX_WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
find_program(MORVIX_CPP NAMES cpp REQUIRED)
set(MORVIX_RESOURCE_EMBED ${CMAKE_CURRENT_LIST_DIR}/ResourceEmbed.cmake)

function(morvix_resources target rc_file)
  get_filename_component(rc ${rc_file} ABSOLUTE)
  get_filename_component(rc_dir ${rc} DIRECTORY)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.res)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  # The host's C preprocessor reads the script; RC_INVOKED opens the style constants of resource.h.
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${MORVIX_WINDRES} --preprocessor=${MORVIX_CPP} --preprocessor-arg=-xc
            --preprocessor-arg=-DRC_INVOKED -I ${rc_dir} -I ${PROJECT_SOURCE_DIR}/platform/include
            -I ${PROJECT_SOURCE_DIR} --preprocessor-arg=-MD --preprocessor-arg=-MF${res}.d
            --preprocessor-arg=-MT${res} -i ${rc} -O res -o ${res}
    WORKING_DIRECTORY ${rc_dir}
    DEPENDS ${rc} ${PROJECT_SOURCE_DIR}/platform/include/resource.h
    DEPFILE ${res}.d
    COMMENT "Compiling resources ${rc_file}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${res} -DOUTPUT=${cpp} -P ${MORVIX_RESOURCE_EMBED}
    DEPENDS ${res} ${MORVIX_RESOURCE_EMBED}
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp})
  # A program's symbols must be visible to dlsym for its own resources to be found.
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

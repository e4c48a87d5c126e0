# quorrel_add_resources(target script.rc): the program's resources from its resource script.
# For windows, windres compiles the script into the executable. On the host, a generator turns
# it into a source file that registers each resource, laid out as the platform stores it, with
# the layer before main runs; the target must be the executable itself, so nothing is dropped.
function(quorrel_add_resources target script)
  get_filename_component(script ${script} ABSOLUTE)
  get_filename_component(folder ${script} DIRECTORY)
  if(WIN32)
    # Files named in the script are found beside it, as the host's generator finds them.
    target_sources(${target} PRIVATE ${script})
    set_source_files_properties(${script} PROPERTIES INCLUDE_DIRECTORIES ${folder})
    return()
  endif()
  get_filename_component(stem ${script} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp)
  add_custom_command(
    OUTPUT ${generated}
    # Built for the target: on the web it runs under node.
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:quorrel_resource_compiler> ${script} ${generated} ${generated}.d
    DEPENDS quorrel_resource_compiler ${script}
    DEPFILE ${generated}.d
    COMMENT "Embedding the resources of ${stem}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
  set_source_files_properties(${generated} PROPERTIES INCLUDE_DIRECTORIES
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform/services)
endfunction()

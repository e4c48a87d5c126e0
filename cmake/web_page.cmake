# quorrel_add_web_page(target site [folder]): on the web, `target` becomes a site in the folder
# `site`: the page, the program's .js and .wasm, and `folder` preloaded as the program's game/.
include_guard(GLOBAL)

function(quorrel_add_web_page target site)
  set(page ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform/displays/web/page)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  if(ARGC GREATER 2)
    file(GLOB files CONFIGURE_DEPENDS ${ARGV2}/*)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${ARGV2}@/game")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
      ${page}/index.html ${page}/quorrel_page.css ${page}/quorrel_page.js ${site}
    VERBATIM)
endfunction()

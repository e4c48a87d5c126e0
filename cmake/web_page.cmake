# quorrel_add_web_page(target site [folder]): on the web, `target` becomes a site in the folder
# `site`: the page, the program's .js and .wasm, `folder` preloaded as the program's game/, the
# icons, and a service worker stamped with the site's version; every file also precompressed.
include_guard(GLOBAL)

find_program(QUORREL_NODE node REQUIRED)

function(quorrel_add_web_page target site)
  set(web ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platform/displays/web)
  set(page_files
    ${web}/page/index.html ${web}/page/quorrel_page.css ${web}/page/quorrel_page.js ${web}/page/page_controls.js
    ${web}/page/gamepads.js ${web}/page/loading.js ${web}/page/manifest.webmanifest)
  file(GLOB icons ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../resources/icons/*.png)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  if(ARGC GREATER 2)
    file(GLOB files CONFIGURE_DEPENDS ${ARGV2}/*)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${ARGV2}@/game")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
  endif()
  # A change to the page rebuilds the site.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files} ${web}/page/service_worker.js
    ${web}/site/finish_site.mjs)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${site}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons} ${site}/icons
    COMMAND ${QUORREL_NODE} ${web}/site/finish_site.mjs ${site} ${web}/page/service_worker.js
    VERBATIM)
endfunction()

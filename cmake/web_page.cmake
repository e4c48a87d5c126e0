# quorrel_add_web_page(target folder): on the web, `target` becomes a site in build/site: the
# page, the program's .js and .wasm, and `folder` preloaded as the program's game/ folder.
set(QUORREL_WEB_PAGE_FILES
  ${PROJECT_SOURCE_DIR}/platform/displays/web/page/index.html
  ${PROJECT_SOURCE_DIR}/platform/displays/web/page/quorrel_page.css
  ${PROJECT_SOURCE_DIR}/platform/displays/web/page/quorrel_page.js
)

function(quorrel_add_web_page target folder)
  set(site ${PROJECT_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  file(GLOB bitmaps CONFIGURE_DEPENDS ${folder}/*)
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${folder}@/game")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${bitmaps})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUORREL_WEB_PAGE_FILES} ${site}
    VERBATIM)
endfunction()

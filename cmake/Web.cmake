# The browser build (emcmake): the game as index.html, .js, .wasm and .data
# in one static folder, BL_WEB_SITE (default: the build folder).
set(BL_WEB_SITE ${CMAKE_BINARY_DIR} CACHE PATH "Where the web build puts the page")
set(BL_WEB ${CMAKE_SOURCE_DIR}/platform/web)

# The files the game reads, packed into brainlark.data and copied into the
# player's folder in the browser when they start.
set(BL_WEB_BUNDLE BRAINLRK.BLD BRAINLRK.BLI BRAINLRK.PCX FONT1.EGA ADVELIM.TXT)
set(bundle_options)
set(bundle_files)
foreach(file ${BL_WEB_BUNDLE})
  list(APPEND bundle_options "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/${file}@/bundle/${file}")
  list(APPEND bundle_files ${CMAKE_SOURCE_DIR}/data/${file})
endforeach()

set_target_properties(bl PROPERTIES
  OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${BL_WEB_SITE}
  LINK_DEPENDS "${BL_WEB}/shell.html;${BL_WEB}/pre.js;${BL_WEB}/brainlark_library.js;${bundle_files}")
target_link_options(bl PRIVATE
  # Waits in the game become yields to the browser; the call stack kept
  # while it yields may be many dialogs deep.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_IMPORTS=['bl_sleep']"
  "SHELL:-s ASYNCIFY_STACK_SIZE=262144"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  # The small allocator: the game allocates little, and seldom.
  "SHELL:-s MALLOC=emmalloc"
  "SHELL:-s EXIT_RUNTIME=1"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['callMain','FS']"
  "SHELL:-s MINIFY_HTML=0"
  -lidbfs.js
  "SHELL:--js-library ${BL_WEB}/brainlark_library.js"
  "SHELL:--pre-js ${BL_WEB}/pre.js"
  "SHELL:--shell-file ${BL_WEB}/shell.html"
  ${bundle_options})

# Beside the page: the manifest and icons that make it installable, and the
# service worker that keeps it for offline play (`make web` builds this).
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${BL_WEB_SITE} -DWEB=${BL_WEB} -DDATA=${CMAKE_SOURCE_DIR}/data
          -P ${BL_WEB}/site_files.cmake
  COMMENT "Service worker, manifest and icons beside the page"
  VERBATIM)
add_dependencies(web_site bl)

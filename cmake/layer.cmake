# add_layer(NAME) makes the static library NAME from the current top folder.
#
# The root of the project is on no include path. A layer publishes its own
# folder alone, through a link in the build tree, so that including a header of
# a layer that one does not link fails to compile.
#
# Every script in the folder is embedded: `dir/page_loader.js` becomes the
# header "dir/page_loader.js.h", which defines `embedded::kPageLoaderJs`.
function(add_layer name)
  set(links ${CMAKE_CURRENT_BINARY_DIR}/include)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${links})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${links}/${name} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cc)
  list(FILTER sources EXCLUDE REGEX "/(ulvo|builtin_cache|library|node_library)_main\\.cc$")
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} *.js)
  foreach(script IN LISTS scripts)
    set(header ${generated}/${script}.h)
    set(embed ${PROJECT_SOURCE_DIR}/cmake/embed_script.cmake)
    add_custom_command(OUTPUT ${header}
      COMMAND ${CMAKE_COMMAND} -DSCRIPT=${PROJECT_SOURCE_DIR}/${script}
              -DHEADER=${header} -P ${embed}
      DEPENDS ${PROJECT_SOURCE_DIR}/${script} ${embed}
      COMMENT "Embedding ${script}")
    list(APPEND sources ${header})
  endforeach()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${links} PRIVATE ${generated})
endfunction()

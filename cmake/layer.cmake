# add_layer(NAME [FOLDER SUBFOLDER]) makes the static library NAME from the
# current top folder, or from one folder of it.
#
# The root of the project is on no include path. A library publishes its own
# folder alone, through a link in the build tree, so that including a header of
# a library that one does not link fails to compile. A folder keeps its name
# under its layer's: platform/'s `engine` is included as "platform/engine/...".
#
# Every script in the folder is embedded: `dir/page_loader.js` becomes the
# header "dir/page_loader.js.h", which defines `embedded::kPageLoaderJs`.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" FOLDER "")
  get_filename_component(top ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  set(published ${top})
  set(binary ${CMAKE_CURRENT_BINARY_DIR})
  if(layer_FOLDER)
    string(APPEND source /${layer_FOLDER})
    string(APPEND published /${layer_FOLDER})
    string(APPEND binary /${layer_FOLDER})
  endif()
  set(links ${binary}/include)
  set(generated ${binary}/generated)
  get_filename_component(parent ${links}/${published} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${links}/${published} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source}/*.cc)
  list(FILTER sources EXCLUDE REGEX "/(ulvo|builtin_cache|library|node_library|network_library)_main\\.cc$")
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${source}/*.js)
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

# Defines the target `libnode`: Node.js 18 with its V8 and libuv, either
# installed or unpacked into .deps by scripts/setup.

set(unpacked ${PROJECT_SOURCE_DIR}/.deps/libnode/usr)
find_path(NODE_INCLUDE_DIR node.h REQUIRED NO_DEFAULT_PATH
  PATHS ${unpacked}/include/node /usr/include/node)
find_library(NODE_LIBRARY libnode.so.108 REQUIRED
  HINTS ${unpacked}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
pkg_check_modules(LIBUV REQUIRED IMPORTED_TARGET libuv)

# An unpacked library is on no search path, so it travels with the executable.
cmake_path(IS_PREFIX unpacked ${NODE_LIBRARY} is_unpacked)
if(is_unpacked)
  file(COPY ${NODE_LIBRARY} DESTINATION ${VANTORIN_OUT})
  set(NODE_LIBRARY ${VANTORIN_OUT}/libnode.so.108)
endif()
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_library(libnode SHARED IMPORTED)
set_target_properties(libnode PROPERTIES IMPORTED_LOCATION ${NODE_LIBRARY})
target_include_directories(libnode INTERFACE ${NODE_INCLUDE_DIR})
target_link_libraries(libnode INTERFACE PkgConfig::LIBUV)

# Addons are built against these headers beside the executable, laid out as
# node-gyp's --nodedir expects: Node.js's own with libuv's, which they use.
file(COPY ${NODE_INCLUDE_DIR}/ DESTINATION ${VANTORIN_OUT}/include/node)
file(COPY ${LIBUV_INCLUDEDIR}/uv.h ${LIBUV_INCLUDEDIR}/uv
  DESTINATION ${VANTORIN_OUT}/include/node)

# The web build: emscripten, with the libraries built by scripts/web-libs.
#   cmake -S . -B build-web --toolchain web/toolchain.cmake -DDRESSUP_WEB_LIBS=<cache folder>
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/node-emulator CACHE FILEPATH "" FORCE)
set(DRESSUP_WEB_LIBS "$ENV{DRESSUP_WEB_LIBS}" CACHE PATH "The libraries built for wasm")
if(DRESSUP_WEB_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${DRESSUP_WEB_LIBS})
  list(APPEND CMAKE_PREFIX_PATH ${DRESSUP_WEB_LIBS})
endif()
# Every object of a threaded wasm program needs shared memory.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread")

# The libraries of the browser build, from the cache scripts/web-libs fills, under the target
# names the native build gets from pkg-config, so that the shared targets link either way.
if(NOT DRESSUP_WEB_LIBS OR NOT EXISTS ${DRESSUP_WEB_LIBS}/done)
  message(FATAL_ERROR "DRESSUP_WEB_LIBS must name a folder made by scripts/web-libs")
endif()

function(dressup_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND ${DRESSUP_WEB_LIBS}/lib/)
  target_link_libraries(${target} INTERFACE ${ARGN})
  target_include_directories(${target} SYSTEM INTERFACE ${DRESSUP_WEB_LIBS}/include)
endfunction()

dressup_web_library(dressup_zlib libz.a)
dressup_web_library(PkgConfig::LIBZIP libzip.a)
target_link_libraries(PkgConfig::LIBZIP INTERFACE dressup_zlib)
dressup_web_library(PkgConfig::LIBXML2 libxml2.a)
target_include_directories(PkgConfig::LIBXML2 SYSTEM INTERFACE ${DRESSUP_WEB_LIBS}/include/libxml2)
dressup_web_library(PkgConfig::SPNG libspng.a)
target_link_libraries(PkgConfig::SPNG INTERFACE dressup_zlib)
dressup_web_library(nlohmann_json::nlohmann_json)
dressup_web_library(dressup_resvg libresvg.a)

# What the compiler's C++ library lacks, in the standard's names (see the header).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/libcxx_compat.h>")

# Writes the service worker into the site: the list of the site's files and, as the version of its
# cache, a hash of their names and contents, so a build that changes any file changes the worker.
#   cmake -DSITE=<site folder> -DTEMPLATE=web/sw.js.in -P web/stamp-worker.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digest "")
set(FILES "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND digest "${f} ${sum}\n")
  # The page is asked for by its folder's URL.
  if(f STREQUAL "index.html")
    set(f "./")
  endif()
  if(FILES)
    string(APPEND FILES ", ")
  endif()
  string(APPEND FILES "'${f}'")
endforeach()
string(SHA256 VERSION "${digest}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

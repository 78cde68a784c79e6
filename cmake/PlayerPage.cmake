# cmake -DSOURCE=<player folder> -DOUT=<folder> -P PlayerPage.cmake
# The player's page as it ships: its scripts, in index.html's order, as one classic script
# js/fitxes.js named by one <script> where the first stood, and its style sheets as they are.
# The source folder keeps its separate scripts, for node and for development.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/PageScripts.cmake)

file(READ ${SOURCE}/index.html page)
page_script_tags("${page}" ${SOURCE}/index.html tags)

set(bundle "// The player's scripts in index.html's order, made by the build from player/js; edit those.\n")
set(first TRUE)
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "^<script src=\"([^\"]+)\"></script>$" "\\1" script "${tag}")
  if(NOT script MATCHES "^js/(format/)?[A-Za-z0-9_-]+\\.js$" OR NOT EXISTS ${SOURCE}/${script})
    message(FATAL_ERROR "${SOURCE}/index.html names a script that is not in js/: ${script}")
  endif()
  file(READ ${SOURCE}/${script} code)
  if(NOT code MATCHES "\n$")
    string(APPEND code "\n")
  endif()
  # The separator ends any statement a script left open, and names the file for a stack trace.
  string(APPEND bundle ";// ${script}\n" "${code}")
  if(first)
    string(REPLACE "${tag}" "<script src=\"js/fitxes.js\"></script>" page "${page}")
    set(first FALSE)
  else()
    string(REGEX REPLACE "[ \t]*${tag}[ \t]*\r?\n" "" page "${page}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${OUT}/js)
file(WRITE ${OUT}/js/fitxes.js.new "${bundle}")
file(WRITE ${OUT}/index.html.new "${page}")
file(RENAME ${OUT}/js/fitxes.js.new ${OUT}/js/fitxes.js)
file(RENAME ${OUT}/index.html.new ${OUT}/index.html)
file(REMOVE_RECURSE ${OUT}/css)
file(COPY ${SOURCE}/css DESTINATION ${OUT})

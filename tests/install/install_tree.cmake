# cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DAPP_ID=<id> -P install_tree.cmake
# Installs the build into a fresh prefix and checks that the tree holds what a desktop needs.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/fitxes
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/fitxes/player/index.html)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(SEND_ERROR "missing from the installed tree: ${path}")
  endif()
endforeach()

# The page ships as one script, the one its index.html names.
file(GLOB scripts RELATIVE ${PREFIX}/share/fitxes/player ${PREFIX}/share/fitxes/player/js/*)
if(NOT scripts STREQUAL "js/fitxes.js")
  message(SEND_ERROR "the installed player's scripts are not js/fitxes.js alone: ${scripts}")
endif()
file(READ ${PREFIX}/share/fitxes/player/index.html page)
string(REGEX MATCHALL "<script[^>]*>" tags "${page}")
if(NOT tags STREQUAL "<script src=\"js/fitxes.js\">")
  message(SEND_ERROR "the installed page does not load js/fitxes.js alone: ${tags}")
endif()

# The player goes as it is, without its test tools.
foreach(path node_modules test bench package.json package-lock.json)
  if(EXISTS ${PREFIX}/share/fitxes/player/${path})
    message(SEND_ERROR "the installed player holds ${path}")
  endif()
endforeach()

# The desktop action opens the player of this prefix.
file(READ ${PREFIX}/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "Exec=xdg-open ${PREFIX}/share/fitxes/player/index.html")
  message(SEND_ERROR "the desktop action does not open the installed player:\n${entry}")
endif()

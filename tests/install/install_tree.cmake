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
  share/fitxes/player/index.html
  share/fitxes/fitxes-editor.html
  share/doc/fitxes/copyright
  share/man/man1/fitxes.1.gz
  libexec/fitxes/open-player)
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

# The desktop action opens the player of this prefix, through the browser finder.
file(READ ${PREFIX}/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "Exec=${PREFIX}/libexec/fitxes/open-player ${PREFIX}/share/fitxes/player/index.html")
  message(SEND_ERROR "the desktop action does not open the installed player:\n${entry}")
endif()
if(NOT entry MATCHES "Exec=${PREFIX}/libexec/fitxes/open-player ${PREFIX}/share/fitxes/fitxes-editor.html")
  message(SEND_ERROR "the desktop action does not open the installed editor:\n${entry}")
endif()
# The editor is one page: nothing beside it is loaded, and its policy allows no network.
file(READ ${PREFIX}/share/fitxes/fitxes-editor.html editor)
if(editor MATCHES "<script src=|<link " OR NOT editor MATCHES "content=\"default-src 'none'; ")
  message(SEND_ERROR "the installed editor is not one self-contained page")
endif()
execute_process(COMMAND test -x ${PREFIX}/libexec/fitxes/open-player RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(SEND_ERROR "the player's browser finder is not executable")
endif()

# The copyright file is machine-readable, and names every file it covers.
file(READ ${PREFIX}/share/doc/fitxes/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
  message(SEND_ERROR "the copyright file is not in the machine-readable format")
endif()
foreach(field "Upstream-Name: fitxes" "Files: \\*" "License: ")
  if(NOT copyright MATCHES "${field}")
    message(SEND_ERROR "the copyright file lacks ${field}")
  endif()
endforeach()

# The man page is the command line's help: each option the program prints is in it.
execute_process(COMMAND gzip -dc ${PREFIX}/share/man/man1/fitxes.1.gz
  OUTPUT_VARIABLE man RESULT_VARIABLE result)
execute_process(COMMAND ${PREFIX}/bin/fitxes --help OUTPUT_VARIABLE help)
if(NOT result EQUAL 0 OR NOT man MATCHES "^.*\\.TH FITXES \"1\"")
  message(SEND_ERROR "the man page does not read as one:\n${man}")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
if(NOT options)
  message(SEND_ERROR "fitxes --help lists no option:\n${help}")
endif()
foreach(option ${options})
  string(REPLACE "-" "\\\\-" escaped "${option}")
  if(NOT man MATCHES "${escaped}")
    message(SEND_ERROR "the man page lacks ${option}")
  endif()
endforeach()

# cmake -DBUILD_DIR=<build> -DOUT_DIR=<folder> -DAPP_ID=<id> -P debian_package.cmake
# Builds the .deb with CPack and checks its contents and dependencies; installs nothing.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND cpack -G DEB -B ${OUT_DIR} WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs ${OUT_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${OUT_DIR}, found ${count}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE contents RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed")
endif()
foreach(path
    ./usr/bin/fitxes
    ./usr/share/applications/${APP_ID}.desktop
    ./usr/share/metainfo/${APP_ID}.metainfo.xml
    ./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
    ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    ./usr/share/fitxes/player/index.html
    ./usr/share/fitxes/fitxes-editor.html
    ./usr/share/doc/fitxes/copyright
    ./usr/share/man/man1/fitxes.1.gz
    ./usr/libexec/fitxes/open-player)
  string(REPLACE "." "\\." pattern ${path})
  if(NOT contents MATCHES " ${pattern}\n")
    message(SEND_ERROR "the package lacks ${path}")
  endif()
endforeach()
if(contents MATCHES "node_modules|/player/test/")
  message(SEND_ERROR "the package holds the player's test tools")
endif()
# The one-script page only, not the separate scripts it is made from.
string(REGEX MATCHALL "/player/js/[^\n/]+" scripts "${contents}")
if(NOT scripts STREQUAL "/player/js/fitxes.js")
  message(SEND_ERROR "the package's player holds scripts besides js/fitxes.js: ${scripts}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(dependency libqt6widgets6 qt6-translations-l10n fonts-liberation2)
  if(NOT depends MATCHES "${dependency}")
    message(SEND_ERROR "the package does not depend on ${dependency}: ${depends}")
  endif()
endforeach()

# The entry it installs opens the player where the package puts it, through the browser finder.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${debs} OUTPUT_FILE ${OUT_DIR}/tree.tar)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${OUT_DIR}/tree.tar
  ./usr/share/applications/${APP_ID}.desktop WORKING_DIRECTORY ${OUT_DIR})
file(READ ${OUT_DIR}/usr/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "Exec=/usr/libexec/fitxes/open-player /usr/share/fitxes/player/index.html")
  message(SEND_ERROR "the packaged entry does not open /usr/share/fitxes/player:\n${entry}")
endif()
if(NOT entry MATCHES "Exec=/usr/libexec/fitxes/open-player /usr/share/fitxes/fitxes-editor.html")
  message(SEND_ERROR "the packaged entry does not open /usr/share/fitxes/fitxes-editor.html:\n${entry}")
endif()
message(STATUS "${debs}")

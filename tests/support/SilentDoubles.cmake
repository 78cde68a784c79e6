# The doubles of runs with no user behind them (snapshots, benchmarks), which are built without
# the tests too: included from each, defined once.
if(NOT TARGET fitxes_silentdoubles)
  add_library(fitxes_silentdoubles INTERFACE
    ${CMAKE_CURRENT_LIST_DIR}/SilentDialogs.h ${CMAKE_CURRENT_LIST_DIR}/NoBrowser.h)
  target_include_directories(fitxes_silentdoubles INTERFACE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(fitxes_silentdoubles INTERFACE fitxes_app)
endif()

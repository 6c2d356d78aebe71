# The application shell (a library, so that the GUI tests run the same frame,
# document and view in-process) and the tornesk executable.
include(${PROJECT_SOURCE_DIR}/wxbase/TorneskWx.cmake)

set(SHELL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/AboutDlg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MainAccelerators.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MainFrame.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MainMenu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RecentFileMenu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ScanDropTarget.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StringTable.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TorneskApp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TorneskDocManager.cpp)
tornesk_add_library(tornesk_shell SOURCES ${SHELL_SOURCES} LIBS tornesk_interaction)
tornesk_use_wx(tornesk_shell)

add_executable(tornesk ${CMAKE_CURRENT_SOURCE_DIR}/TorneskMain.cpp)
tornesk_target_options(tornesk)
target_link_libraries(tornesk PRIVATE tornesk_shell)
install(TARGETS tornesk RUNTIME DESTINATION bin)

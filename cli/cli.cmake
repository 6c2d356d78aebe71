# tornesk-export: the document's data without wx; snapshots draw through the
# offscreen GL context.
file(GLOB CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(tornesk-export ${CLI_SOURCES})
tornesk_target_options(tornesk-export)
target_link_libraries(tornesk-export PRIVATE tornesk_document tornesk_offscreen)

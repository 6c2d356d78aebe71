# tornesk-export: the document's data without wx. Snapshots need the offscreen
# GL context; builds that have it define TORNESK_HAVE_SNAPSHOT.
file(GLOB CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(tornesk-export ${CLI_SOURCES})
tornesk_target_options(tornesk-export)
target_link_libraries(tornesk-export PRIVATE tornesk_document)
if(TARGET tornesk_offscreen)
  target_link_libraries(tornesk-export PRIVATE tornesk_offscreen)
  target_compile_definitions(tornesk-export PRIVATE TORNESK_HAVE_SNAPSHOT)
endif()

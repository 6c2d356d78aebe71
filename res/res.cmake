# What an installation needs beside the binary: the menu entry and the icon.
# The toolbar pictures and the icon are compiled in from the .xpm files.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tornesk.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tornesk_32.png
        DESTINATION share/icons/hicolor/32x32/apps RENAME tornesk.png)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tornesk_16.png
        DESTINATION share/icons/hicolor/16x16/apps RENAME tornesk.png)

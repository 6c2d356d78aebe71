#pragma once

class wxMenuBar;

// The menu bar of the main frame: File, Edit, View and Help, each item with its
// prompt from the string table. The recent files go in place of the File
// menu's "Recent File" item (see RecentFileMenu).
wxMenuBar* CreateMainMenuBar();

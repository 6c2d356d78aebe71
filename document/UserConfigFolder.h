#pragma once

#include <string>

// Where the per-user settings live, and making sure that folder is there
// before the first write: the toolkit's configuration file neither creates
// it nor fails quietly, and a fresh account may have no ~/.config yet.

// $XDG_CONFIG_HOME when it names an absolute path (a relative one is to be
// ignored), else $HOME/.config; empty when neither is known.
std::string UserConfigFolder();

// Makes folder and every missing folder above it, each new one readable by
// its owner only (mode 0700), as the XDG rule asks of settings folders.
// Folders that exist keep their mode. True when folder is a directory
// afterwards.
bool CreatePrivateFolder(const std::string& folder);

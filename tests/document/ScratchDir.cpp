/*
 * Makes throwaway folders for tests and fills them with files: the constructor creates the folder,
 * Path and Write build on root, and the destructor removes the tree.
 */
#include "ScratchDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tornesk-doc-XXXXXX").string();
    // mkdtemp replaces the six X characters in pattern itself, so root can take the final name
    // from it afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch folder";
    }
    root = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(root, ignored);
}

std::string ScratchDir::Path(std::string_view name) const {
    return root + "/" + std::string(name);
}

std::string ScratchDir::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::string MakeP6Picture(int cols, int rows, std::string_view comment) {
    std::string file = "P6\n";
    if (!comment.empty()) {
        file += "#" + std::string(comment) + "\n";
    }
    file += std::to_string(cols) + " " + std::to_string(rows) + "\n255\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Coordinates wrap at a byte: the pixel in column 300 gets green 44.
            file += char(r % 256);
            file += char(c % 256);
            file += char(7);
        }
    }
    return file;
}

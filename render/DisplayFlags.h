#pragma once

#include <string_view>

#include "res/CommandIds.h"

// What the scene shows and which lights are on: the part of the view record
// that the View menu toggles and tornesk-export's --show and --lights choose.
struct DisplayFlags {
    bool m_bPoints = true;
    bool m_bEdges = false;
    bool m_bTriangles = false;
    bool m_bTexture = false;
    bool m_bColor = false;
    bool m_bVertexNormals = false;
    bool m_bAmbient = true;
    bool m_bLight0 = false;
    bool m_bLight1 = false;
    bool m_bLight2 = false;
    bool m_bLight3 = false;
};

// The command-line option whose comma list names a flag.
enum class FlagList { Show, Lights };

// One display flag: its field, the View menu command that toggles it, and its
// name in the list of its command-line option.
struct DisplayFlag {
    bool DisplayFlags::*field;
    int commandId;
    FlagList list;
    std::string_view listName;
};

// Every display flag, one line each, in the order the command line's help and
// messages name them. The view's toggles and check marks, the command line
// and the snapshot all go through this table.
inline constexpr DisplayFlag kDisplayFlags[] = {
    {&DisplayFlags::m_bPoints, ID_VIEW_POINTS, FlagList::Show, "points"},
    {&DisplayFlags::m_bEdges, ID_VIEW_EDGES, FlagList::Show, "edges"},
    {&DisplayFlags::m_bTriangles, ID_VIEW_TRIANGLES, FlagList::Show, "triangles"},
    {&DisplayFlags::m_bTexture, ID_VIEW_TEXTURE_MAP, FlagList::Show, "texture"},
    {&DisplayFlags::m_bColor, ID_VIEW_COLOR, FlagList::Show, "color"},
    {&DisplayFlags::m_bVertexNormals, ID_VIEW_VERTEX_NORMALS, FlagList::Show, "normals"},
    {&DisplayFlags::m_bAmbient, ID_VIEW_AMBIENT, FlagList::Lights, "ambient"},
    {&DisplayFlags::m_bLight0, ID_VIEW_LIGHT0, FlagList::Lights, "0"},
    {&DisplayFlags::m_bLight1, ID_VIEW_LIGHT1, FlagList::Lights, "1"},
    {&DisplayFlags::m_bLight2, ID_VIEW_LIGHT2, FlagList::Lights, "2"},
    {&DisplayFlags::m_bLight3, ID_VIEW_LIGHT3, FlagList::Lights, "3"},
};

// The flag that command toggles; null for any other command.
constexpr const DisplayFlag* FindDisplayFlag(int commandId) {
    for (const DisplayFlag& flag : kDisplayFlags) {
        if (flag.commandId == commandId) {
            return &flag;
        }
    }
    return nullptr;
}

// The flag named so in list; null for a name the list does not have.
constexpr const DisplayFlag* FindDisplayFlag(FlagList list, std::string_view listName) {
    for (const DisplayFlag& flag : kDisplayFlags) {
        if (flag.list == list && flag.listName == listName) {
            return &flag;
        }
    }
    return nullptr;
}

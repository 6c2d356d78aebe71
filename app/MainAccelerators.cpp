/*
 * Builds the accelerator table from one local array, in which each entry ties a modifier and a key
 * code to the command id that the key sends.
 */
#include "app/MainAccelerators.h"

#include <iterator>

#include <wx/defs.h>

#include "res/CommandIds.h"

wxAcceleratorTable CreateMainAccelerators() {
    wxAcceleratorEntry entries[] = {
        {wxACCEL_CTRL, 'N', wxID_NEW},          {wxACCEL_CTRL, 'O', wxID_OPEN},
        {wxACCEL_CTRL, 'S', wxID_SAVE},         {wxACCEL_CTRL, 'P', wxID_PRINT},
        {wxACCEL_CTRL, 'Z', wxID_UNDO},         {wxACCEL_CTRL, 'X', wxID_CUT},
        {wxACCEL_CTRL, 'C', wxID_COPY},         {wxACCEL_CTRL, 'V', wxID_PASTE},
        {wxACCEL_ALT, WXK_BACK, wxID_UNDO},     {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
        {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},  {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
        {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE}, {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
        {wxACCEL_CTRL, 'Y', ID_EDIT_REDO},
    };
    // The table takes its count from the array, so a new entry needs no change here.
    return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
}

#pragma once

// Every text the program shows the user when something goes wrong or needs an
// answer, in message boxes and on the batch command's stderr alike, so that the
// same failure reads the same, byte for byte, wherever it is reported. The
// document, its wx face, the view, the interaction and the batch command take
// their texts from here. (The batch command's usage text and its refusals of a
// bad command line describe its options, and stay with its parser.)

// The point file, a second cloud or an export's target could not be opened.
constexpr const char* kCouldNotOpenFileMessage = "Could not open file";
// An export was asked for what the loaded scan does not have.
constexpr const char* kNoDataToExportMessage = "No data to export";
// A file was made but its bytes could not all be written and put in place.
constexpr const char* kCouldNotWriteFileMessage = "Could not write file";
// Printing found no picture of the view.
constexpr const char* kCouldNotReadPictureToPrintMessage = "Could not read the picture to print";
// A box of the Material or Preferences dialog holds no number from 0 to 1.
constexpr const char* kEnterUnitIntervalMessage = "Enter a number from 0 to 1.";
// Asked before a save replaces a file whose name got the default extension;
// %s is the whole path.
constexpr const char* kReplaceFileQuestion = "%s already exists.\nDo you want to replace it?";
// The progress dialog of a long Open; %s is the file's name without its folder.
constexpr const char* kOpeningFileProgress = "Opening %s";

// The Open ran out of memory; the file's path follows.
constexpr const char* kNotEnoughMemoryToOpenMessage = "Not enough memory to open";
// The point file's coordinates are finite, but further apart than the largest
// double: the reason after "Could not open file PATH: Numerical result out of range".
constexpr const char* kPointsTooFarApartReason = "the points lie too far apart to be centred";
// The batch command ran out of memory outside the Open, the exports and the snapshot.
constexpr const char* kNotEnoughMemoryMessage = "not enough memory";
// The batch command's --info summary could not be written; the reason follows.
constexpr const char* kCouldNotWriteSummaryMessage = "could not write the summary";
// The snapshot's picture finds no memory; %d x %d is its size.
constexpr const char* kNotEnoughMemoryForPictureMessage =
    "not enough memory for a picture of %dx%d pixels";

// The batch command's snapshot found no usable offscreen GL; the reason follows.
constexpr const char* kCannotDrawSnapshotMessage = "cannot draw the snapshot";

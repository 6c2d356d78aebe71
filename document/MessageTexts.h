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
// The viewer ran out of memory in a command that has no message of its own.
constexpr const char* kNotEnoughMemoryForCommandMessage = "Not enough memory to finish the command";
// The batch command ran out of memory outside the Open, the exports and the snapshot.
constexpr const char* kNotEnoughMemoryMessage = "not enough memory";
// The batch command's --info summary could not be written; the reason follows.
constexpr const char* kCouldNotWriteSummaryMessage = "could not write the summary";
// The snapshot's picture finds no memory; %d x %d is its size.
constexpr const char* kNotEnoughMemoryForPictureMessage =
    "not enough memory for a picture of %dx%d pixels";

// The batch command's snapshot found no usable offscreen GL; the reason follows.
constexpr const char* kCannotDrawSnapshotMessage = "cannot draw the snapshot";

// Refining an alignment: the scans share too little surface, or one of them
// has too few points, to fit one onto the other.
constexpr const char* kScansDoNotOverlapMessage =
    "The scans do not overlap enough to refine their alignment";
constexpr const char* kTooFewPointsToAlignMessage = "The scans have too few points to align";
// The fit was still moving when it ran out of iterations; %d is their number.
constexpr const char* kAlignmentDidNotConvergeMessage =
    "The alignment did not converge in %d iterations";
// The surfaces leave directions of motion free (a plane, a sphere, a
// cylinder); %d is how many of the six. The fit left them as they started.
constexpr const char* kAlignmentFreeDirectionsMessage =
    "The surfaces leave %d of the 6 directions of motion free (flat or round); "
    "along those the alignment stays as it started";
// A matrix file to start an alignment from holds something else; what was
// wrong follows.
constexpr const char* kNotAnAlignmentMatrixMessage = "not an alignment matrix";
// ...because its 3 x 3 part scales, shears or mirrors.
constexpr const char* kNotRigidMatrixMessage = "not only a turn and a shift";
// Refine Alignment's report: the iterations, then the RMS distance to the
// second scan's surface (in the scans' units) and the share of the first
// scan's points that found a partner, in percent.
constexpr const char* kAlignmentRefinedMessage =
    "Alignment refined in %d iterations.\nRMS distance: %s\nOverlap: %s%%";
// The progress dialog of Refine Alignment.
constexpr const char* kRefiningAlignmentProgress = "Refining the alignment";

#pragma once

class DocumentData;
struct ViewState;

// Texture coordinate (s and t alike) sent for a triangle corner whose point
// has no camera pixel: the centre of the buffer's last texel. The texture
// buffer holds the camera image from texel (0, 0) on and the fill grey
// wherever the image does not reach, so this texel is grey for every image
// narrower or lower than the buffer: such a corner shows "no picture here"
// instead of a pixel of the image. With nearest filtering and repeat
// wrapping, the centre of a texel cannot round to its neighbour.
constexpr double kNoPixelTexCoord = 1023.5 / 1024.0;

// Scale from a camera pixel's row or column to a texture coordinate (1 / 1024).
constexpr double kPixelToTexCoord = 0.0009765625;

// Uploads the document's texture buffer (or, without an image, a buffer of the
// fill grey) into the texture object of the last rebuild, or a new one when
// there is none, and leaves it bound with decal mode and nearest filtering.
// Re-using the object keeps one 4 MiB texture alive, not one per rebuild.
void UploadSceneTexture(ViewState& view, const DocumentData& data);

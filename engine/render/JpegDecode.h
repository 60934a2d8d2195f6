#pragma once

struct SDL_Surface;

namespace engine {

// A photo (JPEG) decoded straight at a reduced size: the decoder drops the detail a smaller
// picture cannot show while it decodes, in eighths of the full size, so a 1080 × 1920
// background held at half size costs a quarter of the work and never holds its full pixels.
// The surface is ARGB8888 and at least minScale of the file's size (1 when minScale >= 1);
// nullptr when the bytes are no JPEG or are damaged, or no decoder of our own is built in
// (the caller then decodes as usual).
SDL_Surface* DecodeJpegAtLeast(const void* bytes, unsigned long size, float minScale);

}  // namespace engine

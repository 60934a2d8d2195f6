#include "engine/render/JpegDecode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#ifdef TESSERA_HAVE_LIBJPEG
#include <csetjmp>

#include <jpeglib.h>
#endif

namespace engine {

#ifdef TESSERA_HAVE_LIBJPEG
namespace {

struct Failure {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    bool damaged = false;
};

[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<Failure*>(info->err)->back, 1); }
// A file the decoder had to patch up (cut short, a broken stretch) is refused as a whole rather
// than shown half grey: the caller decodes it its usual way.
void Warned(j_common_ptr info, int level) {
    if (level < 0) reinterpret_cast<Failure*>(info->err)->damaged = true;
}

// Only plain data lives between the jump's mark and the jump: nothing here has a destructor.
SDL_Surface* Decode(const unsigned char* bytes, unsigned long size, float minScale) {
    jpeg_decompress_struct info;
    Failure failure;
    // Set after the mark and read after a jump back to it.
    SDL_Surface* volatile surface = nullptr;
    info.err = jpeg_std_error(&failure.mgr);
    failure.mgr.error_exit = Fail;
    failure.mgr.emit_message = Warned;
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&info);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    // The fewest eighths that keep at least the size asked for.
    int eighths = 8;
    while (eighths > 1 && static_cast<float>(eighths - 1) / 8.0f >= minScale) --eighths;
    info.scale_num = static_cast<unsigned>(eighths);
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGRA;  // ARGB8888 as it lies in memory, alpha full
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) std::longjmp(failure.back, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<unsigned char*>(surface->pixels) +
                       static_cast<ptrdiff_t>(info.output_scanline) * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (failure.damaged) std::longjmp(failure.back, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surface;
}

}  // namespace
#endif

SDL_Surface* DecodeJpegAtLeast(const void* bytes, unsigned long size, float minScale) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (!b || size < 4 || b[0] != 0xFF || b[1] != 0xD8) return nullptr;
#ifdef TESSERA_HAVE_LIBJPEG
    return Decode(b, size, std::clamp(minScale, 0.125f, 1.0f));
#else
    (void)minScale;
    return nullptr;
#endif
}

}  // namespace engine

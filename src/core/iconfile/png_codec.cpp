/*
 * Decodes and encodes PNG pictures in memory through libspng, which is opened at run time instead
 * of being linked. Each public call goes through Load, which opens the library once, fills a table
 * of function pointers and remembers the outcome, good or bad, in one shared Library object behind
 * a mutex. Decoding and encoding then each work on a context of their own that is freed on every
 * return path. They report failure as an empty optional; the reason for a failed load comes from
 * the problem functions.
 */
#include "core/iconfile/png_codec.h"

#include <dlfcn.h>
#include <spng.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <type_traits>

namespace gc {

namespace {

// The functions used, looked up by their names.
struct Spng {
    // Taking the types from the header's declarations keeps each pointer in step with the real
    // signature without linking to the function.
    decltype(&spng_ctx_new) ctx_new;
    decltype(&spng_ctx_free) ctx_free;
    decltype(&spng_set_option) set_option;
    decltype(&spng_set_image_limits) set_image_limits;
    decltype(&spng_set_chunk_limits) set_chunk_limits;
    decltype(&spng_set_crc_action) set_crc_action;
    decltype(&spng_set_png_buffer) set_png_buffer;
    decltype(&spng_get_ihdr) get_ihdr;
    decltype(&spng_set_ihdr) set_ihdr;
    decltype(&spng_decoded_image_size) decoded_image_size;
    decltype(&spng_decode_image) decode_image;
    decltype(&spng_encode_image) encode_image;
    decltype(&spng_get_png_buffer) get_png_buffer;
};

struct Library {
    // Guards the four fields below, which Load and UsePngLibrary both change.
    std::mutex mutex;
    std::string soname = GC_SPNG_SONAME;
    bool tried = false;
    Spng functions{};
    std::string problem;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Loads the library on first use; its functions, or nullptr with problem set.
const Spng* Load(std::string* problem = nullptr) {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    if (!library.tried) {
        // Set before the attempt, so a failed load is remembered too and not repeated on every
        // call.
        library.tried = true;
        library.problem.clear();
        // RTLD_NOW makes unresolved symbols fail here and not in the middle of a picture;
        // RTLD_LOCAL keeps the library's symbols out of other lookups.
        void* handle = dlopen(library.soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // dlerror clears its message when read, so it is called once and the pointer kept.
            const char* error = dlerror();
            library.problem = error != nullptr ? error : library.soname + " could not be loaded";
        } else {
            bool found = true;
            auto get = [&](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    dlsym(handle, name));
                // Only the first missing name is reported; the later lookups still run but leave
                // the message alone.
                if (function == nullptr && found) {
                    found = false;
                    library.problem = library.soname + " has no " + name;
                }
            };
            Spng& f = library.functions;
            get(f.ctx_new, "spng_ctx_new");
            get(f.ctx_free, "spng_ctx_free");
            get(f.set_option, "spng_set_option");
            get(f.set_image_limits, "spng_set_image_limits");
            get(f.set_chunk_limits, "spng_set_chunk_limits");
            get(f.set_crc_action, "spng_set_crc_action");
            get(f.set_png_buffer, "spng_set_png_buffer");
            get(f.get_ihdr, "spng_get_ihdr");
            get(f.set_ihdr, "spng_set_ihdr");
            get(f.decoded_image_size, "spng_decoded_image_size");
            get(f.decode_image, "spng_decode_image");
            get(f.encode_image, "spng_encode_image");
            get(f.get_png_buffer, "spng_get_png_buffer");
            // The library stays loaded for the life of the program.
        }
    }
    if (problem != nullptr) *problem = library.problem;
    // An empty problem is what marks success, so a table with a missing function is never handed
    // out.
    return library.problem.empty() ? &library.functions : nullptr;
}

using Context = std::unique_ptr<spng_ctx, void (*)(spng_ctx*)>;

Context NewContext(const Spng& spng, int flags) {
    // When ctx_new returns null the deleter is not run, and the callers test for that.
    return Context(spng.ctx_new(flags), spng.ctx_free);
}

}  // namespace

std::string PngCodecProblem() {
    std::string problem;
    Load(&problem);
    return problem;
}

std::string PngReadProblem() { return "PNG pictures cannot be read: " + PngCodecProblem(); }

std::string PngMakeProblem() { return "PNG pictures cannot be made: " + PngCodecProblem(); }

std::optional<RgbaPicture> DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    const Spng* spng = Load();
    if (spng == nullptr) return std::nullopt;
    const Context ctx = NewContext(*spng, 0);
    if (!ctx) return std::nullopt;
    const auto side = static_cast<std::uint32_t>(maxSide);
    spng->set_image_limits(ctx.get(), side, side);
    // At most 1 MiB for a single chunk and 8 MiB for all the chunk data the library keeps.
    spng->set_chunk_limits(ctx.get(), 1u << 20, 8u << 20);
    spng->set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
    if (spng->set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0) return std::nullopt;
    spng_ihdr ihdr{};
    if (spng->get_ihdr(ctx.get(), &ihdr) != 0) return std::nullopt;
    // Checked before the pixel buffer is allocated, which bounds it: with maxSide 256 it is at
    // most 256 * 256 * 4 = 262144 bytes.
    if (ihdr.width < 1 || ihdr.height < 1 || ihdr.width > side || ihdr.height > side)
        return std::nullopt;
    std::size_t size = 0;
    if (spng->decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0) return std::nullopt;
    RgbaPicture picture{static_cast<int>(ihdr.width), static_cast<int>(ihdr.height),
                        std::vector<std::uint8_t>(size)};
    // SPNG_DECODE_TRNS carries transparency stored in a tRNS chunk into the alpha bytes; without
    // it those pixels would come out opaque.
    if (spng->decode_image(ctx.get(), picture.rgba.data(), picture.rgba.size(), SPNG_FMT_RGBA8,
                           SPNG_DECODE_TRNS) != 0) {
        return std::nullopt;
    }
    return picture;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const RgbaPicture& picture, bool rowsRepeat) {
    const Spng* spng = Load();
    if (spng == nullptr) return std::nullopt;
    const Context ctx = NewContext(*spng, SPNG_CTX_ENCODER);
    if (!ctx) return std::nullopt;
    spng->set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // This filter stores each byte as its difference from the one above, so a repeated row becomes
    // all zeros. In a picture enlarged 4 times, that is three rows of every four.
    if (rowsRepeat) spng->set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(picture.width);
    ihdr.height = static_cast<std::uint32_t>(picture.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng->set_ihdr(ctx.get(), &ihdr) != 0) return std::nullopt;
    // SPNG_FMT_PNG means the pixels are already laid out as the header says, so rgba must hold
    // exactly width * height * 4 bytes. Finalizing also writes the closing chunk.
    if (spng->encode_image(ctx.get(), picture.rgba.data(), picture.rgba.size(), SPNG_FMT_PNG,
                           SPNG_ENCODE_FINALIZE) != 0) {
        return std::nullopt;
    }
    std::size_t length = 0;
    int error = 0;
    // The buffer now belongs to this function and was allocated by the library, hence std::free on
    // both paths below.
    void* buffer = spng->get_png_buffer(ctx.get(), &length, &error);
    if (buffer == nullptr || error != 0) {
        std::free(buffer);
        return std::nullopt;
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> png(begin, begin + length);
    std::free(buffer);
    return png;
}

namespace testing {

void UsePngLibrary(const std::string& soname) {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    library.soname = soname.empty() ? GC_SPNG_SONAME : soname;
    // Makes the next Load try again and refill the function table from the new name.
    library.tried = false;
    library.problem.clear();
}

}  // namespace testing

}  // namespace gc

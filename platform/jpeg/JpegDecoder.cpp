#include "platform/jpeg/JpegDecoder.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/core/Format.h"

namespace ss {
namespace {

// A decoded picture must fit comfortably in a 32-bit process.
constexpr uint64_t kMaxPixelBytes = uint64_t{256} << 20;

// libjpeg's default error handler ends the process; this one jumps back to the decoder instead. The jump
// must restore the decoder's frame directly. The C library's longjmp on 64-bit Windows unwinds frame by
// frame with the system unwinder instead, which needs unwind tables that libjpeg's frames do not carry,
// and so lost its way (a stack overflow, the process gone) on errors raised deep in libjpeg, such as a
// picture of zero width: there GCC's own jump serves. Elsewhere the C library's jump is the direct one.
#ifdef _WIN64
using JumpBuffer = void* [5];
#define SS_JPEG_SETJMP(buffer) __builtin_setjmp(buffer)
#define SS_JPEG_LONGJMP(buffer) __builtin_longjmp(buffer, 1)
#else
using JumpBuffer = std::jmp_buf;
#define SS_JPEG_SETJMP(buffer) setjmp(buffer)
#define SS_JPEG_LONGJMP(buffer) std::longjmp(buffer, 1)
#endif

struct ErrorManager {
    jpeg_error_mgr pub;
    JumpBuffer jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    SS_JPEG_LONGJMP(reinterpret_cast<ErrorManager*>(info->err)->jump);
}

void IgnoreMessage(j_common_ptr) {}

// Returns 0, or the message number of the error that stopped libjpeg. Only C frames lie between the
// setjmp and any longjmp, and nothing local to this function is changed after the setjmp.
int Decode(jpeg_decompress_struct& info, ErrorManager& errors, const uint8_t* data, size_t size,
           Pixels24& out) {
    if (SS_JPEG_SETJMP(errors.jump)) return errors.pub.msg_code;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&info);
    if (uint64_t{info.output_width} * info.output_height * 3 > kMaxPixelBytes) return JERR_OUT_OF_MEMORY;
    jpeg_start_decompress(&info);
    out.width = static_cast<int32_t>(info.output_width);
    out.height = static_cast<int32_t>(info.output_height);
    out.bgr.resize(size_t{info.output_width} * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.bgr.data() + size_t{info.output_scanline} * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return 0;
}

} // namespace

EJPEG::EJPEG(int code) : Exception(FormatStr("JPEG error #%s", {std::to_string(code)})), code_(code) {}

Pixels24 DecodeJpeg(const uint8_t* data, size_t size) {
    ErrorManager errors{};
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = IgnoreMessage;
    struct Destroyer {
        jpeg_decompress_struct& info;
        ~Destroyer() { jpeg_destroy_decompress(&info); }
    } destroyer{info};

    Pixels24 out;
    if (const int code = Decode(info, errors, data, size, out)) throw EJPEG(code);
    return out;
}

} // namespace ss

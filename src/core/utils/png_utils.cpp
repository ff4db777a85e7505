#include "core/utils/png_utils.h"

#include <png.h>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void noFlush(png_structp) {}

} // namespace

struct PngRowWriter::State
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray out;
    int width = 0;
    int height = 0;
    int level = 0;
    int rows = 0;
    bool started = false;
    bool failed = false;
};

PngRowWriter::PngRowWriter(int width, int height, int level)
    : m_state(std::make_unique<State>())
{
    m_state->width = width;
    m_state->height = height;
    m_state->level = level;
    m_state->failed = width <= 0 || height <= 0;
}

PngRowWriter::~PngRowWriter()
{
    if (m_state->png)
        png_destroy_write_struct(&m_state->png, &m_state->info);
}

bool PngRowWriter::writeRows(const QImage &band)
{
    State &s = *m_state;
    if (s.failed || band.isNull() || band.width() != s.width || s.rows + band.height() > s.height) {
        s.failed = true;
        return false;
    }
    const QImage rgba = band.format() == QImage::Format_RGBA8888
                            ? band
                            : band.convertToFormat(QImage::Format_RGBA8888);
    if (!s.started) {
        s.started = true;
        s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (s.png)
            s.info = png_create_info_struct(s.png);
        if (!s.png || !s.info) {
            s.failed = true;
            return false;
        }
    }
    // libpng reports errors by a jump back here; every function that calls it sets its own.
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        return false;
    }
    if (s.rows == 0) {
        png_set_write_fn(s.png, &s.out, appendBytes, noFlush);
        png_set_compression_level(s.png, s.level);
        png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_IHDR(s.png, s.info, png_uint_32(s.width), png_uint_32(s.height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_write_info(s.png, s.info);
    }
    for (int y = 0; y < rgba.height(); ++y)
        png_write_row(s.png, const_cast<png_bytep>(rgba.constScanLine(y)));
    s.rows += rgba.height();
    return true;
}

QByteArray PngRowWriter::finish()
{
    State &s = *m_state;
    if (s.failed || !s.started || s.rows != s.height)
        return {};
    if (setjmp(png_jmpbuf(s.png)))
        return {};
    png_write_end(s.png, nullptr);
    png_destroy_write_struct(&s.png, &s.info);
    s.failed = true; // finished: no more rows
    return std::move(s.out);
}

QByteArray PngUtils::encodeRgbaSub(const QImage &image, int level)
{
    if (image.isNull())
        return {};
    PngRowWriter writer(image.width(), image.height(), level);
    if (!writer.writeRows(image))
        return {};
    return writer.finish();
}

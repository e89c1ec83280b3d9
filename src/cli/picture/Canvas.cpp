/*
 * Draws one picture with cairo in memory and writes it to its file at the end. The constructor
 * makes a PNG image surface, or an SVG or PDF surface that streams into bytes_, and paints it
 * white. Drawing goes through cr() and the text helpers. finish() checks for drawing errors,
 * completes the bytes and writes them atomically.
 */
#include "cli/picture/Canvas.h"

#include "cli/AtomicFile.h"
#include "cli/Errors.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace vendral::cli::picture {

namespace {

// cairo's write callback: it appends each chunk to the string passed as closure and never reports
// a failure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* createSurface(PictureFormat format, double width, double height, std::string& bytes)
{
    switch (format) {
    case PictureFormat::Png:
        // The PNG surface is RGB without alpha, and its size is rounded to whole pixels: 800.4 by
        // 600.6 becomes 800 by 601.
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(width)),
                                          static_cast<int>(std::lround(height)));
    case PictureFormat::Svg:
        return cairo_svg_surface_create_for_stream(appendBytes, &bytes, width, height);
    case PictureFormat::Pdf:
        return cairo_pdf_surface_create_for_stream(appendBytes, &bytes, width, height);
    }
    return nullptr;
}

// cairo and fontconfig keep their font caches for the life of the process; handing them back at exit
// (when no canvas is left) keeps a leak checker's report to what is truly lost.
void releaseFontCachesAtExit()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        // Registered once, however many canvases are made.
        std::atexit([] {
            cairo_debug_reset_static_data();
            FcFini();
        });
    });
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const std::filesystem::path& file)
{
    // The extension is lower-cased first, so "Map.PNG" gives Png; a name without an extension
    // gives none.
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png")
        return PictureFormat::Png;
    if (extension == ".svg")
        return PictureFormat::Svg;
    if (extension == ".pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

// bytes_ is declared before surface_, so it exists before the vector surfaces start streaming into
// it and is destroyed after them.
Canvas::Canvas(std::filesystem::path file, PictureFormat format, double width, double height)
    : file_(std::move(file)), format_(format), width_(width), height_(height),
      surface_(createSurface(format, width, height, bytes_), &cairo_surface_destroy),
      cr_(nullptr, &cairo_destroy)
{
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw OutputError(file_.string() + ": cannot make a picture of " +
                          std::to_string(std::lround(width)) + " x " + std::to_string(std::lround(height)) +
                          ": " + cairo_status_to_string(cairo_surface_status(surface_.get())));
    releaseFontCachesAtExit();
    cr_.reset(cairo_create(surface_.get()));
    // Every canvas starts white, the image surface as well as the pages.
    cairo_set_source_rgb(cr(), 1, 1, 1);
    cairo_paint(cr());
}

Canvas::~Canvas() = default;

void Canvas::setColour(Rgb colour, double alpha) const
{
    cairo_set_source_rgba(cr(), colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, alpha);
}

double Canvas::textWidth(const std::string& text, double size, bool bold) const
{
    // Selecting the face and size also leaves them set on the context, which text() relies on when
    // it draws right after measuring.
    cairo_select_font_face(cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr(), size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr(), text.c_str(), &extents);
    return extents.x_advance;
}

double Canvas::text(const std::string& text, double x, double y, double size, bool bold) const
{
    const double width = textWidth(text, size, bold);
    cairo_move_to(cr(), x, y);
    cairo_show_text(cr(), text.c_str());
    // Clears the current point that show_text leaves, so a later path does not start at the end of
    // the text.
    cairo_new_path(cr());
    return width;
}

void Canvas::finish()
{
    const auto fail = [this](cairo_status_t status) {
        throw OutputError(file_.string() + ": cannot draw the picture: " + cairo_status_to_string(status));
    };
    // A drawing call that failed earlier leaves its status on the context, and it is reported here
    // instead of writing the file.
    if (const cairo_status_t status = cairo_status(cr()); status != CAIRO_STATUS_SUCCESS)
        fail(status);
    if (format_ == PictureFormat::Png) {
        cairo_surface_flush(surface_.get());
        // For PNG, bytes_ is empty until this point; the whole image is encoded in one go.
        if (const cairo_status_t status =
                cairo_surface_write_to_png_stream(surface_.get(), appendBytes, &bytes_);
            status != CAIRO_STATUS_SUCCESS)
            fail(status);
    } else {
        cairo_surface_finish(surface_.get()); // the vector surfaces write their last bytes now
        if (const cairo_status_t status = cairo_surface_status(surface_.get());
            status != CAIRO_STATUS_SUCCESS)
            fail(status);
    }
    // Reached only when every check passed, so a failed picture writes nothing.
    writeFileAtomically(file_, bytes_);
}

} // namespace vendral::cli::picture

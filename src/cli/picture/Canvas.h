#pragma once

#include "core/analysis/ColourMap.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vendral::cli::picture {

// The kinds of picture file, from the name's extension (.png, .svg, .pdf; any case), or none.
enum class PictureFormat { Png, Svg, Pdf };
std::optional<PictureFormat> pictureFormatOf(const std::filesystem::path& file);

// A drawing surface for one picture file, the same drawing code for every format: a PNG is drawn
// in pixels, an SVG or PDF page in points with the same numbers, so a picture of width 1200 is a page
// of 1200 points. finish() writes the file whole (a temporary file renamed into place); a canvas
// dropped unfinished leaves nothing. Throws OutputError naming the file and the reason.
class Canvas {
public:
    Canvas(std::filesystem::path file, PictureFormat format, double width, double height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_.get(); }
    double width() const { return width_; }
    double height() const { return height_; }

    void setColour(Rgb colour, double alpha = 1.0) const;
    // Text in DejaVu Sans (the font set-up installs) at `size`, its baseline's left end at x, y;
    // returns its width.
    double text(const std::string& text, double x, double y, double size, bool bold = false) const;
    double textWidth(const std::string& text, double size, bool bold = false) const;

    void finish();

private:
    std::filesystem::path file_;
    PictureFormat format_;
    double width_, height_;
    std::string bytes_; // what the vector surfaces have written so far
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

} // namespace vendral::cli::picture

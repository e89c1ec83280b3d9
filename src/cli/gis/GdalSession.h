#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vendral::gis {

// A GIS file that cannot be read or written; the message names the file and the reason.
struct GisError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Registers GDAL's drivers, once per process.
void registerGdalDrivers();

// While alive, GDAL's warnings and errors on this thread are collected here instead of being
// printed to stderr, so that they reach the user as part of our own messages.
class GdalMessages {
public:
    GdalMessages();
    ~GdalMessages();
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;

    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& failures() const { return failures_; }
    // The failures since the last call, joined by "; ", and forgets them; empty when none.
    std::string takeFailures();
    // The last failure, or `fallback` when GDAL gave no reason.
    std::string reason(const std::string& fallback) const;

private:
    static void handle(int errorClass, int errorNumber, const char* message);
    std::vector<std::string> warnings_;
    std::vector<std::string> failures_;
    std::size_t taken_ = 0;
};

} // namespace vendral::gis

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vendral::gis {

// A GIS file that cannot be read or written; the message names the file and the reason.
class GisError : public std::runtime_error {
public:
    GisError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file), reason_(reason)
    {
    }
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, reason_;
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
    // Debug messages are kept only while a driver's debugging is switched on (CPL_DEBUG), as some
    // drivers tell only there what they left out.
    const std::vector<std::string>& debugMessages() const { return debug_; }
    // The failures since the last call, joined by "; ", and forgets them; empty when none.
    std::string takeFailures();
    // The last failure, or `fallback` when GDAL gave no reason.
    std::string reason(const std::string& fallback) const;

private:
    static void handle(int errorClass, int errorNumber, const char* message);
    std::vector<std::string> warnings_;
    std::vector<std::string> failures_;
    std::vector<std::string> debug_;
    std::size_t taken_ = 0;
};

} // namespace vendral::gis

/*
 * Routes GDAL's messages into a GdalMessages object. The constructor pushes a handler with the
 * object as its user data, handle files each message by class, and the destructor pops the handler
 * again, so objects must end in reverse order of creation.
 */
#include "cli/gis/GdalSession.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace vendral::gis {

void registerGdalDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

GdalMessages::GdalMessages()
{
    CPLPushErrorHandlerEx(
        [](CPLErr errorClass, CPLErrorNum errorNumber, const char* message) {
            handle(static_cast<int>(errorClass), static_cast<int>(errorNumber), message);
        },
        this);
}

GdalMessages::~GdalMessages()
{
    CPLPopErrorHandler();
}

void GdalMessages::handle(int errorClass, int, const char* message)
{
    // The lambda cannot capture, so the object is recovered from the handler's user data.
    auto* self = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
    if (self == nullptr || errorClass == CE_None)
        return;
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (errorClass == CE_Debug)
        self->debug_.push_back(std::move(text));
    else if (errorClass == CE_Warning)
        self->warnings_.push_back(std::move(text));
    else
        self->failures_.push_back(std::move(text));
}

std::string GdalMessages::takeFailures()
{
    std::string joined;
    // taken_ marks how far the failures have been reported; failures_ itself is kept, so reason
    // still sees them.
    for (; taken_ < failures_.size(); ++taken_) {
        if (!joined.empty())
            joined += "; ";
        joined += failures_[taken_];
    }
    return joined;
}

std::string GdalMessages::reason(const std::string& fallback) const
{
    return failures_.empty() || failures_.back().empty() ? fallback : failures_.back();
}

} // namespace vendral::gis

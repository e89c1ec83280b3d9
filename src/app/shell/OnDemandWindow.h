#pragma once

#include <QPointer>

#include <functional>
#include <utility>

namespace vendral {

// A window created on first use and owned by the window given to its factory as parent: the user may
// close it (it deletes itself), the program may unload it at once; either way the next use creates it
// afresh.
template <class Window>
class OnDemandWindow {
public:
    explicit OnDemandWindow(std::function<Window*()> create) : create_(std::move(create)) {}
    OnDemandWindow(const OnDemandWindow&) = delete;
    OnDemandWindow& operator=(const OnDemandWindow&) = delete;

    // The window, created when it is not loaded.
    Window* get()
    {
        if (!window_)
            window_ = create_();
        return window_;
    }
    // The window, or nullptr when it is not loaded.
    Window* loaded() const { return window_; }
    // Discards the window now; nothing when it is not loaded. A window that closed itself is already
    // gone: the pointer follows its deletion.
    void unload() { delete window_.data(); }

private:
    std::function<Window*()> create_;
    QPointer<Window> window_;
};

} // namespace vendral

#pragma once

#include "app/toolkit/PictureBox.h"

#include <memory>

namespace vendral {

// A hidden window that only holds a picture box: the map store and the picture store.
class PictureHolder {
public:
    PictureHolder();
    ~PictureHolder();
    PictureHolder(const PictureHolder&) = delete;
    PictureHolder& operator=(const PictureHolder&) = delete;

    PictureBox* Picture1 = nullptr;

private:
    std::unique_ptr<QWidget> window_;
};

// The picture store that Copy and Paste of every window share, created on first use
// (4815 x 3375 units of the button-face colour, nothing drawn).
PictureHolder& frmPictureStore();
// Discards the picture store; the next use creates it afresh.
void unloadPictureStore();

} // namespace vendral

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

// The picture store that Copy and Paste of every window share, created on first use (4815 x 3375
// units of the button-face colour, nothing drawn) and discarded when the program ends.
class PictureStore {
public:
    PictureHolder& holder();
    PictureBox* picture() { return holder().Picture1; }
    // Discards the store; the next use creates it afresh.
    void unload() { holder_.reset(); }

private:
    std::unique_ptr<PictureHolder> holder_;
};

// Makes what is drawn part of the box's background picture. The image is the box's own drawing, so the
// box keeps its size as set, even when it otherwise takes the size of a new picture.
void keepDrawingAsPicture(PictureBox* box);
// Copy: the store sized as given (window units) with the picture painted at its top-left corner.
void copyToStore(PictureBox* store, const QImage& picture, double width, double height);
// Paste: what the store shows (made persistent first) painted over the target, which takes the store's
// size.
void pasteFromStore(PictureBox* store, PictureBox* target);

} // namespace vendral

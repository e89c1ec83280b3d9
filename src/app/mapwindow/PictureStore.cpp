/*
 * Holds pictures in hidden boxes: each holder owns an unparented window with one picture box, the
 * store makes its holder on first use, and the free functions move pictures between boxes as
 * persistent images.
 */
#include "app/mapwindow/PictureStore.h"

#include "app/toolkit/Units.h"

#include <QApplication>
#include <QPalette>

namespace vendral {

PictureHolder::PictureHolder() : window_(std::make_unique<QWidget>())
{
    // Parented to the owned window, the box is deleted with it.
    Picture1 = new PictureBox(window_.get());
}

PictureHolder::~PictureHolder() = default;

PictureHolder& PictureStore::holder()
{
    if (!holder_) {
        holder_ = std::make_unique<PictureHolder>();
        holder_->Picture1->setBackColor(QApplication::palette().color(QPalette::Button));
        holder_->Picture1->setBoxSize(4815, 3375);
    }
    return *holder_;
}

void keepDrawingAsPicture(PictureBox* box)
{
    const bool autoSize = box->AutoSize();
    box->setAutoSize(false);
    box->setAutoRedraw(true);
    box->setPicture(box->Image());
    box->setAutoSize(autoSize);
}

void copyToStore(PictureBox* store, const QImage& picture, double width, double height)
{
    store->setBoxSize(width, height);
    store->PaintPicture(picture, 0, 0);
}

void pasteFromStore(PictureBox* store, PictureBox* target)
{
    keepDrawingAsPicture(store);
    // The target is sized first, so the stored picture fits.
    target->setBoxSize(Width(store), Height(store));
    target->PaintPicture(store->Picture(), 0, 0);
}

} // namespace vendral

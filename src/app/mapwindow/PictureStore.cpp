#include "app/mapwindow/PictureStore.h"

#include <QApplication>
#include <QPalette>

namespace vendral {

PictureHolder::PictureHolder() : window_(std::make_unique<QWidget>())
{
    Picture1 = new PictureBox(window_.get());
}

PictureHolder::~PictureHolder() = default;

namespace {

std::unique_ptr<PictureHolder>& storeSlot()
{
    static std::unique_ptr<PictureHolder> store;
    return store;
}

} // namespace

PictureHolder& frmPictureStore()
{
    auto& store = storeSlot();
    if (!store) {
        store = std::make_unique<PictureHolder>();
        store->Picture1->setBackColor(QApplication::palette().color(QPalette::Button));
        store->Picture1->setBoxSize(4815, 3375);
    }
    return *store;
}

void unloadPictureStore()
{
    storeSlot().reset();
}

} // namespace vendral

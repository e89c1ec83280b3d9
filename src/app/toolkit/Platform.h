#pragma once

#include "app/toolkit/FileStatus.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace vendral {

constexpr int HWND_TOPMOST = -1;
constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOACTIVATE = 0x0010;

// Keeps a window above all others (insertAfter -1); the flags keep its size, place and focus.
void SetWindowPos(QWidget* window, int insertAfter, int x, int y, int cx, int cy, unsigned flags);

// Empties the system clipboard.
void ClipboardClear();

// The largest picture the program loads: a map window beyond this would not fit any screen
// and the image alone would take hundreds of megabytes.
constexpr int MaxPictureSide = 10000;

// The picture of a JPEG, GIF, BMP or PNG file, the format read from the content, not the name.
// A picture with transparent parts comes laid on white.
// The empty name gives the empty picture. On failure: a null picture and the reason.
[[nodiscard]] LoadedPicture LoadPicture(const QString& fileName);

// Writes a Windows bitmap file whatever the name's extension. The file is replaced only when
// the new one is complete.
[[nodiscard]] FileStatus SavePicture(const QImage& picture, const QString& fileName);

// Writes bytes to a file, replacing an existing one only when the new one is complete.
[[nodiscard]] FileStatus SaveBytes(const QByteArray& bytes, const QString& fileName);

} // namespace vendral

#pragma once
#include <QPixmap>

namespace tavex::mainwindow {

// Size of the front-panel pictures of the device panel, in pixels.
inline constexpr int kModulePictureWidth = 100;
inline constexpr int kModulePictureHeight = 132;

// Picture roles: 100 the base module, 100 + ModuleType for the module types 2 to 10, 101 for an
// unrecognised module, and 111 and 112 for the codes 11 and 12 a base module may report. Any other
// role gives a null pixmap.
inline constexpr int kBaseModulePicture = 100;
inline constexpr int kUnknownModulePicture = 101;

// A drawn front view of the module (terminal rows, coloured name plate, status LEDs).
QPixmap ModulePicture(int role);

}  // namespace tavex::mainwindow

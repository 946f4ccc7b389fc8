#pragma once

class QLabel;
class QWidget;

namespace tavex::mainwindow {

// Creates the controls of the device panel on its tab page: the module row pbNodeConfig with the
// pictures imgModul(0), imgModul(1), imgBcLon, imgModul(2), imgModul(3) (in this order, so the base
// module sits between slots 1 and 2), the model-name and order-number labels lblDEV(1) to (8),
// (20) and (21) under them, the module-info button cmdDEVmodInfo, and the frame of hardware-detected
// modules fraDEV(2) with lblDEV(9) to (13) and the module text boxes, which stay hidden.
void BuildDevicePanel(QWidget* page);

// Gives a model-name or order-number label of the module row the largest font, up to the row's own
// size, in which its text (bold or not) fits its column whole. Run after its text or weight changed.
void FitModuleLabel(QLabel* label);

// The picture of slot 0 to 3 (imgModul) or, for -1, of the base module (imgBcLon); nullptr
// otherwise or when the panel has not been built.
QLabel* ModulePictureLabel(QWidget* root, int slot);

}  // namespace tavex::mainwindow

/*
 * Lays out the controls of the device page and finds or refits them later. BuildDevicePanel places
 * the module row and the detected modules on one grid of five columns, where ColumnOf decides
 * which column a slot takes. It keeps no pointers: each control gets an object name, and
 * ModulePictureLabel searches for that name, so a changed name breaks the lookup without a build
 * error. Texts and pictures of the modules are filled in after the build, and FitModuleLabel then
 * adapts the font to the new text.
 */
#include "mainwindow/device_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/module_pictures.h"
#include "widgets/control_names.h"
#include "widgets/labels.h"

namespace tavex::mainwindow {

namespace {

using widgets::ControlName;

constexpr int kRowLeft = 4;
constexpr int kRowTop = 20;
constexpr int kLabelHeight = 16;
constexpr int kLabelPixels = 11;
// Lower end of the sizes FitModuleLabel tries; kLabelPixels is the upper end and also the size the
// labels are built with.
constexpr int kSmallestLabelPixels = 8;

QLabel* MakeCentredLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    QLabel* label = widgets::MakeLabel(parent, name, geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

// Column of the row (0 to 4) that shows slot 0 to 3, or the base module for -1.
int ColumnOf(int slot) {
    // Slots 0 and 1 keep their number, and slots 2 and 3 move one to the right to leave column 2
    // to the base module: slot 2 gives column 3, slot 3 gives column 4.
    return slot < 0 ? 2 : slot < 2 ? slot : slot + 1;
}

}  // namespace

void BuildDevicePanel(QWidget* page) {
    if (!page) return;
    auto* caption = MakeCentredLabel(page, ControlName("lblDEV", 0), QRect(10, 6, 400, kLabelHeight));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setText(QStringLiteral("Modules"));
    // Its caption text reads the same as the title of the frame below, which already names the
    // modules; shown as well, the heading would stand twice.
    caption->hide();

    auto* modules = new QGroupBox(page);
    modules->setObjectName(ControlName("fraDEV", 1));
    modules->setTitle(QStringLiteral("Configuration"));
    modules->setGeometry(6, 26, kRowLeft * 2 + 5 * kModulePictureWidth + 4, 220);

    auto* row = new QWidget(modules);
    row->setObjectName(QStringLiteral("pbNodeConfig"));
    row->setGeometry(kRowLeft, kRowTop, 5 * kModulePictureWidth, kModulePictureHeight);
    auto addPicture = [row](const QString& name, int slot) {
        auto* picture = new QLabel(row);
        picture->setObjectName(name);
        // The picture is scaled to the size of the label, so a pixmap of another size still fills
        // exactly one column.
        picture->setScaledContents(true);
        picture->setGeometry(ColumnOf(slot) * kModulePictureWidth, 0, kModulePictureWidth,
                             kModulePictureHeight);
    };
    addPicture(ControlName("imgModul", 0), 0);
    addPicture(ControlName("imgModul", 1), 1);
    addPicture(QStringLiteral("imgBcLon"), -1);
    addPicture(ControlName("imgModul", 2), 2);
    addPicture(ControlName("imgModul", 3), 3);

    const int nameTop = kRowTop + kModulePictureHeight + 4;
    // The model names fit their columns in a slightly smaller font (FitModuleLabel).
    QFont small = modules->font();
    small.setPixelSize(kLabelPixels);
    auto addLabels = [&](int slot, int nameIndex, int orderIndex) {
        // These labels are children of the frame and not of the row widget, so the row's left
        // offset has to be added here; the pictures above are placed relative to the row and go
        // without it.
        const int left = kRowLeft + ColumnOf(slot) * kModulePictureWidth;
        MakeCentredLabel(modules, ControlName("lblDEV", nameIndex),
                         QRect(left, nameTop, kModulePictureWidth, kLabelHeight))
            ->setFont(small);
        MakeCentredLabel(modules, ControlName("lblDEV", orderIndex),
                         QRect(left, nameTop + kLabelHeight + 2, kModulePictureWidth, kLabelHeight))
            ->setFont(small);
    };
    for (int slot = 0; slot < 4; ++slot) addLabels(slot, 2 * slot + 1, 2 * slot + 2);
    addLabels(-1, 20, 21);

    auto* modInfo = new QPushButton(page);
    modInfo->setObjectName(QStringLiteral("cmdDEVmodInfo"));
    modInfo->setText(QStringLiteral("&Read modules"));
    modInfo->setGeometry(10, 256, 160, 26);

    // Hardware-detected modules, shown once a module detection has run: positions 0 to 3 under the
    // pictures of the row above, the base module in its middle column.
    auto* detected = new QGroupBox(page);
    detected->setObjectName(ControlName("fraDEV", 2));
    detected->setGeometry(6, 290, modules->width(), 100);
    for (int i = 9; i <= 13; ++i) {
        // Indexes 9 to 12 stand for slots 0 to 3 and 13 for the base module: 11 is slot 2 and
        // lands in column 3, 13 lands in column 2.
        const int column = ColumnOf(i == 13 ? -1 : i - 9);
        MakeCentredLabel(
            detected, ControlName("lblDEV", i),
            QRect(kRowLeft + column * kModulePictureWidth, 20, kModulePictureWidth, kLabelHeight))
            ->setFont(small);
    }
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21}) {
        auto* box = new QLineEdit(detected);
        box->setObjectName(ControlName("txtDEV", i));
        box->setGeometry(kRowLeft + ((i - 1) % 5) * kModulePictureWidth, 44 + ((i - 1) / 5 % 2) * 24, 96, 20);
    }
    auto* design = new QLineEdit(page);
    design->setObjectName(ControlName("txtDEV", 0));
    design->setGeometry(200, 256, 100, 20);
}

void FitModuleLabel(QLabel* label) {
    if (!label) return;
    QFont font = label->font();
    // Each call starts again at the largest size, so a label that was shrunk for a long text grows
    // back for a short one. If even the smallest size is too wide, the label keeps that size and
    // its text is cut off.
    for (int pixels = kLabelPixels; pixels >= kSmallestLabelPixels; --pixels) {
        font.setPixelSize(pixels);
        // The font must be set before measuring, because sizeHint() uses the label's current font.
        label->setFont(font);
        if (label->sizeHint().width() <= label->width()) return;
    }
}

QLabel* ModulePictureLabel(QWidget* root, int slot) {
    if (!root) return nullptr;
    if (slot == -1) return root->findChild<QLabel*>(QStringLiteral("imgBcLon"));
    // Slots outside 0 to 3 are refused before a control name is formed from them; -1 has been
    // answered above.
    if (slot < 0 || slot > 3) return nullptr;
    return root->findChild<QLabel*>(ControlName("imgModul", slot));
}

}  // namespace tavex::mainwindow

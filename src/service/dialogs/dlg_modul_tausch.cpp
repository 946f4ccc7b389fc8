/*
 * Lays the exchange dialog out at fixed pixel positions and keeps its controls a mere display of
 * grid_. A click on a box goes to the grid, which decides on it, and ShowGrid then writes checks,
 * enabling and change string back to the controls. The constructor loads the grid before it makes
 * the labels, whose captions come from it, and calls ShowGrid last, when the controls it writes
 * exist. The chosen order leaves the grid through s_.NewModuleOrder: chkSlot_Click stores it there
 * and cmdOK_Click sends it.
 */
#include "service/dialogs/dlg_modul_tausch.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include "model/model_state.h"
#include "service/dialogs/dialog_texts.h"
#include "service/message_fields.h"
#include "service/module_exchange.h"
#include "service/service_state.h"
#include "text/hex_digit.h"
#include "widgets/marking.h"

namespace tavex::service::dialogs {

namespace {

constexpr int kColumnWidth = 94;
constexpr int kGap = 4;
constexpr int kGridLeft = 156;
constexpr int kPictureTop = 52;
constexpr int kPictureHeight = 106;
constexpr int kHeadingTop = 168;
constexpr int kRowTop = 192;
constexpr int kRowHeight = 36;

// Left edge of position column 0 to 3, or of the base module's column for -1.
int ColumnLeft(int position) {
    // The base module's column stands in the middle as slot 2, so positions 0 and 1 keep their
    // number and 2 and 3 move one to the right. With a step of 98 pixels the base column starts at
    // 156 + 2 * 98 = 352 and position 2, in slot 3, at 450.
    const int slot = position < 0 ? 2 : position < 2 ? position : position + 1;
    return kGridLeft + slot * (kColumnWidth + kGap);
}

QLabel* BorderedLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and the colour given by
    // SetBackground would not show.
    label->setAutoFillBackground(true);
    label->setGeometry(geometry);
    return label;
}

// One line of the grid: horizontal or vertical, one pixel of dark grey.
void GridLine(QWidget* parent, const QString& name, const QRect& geometry, bool horizontal) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(96, 96, 96));
    line->setPalette(palette);
    line->setGeometry(geometry);
}

// The grid's lines: above, between and below the four rows (linHor), and left of the type column,
// between it and the columns, between the columns and right of them (linVert).
void GridLines(QWidget* parent) {
    // Top is 186 and bottom 330, just four row heights apart, so the last of the five horizontal
    // lines falls on the lower end of the vertical ones. The frames are three pixels thick and
    // start one pixel early, which centres the drawn line on its coordinate.
    const int top = kRowTop - kGap - 2, bottom = kRowTop + 4 * kRowHeight - kGap - 2;
    const int left = 6, right = ColumnLeft(3) + kColumnWidth + kGap / 2;
    for (int r = 0; r <= 4; ++r)
        GridLine(parent, QStringLiteral("linHor_%1").arg(r),
                 QRect(left, top + r * kRowHeight - 1, right - left + 1, 3), true);
    // The outer lines and the one right of the type column are set here; the loop fills entries 2
    // to 5 with the middles of the gaps between the five columns. Slot 1 gives 156 + 98 - 2 = 252,
    // halfway between the end of the first column at 250 and the start of the second at 254.
    std::array<int, 7> xs{left, kGridLeft - kGap, 0, 0, 0, 0, right};
    for (int slot = 1; slot <= 4; ++slot) xs[slot + 1] = kGridLeft + slot * (kColumnWidth + kGap) - kGap / 2;
    for (int i = 0; i < 7; ++i)
        GridLine(parent, QStringLiteral("linVert_%1").arg(i), QRect(xs[i] - 1, top, 3, bottom - top + 1),
                 false);
}

void SetBackground(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

}  // namespace

dlgModulTausch::dlgModulTausch(ServiceState& s, model::ModelState& m, language::LanguageState& language,
                               std::function<QPixmap(int role)> pictures, QWidget* parent)
    : QDialog(parent), s_(s), m_(m), language_(language), texts_(language) {
    setObjectName(QStringLiteral("dlgModulTausch"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(682, 455);
    // Has to come before the first DialogText, so that the captions are read from the new language
    // object.
    RenewLanguageResource(language_);
    setWindowTitle(DialogText(language_, 3700, "Modultausch"));

    auto* detected = new QLabel(DialogText(language_, 3701, "Erkannte Module: "), this);
    detected->setObjectName(QStringLiteral("lblModuleGesteckt"));
    detected->setGeometry(10, 28, kGridLeft - 14, 18);

    grid_.Load(texts_, m_.ModuleDigits, s_.PluggedModules, s_.ModuleOrder);

    // Calling an empty std::function would throw, so without a picture source the labels get a
    // null pixmap and stay blank.
    auto picture = [&](int role) { return pictures ? pictures(role) : QPixmap(); };
    auto* base = new QLabel(this);
    base->setObjectName(QStringLiteral("imgBcLon"));
    base->setScaledContents(true);
    base->setGeometry(ColumnLeft(-1), kPictureTop, kColumnWidth, kPictureHeight);
    base->setPixmap(picture(100));
    for (int p = 0; p < 4; ++p) {
        lblModulGesteckt[p] = BorderedLabel(this, QStringLiteral("lblModulGesteckt_%1").arg(p),
                                            QRect(ColumnLeft(p), 28, kColumnWidth, 20));
        lblModulGesteckt[p]->setText(QString::fromStdString(grid_.PluggedCaption(p)));
        imgModul[p] = new QLabel(this);
        imgModul[p]->setObjectName(QStringLiteral("imgModul_%1").arg(p));
        imgModul[p]->setScaledContents(true);
        imgModul[p]->setGeometry(ColumnLeft(p), kPictureTop, kColumnWidth, kPictureHeight);
        const std::string& plugged = s.PluggedModules;
        // PluggedModules may hold fewer than four digits: the length is tested before the digit is
        // read, and a missing position counts as 0. A negative digit value is raised to 0 too.
        // Code 0 gets no picture, while code 3 asks for role 103.
        const int code =
            p < static_cast<int>(plugged.size()) ? std::max(0, text::HexDigitValue(plugged[p])) : 0;
        if (code != 0) imgModul[p]->setPixmap(picture(100 + code));
    }

    const char* headings[] = {"Modul 1", "Modul 2", "Modul 3", "Modul 4"};
    auto* baseHeading = new QLabel(DialogText(language_, 3703, "(Basismodul)"), this);
    baseHeading->setObjectName(QStringLiteral("lblSlot_0"));
    baseHeading->setAlignment(Qt::AlignCenter);
    baseHeading->setGeometry(ColumnLeft(-1), kHeadingTop, kColumnWidth, 18);
    GridLines(this);
    auto* logo = new QFrame(this);
    logo->setObjectName(QStringLiteral("shpTavexLogo"));
    logo->setGeometry(ColumnLeft(-1), kRowTop - 4, kColumnWidth, 4 * kRowHeight);
    logo->setAutoFillBackground(true);
    logo->setPalette(QPalette(QColor(192, 192, 192)));
    for (int c = 0; c < 4; ++c) {
        auto* heading = new QLabel(DialogText(language_, 3708 + c, headings[c]), this);
        heading->setObjectName(QStringLiteral("lblSlot_%1").arg(c + 1));
        heading->setAlignment(Qt::AlignCenter);
        heading->setGeometry(ColumnLeft(c), kHeadingTop, kColumnWidth, 18);
    }
    const char* slotTexts[] = {"Steckplatz 1", "Steckplatz 2", "Steckplatz 3", "Steckplatz 4"};
    for (int r = 0; r < 4; ++r) {
        lblModultypXIF[r] = BorderedLabel(this, QStringLiteral("lblModultypXIF_%1").arg(r),
                                          QRect(10, kRowTop + r * kRowHeight, kGridLeft - 24, 24));
        lblModultypXIF[r]->setText(QString::fromStdString(grid_.ConfiguredCaption(r)));
        for (int c = 0; c < 4; ++c) {
            // Boxes are numbered down the columns: row 2 in column 1 is box 6, and chkSlot_Click
            // gets the column back as 6 / 4 = 1. Grid and dialog have to agree on this numbering.
            const int box = r + 4 * c;
            chkSlot[box] = new QCheckBox(DialogText(language_, 3704 + r, slotTexts[r]), this);
            chkSlot[box]->setObjectName(QStringLiteral("chkSlot_%1").arg(box));
            chkSlot[box]->setGeometry(ColumnLeft(c) + 2, kRowTop + r * kRowHeight, kColumnWidth - 2, 24);
            QFont small = chkSlot[box]->font();
            small.setPixelSize(10);
            chkSlot[box]->setFont(small);
            // Uses clicked and not toggled, because clicked is not emitted by setChecked; ShowGrid
            // can therefore set the boxes without coming back here. The box number is captured by
            // value, since the handler outlives the loop.
            connect(chkSlot[box], &QCheckBox::clicked, this, [this, box] { chkSlot_Click(box); });
        }
    }

    txtChangeString = new QLineEdit(QString::fromStdString(grid_.ChangeString()), this);
    txtChangeString->setObjectName(QStringLiteral("txtChangeString"));
    txtChangeString->setGeometry(10, 410, 60, 22);
    // The field is hidden, yet ShowGrid and cmdOK_Click keep its text and marking up to date.
    txtChangeString->setVisible(false);

    cmdClearAll = new QPushButton(DialogText(language_, 3712, "Zuordnung &löschen "), this);
    cmdClearAll->setObjectName(QStringLiteral("cmdClearAll"));
    cmdClearAll->setGeometry(250, 408, 140, 28);
    cmdOK = new QPushButton(DialogText(language_, 3713, "Änderungen &speichern"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(400, 408, 140, 28);
    cmdCancel = new QPushButton(DialogText(language_, 3714, "&Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(550, 408, 120, 28);
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    ShowGrid();
}

// Rewrites all boxes and not just the clicked one, so that whatever the grid changed or refused
// shows, including effects of one assignment on other boxes.
void dlgModulTausch::ShowGrid() {
    for (int box = 0; box < ModuleExchangeGrid::kBoxes; ++box) {
        // No slot is to take a check set by the program for one made by the user; the blocker ends
        // with each pass.
        const QSignalBlocker mute(chkSlot[box]);
        chkSlot[box]->setChecked(grid_.Checked(box));
        chkSlot[box]->setEnabled(grid_.Enabled(box));
    }
    cmdOK->setEnabled(grid_.OkEnabled());
    txtChangeString->setText(QString::fromStdString(grid_.ChangeString()));
    widgets::MarkChanged(txtChangeString, grid_.ChangeStringMarked() ? widgets::kMarked : widgets::kUnmarked);
    MarkPluggedModules();
}

// Yellow marks a position whose detected module does not match the grid. The matching ones get the
// dialog's button colour back, so a mark from an earlier state goes away; this is why all four are
// set on each call.
void dlgModulTausch::MarkPluggedModules() {
    for (int p = 0; p < 4; ++p)
        SetBackground(lblModulGesteckt[p],
                      grid_.PositionMatches(p) ? palette().color(QPalette::Button) : QColor(255, 255, 0));
}

// The check box has already switched itself when this runs, so ShowGrid follows even after a
// refused click and puts the box back to the grid's state. The order is stored only when the grid
// took the click and the column still has a checked row: a click that empties its column leaves
// s_.NewModuleOrder as it was.
void dlgModulTausch::chkSlot_Click(int box) {
    if (grid_.Click(box) && grid_.CheckedRowInColumn(box / 4) != 0)
        s_.NewModuleOrder = grid_.NewModuleOrder();
    ShowGrid();
}

void dlgModulTausch::cmdClearAll_Click() {
    grid_.ClearAll();
    ShowGrid();
}

void dlgModulTausch::cmdOK_Click() {
    // Both buttons are off before the exchange starts, so that neither can be used while
    // SendModuleChange runs.
    cmdClearAll->setEnabled(false);
    cmdOK->setEnabled(false);
    SendModuleChange(s_, m_, texts_, s_.NewModuleOrder);
    // Shows the order held by the service state after the exchange, not the one chosen in the
    // grid, and so without a mark.
    txtChangeString->setText(QString::fromStdString(s_.ModuleOrder));
    widgets::MarkChanged(txtChangeString, widgets::kUnmarked);
    cmdClearAll->setEnabled(true);
    accept();
}

}  // namespace tavex::service::dialogs

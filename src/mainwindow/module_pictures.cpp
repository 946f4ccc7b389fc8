/*
 * Paints a schematic front view of a module. The role picks a row of a fixed style table, and that
 * row supplies the plate text, accent colour, terminal count and LED count, while the rest of the
 * drawing is shared. Painting runs from back to front, because each later shape covers what lies
 * under it: housing, terminal rows, name plate, maker line, LEDs and, for the unknown module, a
 * cross. A role without a row ends in a null pixmap before a painter is created.
 */
#include "mainwindow/module_pictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace tavex::mainwindow {

namespace {

struct PictureStyle {
    int role;
    const char* plate;  // text on the name plate
    QRgb accent;        // colour of the name plate
    int terminals;      // screw terminals per row
    int leds;           // status LEDs
};

// clang-format off
constexpr PictureStyle kStyles[] = {
    {100, "CPU",  0xff2c5aa0, 3, 3},
    {101, "?",    0xff8a8a8a, 4, 0},
    {102, "BI8",  0xff2e8b57, 5, 8},
    {103, "SR4",  0xffc0392b, 4, 4},
    {104, "JA2",  0xffd68910, 4, 4},
    {105, "AV2",  0xff7d3c98, 4, 2},
    {106, "SS4",  0xffa04000, 4, 4},
    {107, "JD2",  0xffb9770e, 4, 4},
    {108, "RF16", 0xff1f8a9a, 3, 2},
    {109, "UD2",  0xff6c3483, 4, 2},
    {110, "DL2",  0xff117a65, 4, 2},
    // Codes 11 and 12 name no known module; the exchange dialog still shows what is plugged there.
    {111, "#11",  0xff5d6d7e, 4, 0},
    {112, "#12",  0xff808b96, 4, 0},
};
// clang-format on

const PictureStyle* StyleOf(int role) {
    for (const PictureStyle& s : kStyles)
        if (s.role == role) return &s;
    return nullptr;
}

// `count` must not be 0, since it divides the usable width. The step is rounded down: with a width
// of 100 and 5 terminals it is 84 / 5 = 16, which puts the screw centres at x = 16, 32, 48, 64 and
// 80.
void DrawTerminalRow(QPainter& p, int top, int count) {
    const int w = kModulePictureWidth;
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.setBrush(QColor(0x9a, 0x9a, 0x9a));
    p.drawRect(6, top, w - 13, 16);
    const int step = (w - 16) / count;
    for (int i = 0; i < count; ++i) {
        const int cx = 8 + step / 2 + i * step;
        p.setBrush(QColor(0xd8, 0xd8, 0xd8));
        p.drawEllipse(QPoint(cx, top + 8), 5, 5);
        p.drawLine(cx - 3, top + 8, cx + 3, top + 8);
    }
}

}  // namespace

QPixmap ModulePicture(int role) {
    const PictureStyle* style = StyleOf(role);
    if (!style) return {};
    QPixmap picture(kModulePictureWidth, kModulePictureHeight);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Housing
    QPainterPath body;
    body.addRoundedRect(QRectF(2.5, 2.5, kModulePictureWidth - 5, kModulePictureHeight - 5), 6, 6);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xee, 0xee, 0xe8));
    p.drawPath(body);

    DrawTerminalRow(p, 6, style->terminals);
    // The lower row starts at 132 - 23 = 109 and is 16 high, so it ends at 125, inside the
    // housing's lower edge at 129.5.
    DrawTerminalRow(p, kModulePictureHeight - 23, style->terminals);

    // Name plate
    const QRect plate(10, 30, kModulePictureWidth - 20, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(style->accent));
    p.drawRoundedRect(plate, 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(plate, Qt::AlignCenter, QString::fromLatin1(style->plate));

    // Maker line
    font.setBold(false);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRect(6, 62, kModulePictureWidth - 12, 14), Qt::AlignCenter, QStringLiteral("tavex QZ"));

    // Status LEDs in up to two rows of four
    for (int i = 0; i < style->leds; ++i) {
        // LED 5, for example, falls in row 1, column 1 and is centred at (41, 96). Its odd index
        // makes it green; even ones are yellow.
        const int row = i / 4, col = i % 4;
        const QPoint centre(22 + col * 19, 84 + row * 12);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(i % 2 ? QColor(0x3c, 0xb3, 0x4a) : QColor(0xf0, 0xc0, 0x30));
        p.drawEllipse(centre, 3, 3);
    }
    // The style of this role has no LEDs, so the cross has the space below the maker line to
    // itself.
    if (role == kUnknownModulePicture) {
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3));
        p.drawLine(20, 80, 80, 100);
        p.drawLine(20, 100, 80, 80);
    }
    return picture;
}

}  // namespace tavex::mainwindow

/*
 * Walks the widgets below a laid-out page and returns one line of text for each fault, so an empty
 * list means none was found. The first pass measures frames and controls one at a time against the
 * page, the room their text needs and their parent. The second looks at frame titles and at
 * controls that overlap inside one widget, and the third pairs up/down controls with text boxes by
 * object name. Needed sizes come from the widgets' own fonts, hints and style, so results follow
 * the style and fonts in force.
 */
#pragma once
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "widgets/up_down_control.h"

namespace tavex::test {

// Whether `w` lies in the contents of a scrolling area on `page`.
inline bool InScrollArea(const QWidget* w, const QWidget& page) {
    // Scrolled contents hang below the area's viewport, so each ancestor is tested for being its
    // parent's viewport. A scroll bar, which is not below the viewport, does not count. The climb
    // stops at the page, so an area around the page itself does not count either.
    for (const QWidget* p = w->parentWidget(); p && p != &page; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (p == area->viewport()) return true;
    return false;
}

// What a user would see wrong on a shown page: a caption or a list entry shown cut short, a control squeezed
// below the size it needs, controls on top of each other, a control that reaches out of its frame or the
// page, an up/down control away from its box or not as high as it.
inline std::vector<std::string> LayoutFaults(const QWidget& page) {
    std::vector<std::string> faults;
    // Without an object name the class stands in, with the parent's name when it has one, as in
    // "QLabel in fraRoom".
    auto name = [](const QWidget* w) {
        if (!w->objectName().isEmpty()) return w->objectName().toStdString();
        std::string unnamed = w->metaObject()->className();
        if (const QWidget* parent = w->parentWidget(); parent && !parent->objectName().isEmpty())
            unnamed += " in " + parent->objectName().toStdString();
        return unnamed;
    };
    auto size = [](const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
    // The arrows of an up/down control are checked with the control.
    auto isControl = [](const QWidget* w) {
        if (qobject_cast<const widgets::UpDownControl*>(w->parentWidget())) return false;
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const widgets::UpDownControl*>(w);
    };
    const QList<QWidget*> all = page.findChildren<QWidget*>();
    for (const QWidget* w : all) {
        // Visibility is asked relative to the page, so a widget hidden by itself or by an ancestor
        // below the page is skipped, whether or not the page itself is on screen.
        if (!w->isVisibleTo(&page)) continue;
        const bool frame = qobject_cast<const QGroupBox*>(w);
        if (!isControl(w) && !frame) continue;
        // Geometry is relative to the parent, so a nested widget is mapped to page coordinates
        // before it is held against the page's rectangle.
        const QRect inPage(w->mapTo(&page, QPoint(0, 0)), w->size());
        // A control in a scrolling area is reached by scrolling: it only has to lie inside the area's
        // contents, which its frame check below sees to.
        if (!page.rect().contains(inPage) && !InScrollArea(w, page))
            faults.push_back("outside the page: " + name(w));
        if (frame) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A caption that does not wrap needs its full hint: a label 80 px wide with a hint of
            // 95 is told as "80 of 95". The height below is held against the font alone, so a
            // label lower than its hint passes while a text line still fits.
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->sizeHint().width())
                faults.push_back("cut: " + name(w) + " \"" + label->text().toStdString() + "\" is " +
                                 std::to_string(label->width()) + " of " +
                                 std::to_string(label->sizeHint().width()) + " px wide");
            if (!label->text().isEmpty() && !label->wordWrap() &&
                label->height() < label->fontMetrics().height())
                faults.push_back("cut: " + name(w) + " \"" + label->text().toStdString() + "\" is " +
                                 std::to_string(label->height()) + " of " +
                                 std::to_string(label->fontMetrics().height()) + " px high");
            if (!label->text().isEmpty() && label->wordWrap()) {
                // A wrapped caption needs room for its widest line, broken where the text allows
                // it, and for all of its lines.
                const int room = label->contentsRect().width();
                // Word wrap breaks only between words, so a word too long for the room stays whole
                // and its natural width exceeds the line's. With a room of 60 px and a word of
                // 72.3 px, widest becomes 73 and the caption is told as cut.
                QTextLayout layout(label->text(), label->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                int widest = 0;
                layout.beginLayout();
                // createLine returns an invalid line once the text is used up, which ends the
                // loop.
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(room);
                    widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
                }
                layout.endLayout();
                // Despite its name this is a height in pixels, the one the label asks for at its
                // present full width.
                const int lines = label->heightForWidth(label->width());
                if (room < widest || label->height() < lines)
                    faults.push_back("cut: wrapped " + name(w) + " \"" + label->text().toStdString() +
                                     "\" has " + size(label->size()) + " px for a line of " +
                                     std::to_string(widest) + " px and lines of " + std::to_string(lines) +
                                     " px");
            }
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            // The entry shown is read whole: the box is as wide as its text and its frame and arrow.
            const QString text = combo->currentText();
            if (!text.isEmpty()) {
                // The style adds its own frame and arrow to the bare text size, so the needed
                // width follows the current entry and not the longest one in the list.
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.editable = combo->isEditable();
                option.currentText = text;
                const QSize contents(combo->fontMetrics().horizontalAdvance(text),
                                     combo->fontMetrics().height());
                const int needed =
                    combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width();
                if (combo->width() < needed)
                    faults.push_back("cut: " + name(w) + " \"" + text.toStdString() + "\" is " +
                                     std::to_string(combo->width()) + " of " + std::to_string(needed) +
                                     " px wide");
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                faults.push_back("cut: " + name(w) + " \"" + button->text().toStdString() + "\" is " +
                                 std::to_string(button->width()) + " of " +
                                 std::to_string(button->sizeHint().width()) + " px wide");
        }
        // Labels were measured by their text above, and up/down controls are compared with their
        // box in the last pass.
        if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const widgets::UpDownControl*>(w)) {
            // A minimum set on the control stands in for its hint, as in the layouts.
            const QSize hint = w->minimumSizeHint();
            // Width and height are chosen separately: a minimum width of 40 without a minimum
            // height gives 40 by the hint's height. A hint of -1, Qt's mark for none, is never
            // larger than the real size.
            const QSize needed(w->minimumWidth() > 0 ? w->minimumWidth() : hint.width(),
                               w->minimumHeight() > 0 ? w->minimumHeight() : hint.height());
            if (w->width() < needed.width() || w->height() < needed.height())
                faults.push_back("squeezed: " + name(w) + " is " + size(w->size()) + " of " + size(needed) +
                                 " px");
        }
        // Both rectangles are in the parent's coordinates. A control directly on the page that
        // reaches out of it is therefore told twice, here and as outside the page.
        const QWidget* parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()))
            faults.push_back("outside its frame: " + name(w) + " in " + name(parent));
    }
    for (const QWidget* w : all) {
        if (!w->isVisibleTo(&page)) continue;
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            // The title gets 16 px beyond its text: one that measures 84 px needs a frame at least
            // 100 px wide.
            const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
            if (!group->title().isEmpty() && group->width() < needed)
                faults.push_back("cut: frame title " + name(w) + " \"" + group->title().toStdString() + "\"");
        }
        // Only direct children are gathered, because their geometries share one coordinate system
        // and can be intersected as they stand.
        std::vector<const QWidget*> siblings;
        for (const QObject* child : w->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && sibling->isVisibleTo(&page) && isControl(sibling)) siblings.push_back(sibling);
        }
        for (std::size_t i = 0; i < siblings.size(); ++i)
            for (std::size_t j = i + 1; j < siblings.size(); ++j) {
                // Starting j after i tells each pair once. An overlap of a single pixel in either
                // direction is let pass: 1 by 20 px is no fault, 2 by 2 px is.
                const QRect both = siblings[i]->geometry().intersected(siblings[j]->geometry());
                if (both.width() > 1 && both.height() > 1)
                    faults.push_back("on top of each other: " + name(siblings[i]) + " and " +
                                     name(siblings[j]));
            }
    }
    for (const auto* updn : page.findChildren<widgets::UpDownControl*>()) {
        if (!updn->isVisibleTo(&page) || !updn->objectName().startsWith(QLatin1String("updn"))) continue;
        // The four letters of the prefix are swapped: "updnHour" looks for "txtHour". A control
        // without such a box under the same parent is passed over, as positions under different
        // parents cannot be compared.
        const QString boxName = QStringLiteral("txt") + updn->objectName().mid(4);
        const auto* box = page.findChild<QLineEdit*>(boxName);
        if (!box || box->parentWidget() != updn->parentWidget()) continue;
        // QRect::right() is the last pixel inside, hence the + 1. A box at 10 with a width of 50
        // ends at 59, so a control at 60 has gap 0 and one at 64 has gap 4, which is a fault.
        const int gap = updn->geometry().left() - (box->geometry().right() + 1);
        const int drift = updn->geometry().center().y() - box->geometry().center().y();
        const int taller = updn->height() - box->height();
        if (gap < -1 || gap > 3 || drift < -3 || drift > 3 || taller < -2 || taller > 2)
            faults.push_back("away from its box: " + name(updn) + " " + size(updn->size()) + " beside " +
                             size(box->size()) + " (gap " + std::to_string(gap) + ", " +
                             std::to_string(drift) + " px off)");
    }
    return faults;
}

}  // namespace tavex::test

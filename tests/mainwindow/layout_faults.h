/*
 * Measures the widgets below a page and returns one line of text for each layout fault, so an
 * empty result means that none was found. A first pass compares each visible control with the
 * space its text needs and with its parent's area, a second checks frame titles and overlaps
 * between controls that share a parent widget inside the page, and a third pairs up/down controls
 * with their text boxes by object name. It reads the current geometry, so the page must have been
 * laid out before the call.
 */
#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "editing/up_down_control.h"

namespace tavex::mainwindow::test {

// What a user would see wrong on a shown page: a caption cut short, controls on top of each other,
// a control that reaches out of its frame, an up/down control away from its box.
inline std::vector<std::string> LayoutFaults(const QWidget& page) {
    std::vector<std::string> faults;
    // An unnamed widget is reported by its class name, so that the message still says something
    // about it.
    auto name = [](const QWidget* w) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName())
            .toStdString();
    };
    auto isControl = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const editing::UpDownControl*>(w);
    };
    // The search is recursive, so controls nested in frames are included; the page itself is not
    // in the list.
    const QList<QWidget*> all = page.findChildren<QWidget*>();
    for (const QWidget* w : all) {
        // Visibility is judged relative to the page, so the page need not be on screen, while
        // controls on a hidden inner page are left out.
        if (!w->isVisibleTo(&page) || !isControl(w)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // Without word wrap the size hint is the width the whole text needs: a label 60 px
            // wide with a hint of 75 is reported as "60 of 75 px wide".
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->sizeHint().width())
                faults.push_back("cut: " + name(w) + " \"" + label->text().toStdString() + "\" is " +
                                 std::to_string(label->width()) + " of " +
                                 std::to_string(label->sizeHint().width()) + " px wide");
            if (!label->text().isEmpty() && label->wordWrap()) {
                // A wrapped caption needs room for its longest word and for all of its lines.
                int longestWord = 0;
                // Lines break between words, so the widest single word sets the least width a
                // wrapped label can have.
                for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    longestWord = std::max(longestWord, label->fontMetrics().horizontalAdvance(word));
                // This is a height in pixels at the present width, not a number of lines.
                const int lines = label->heightForWidth(label->width());
                if (label->contentsRect().width() < longestWord || label->height() < lines)
                    faults.push_back("cut: wrapped " + name(w) + " \"" + label->text().toStdString() +
                                     "\" has " + std::to_string(label->width()) + "x" +
                                     std::to_string(label->height()) + " px for a word of " +
                                     std::to_string(longestWord) + " px and lines of " +
                                     std::to_string(lines) + " px");
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                faults.push_back("cut: " + name(w) + " \"" + button->text().toStdString() + "\" is " +
                                 std::to_string(button->width()) + " of " +
                                 std::to_string(button->sizeHint().width()) + " px wide");
        }
        // A widget's geometry is given in its parent's coordinates and the parent's rect starts at
        // 0,0, so the two compare directly. In a parent 100 px wide, a control at x 80 with a
        // width of 30 sticks out and is reported.
        const QWidget* parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()))
            faults.push_back("outside its frame: " + name(w) + " in " + name(parent));
    }
    for (const QWidget* w : all) {
        if (!w->isVisibleTo(&page)) continue;
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            // A title needs its text width plus 16 px: one that measures 100 px asks for a frame
            // of at least 116.
            const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
            if (!group->title().isEmpty() && group->width() < needed)
                faults.push_back("cut: frame title " + name(w) + " \"" + group->title().toStdString() + "\"");
        }
        // Only controls with the same parent are compared, because their geometries share one
        // coordinate system and can be intersected without mapping.
        std::vector<const QWidget*> siblings;
        for (const QObject* child : w->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && sibling->isVisibleTo(&page) && isControl(sibling)) siblings.push_back(sibling);
        }
        // Starting j after i reports each pair once and never compares a control with itself.
        for (std::size_t i = 0; i < siblings.size(); ++i)
            for (std::size_t j = i + 1; j < siblings.size(); ++j) {
                const QRect both = siblings[i]->geometry().intersected(siblings[j]->geometry());
                // An overlap of one pixel in either direction is tolerated: 1x20 passes, 2x2 is a
                // fault.
                if (both.width() > 1 && both.height() > 1)
                    faults.push_back("on top of each other: " + name(siblings[i]) + " and " +
                                     name(siblings[j]));
            }
    }
    for (const auto* updn : page.findChildren<editing::UpDownControl*>()) {
        if (!updn->isVisibleTo(&page) || !updn->objectName().startsWith(QLatin1String("updn"))) continue;
        // Dropping the four letters "updn" leaves the part both names share: "updnX(2)" belongs to
        // "txtX(2)".
        const QString boxName = QStringLiteral("txt") + updn->objectName().mid(4);
        const auto* box = page.findChild<QLineEdit*>(boxName);
        // Positions under different parents cannot be compared, so a control without a box beside
        // it is passed over.
        if (!box || box->parentWidget() != updn->parentWidget()) continue;
        // QRect::right() is the last column inside the box, hence the + 1. A box at x 10 with a
        // width of 50 has right() 59, so a control at 61 has a gap of 1. Accepted are gaps from
        // -1, one pixel of overlap, to 3, and vertical centres at most 3 px apart.
        const int gap = updn->geometry().left() - (box->geometry().right() + 1);
        const int drift = updn->geometry().center().y() - box->geometry().center().y();
        if (gap < -1 || gap > 3 || drift < -3 || drift > 3)
            faults.push_back("away from its box: " + name(updn) + " (gap " + std::to_string(gap) + ", " +
                             std::to_string(drift) + " px off)");
    }
    return faults;
}

}  // namespace tavex::mainwindow::test

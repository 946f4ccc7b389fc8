/*
 * Builds one editor panel from its spec: a tab strip and its page frames, all children of the
 * panel, so Qt deletes them with it. The strip's click signal leads back into the frame, which
 * shows the selected page and hides the others. Positions are applied separately, converted from
 * twips to pixels.
 */
#include "mainwindow/panel_frame.h"

#include <cmath>

#include "mainwindow/tab_strip.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow {

namespace {
// Each value is rounded on its own, and the factors must not be 0. At 15 twips per pixel, a width
// of 100 twips becomes 7 pixels (6.67 rounded).
QRect ToPixels(const TwipsRect& r, double tx, double ty) {
    return QRect(static_cast<int>(std::lround(r.left / tx)), static_cast<int>(std::lround(r.top / ty)),
                 static_cast<int>(std::lround(r.width / tx)), static_cast<int>(std::lround(r.height / ty)));
}

// The colour is copied from the current palette, so a later palette change needs another call.
// Without auto-fill a child widget would let its parent's background show through.
void FillWithButtonFace(QWidget* w) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}
}  // namespace

PanelFrame::PanelFrame(const PanelSpec& spec, QWidget* parent)
    : QFrame(parent), id_(spec.id), strip_(new TabStrip(spec.pageCount, this)) {
    setObjectName(QString::fromLatin1(spec.frame));
    setFrameShape(QFrame::NoFrame);
    strip_->setObjectName(QString::fromLatin1(spec.tabStrip));
    for (int i = 0; i < spec.pageCount; ++i) {
        auto* page = new QFrame(this);
        page->setObjectName(widgets::ControlName(spec.pageBase, i));
        page->raise();
        pages_.push_back(page);
    }
    // The dimmer panel's strip is disabled while its block cannot be edited and then keeps its page.
    const bool onlyWhenEnabled = spec.id == PanelId::LMD;
    connect(strip_, &TabStrip::Click, this, [this, onlyWhenEnabled] {
        if (onlyWhenEnabled && !strip_->isEnabled()) return;
        ShowSelectedPage();
    });
    // Called once directly because no click has happened yet; otherwise all pages would appear
    // together with the panel.
    ShowSelectedPage();
}

QWidget* PanelFrame::Page(int tab) const {
    return tab >= 0 && tab < PageCount() ? pages_[static_cast<size_t>(tab)] : nullptr;
}

void PanelFrame::ShowSelectedPage() {
    const int selected = strip_->SelectedTab();
    const int count = strip_->Count();
    for (int i = 0; i < count && i < PageCount(); ++i)
        pages_[static_cast<size_t>(i)]->setVisible(i == selected);
}

void PanelFrame::ApplyGeometry(const PanelGeometry& g, double tx, double ty) {
    setGeometry(ToPixels(g.frame, tx, ty));
    strip_->setGeometry(ToPixels(g.strip, tx, ty));
    // Surplus entries on either side are ignored, and a page without an entry keeps its place.
    for (size_t i = 0; i < pages_.size() && i < g.pages.size(); ++i)
        pages_[i]->setGeometry(ToPixels(g.pages[i], tx, ty));
}

void PanelFrame::ResetFrameColor() {
    FillWithButtonFace(this);
}

void PanelFrame::ResetPageColors() {
    for (QFrame* page : pages_) FillWithButtonFace(page);
}

}  // namespace tavex::mainwindow

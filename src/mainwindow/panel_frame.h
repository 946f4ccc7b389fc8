#pragma once
#include <QFrame>
#include <vector>

#include "mainwindow/panel_layout.h"
#include "mainwindow/panel_table.h"

namespace tavex::mainwindow {

class TabStrip;

// One editor panel: a frame with its tab strip and one or two tab pages. The pages are empty until
// the kind's editor fills them; only the page of the selected tab is visible.
class PanelFrame : public QFrame {
    Q_OBJECT
  public:
    PanelFrame(const PanelSpec& spec, QWidget* parent = nullptr);

    PanelId Id() const { return id_; }
    TabStrip* Strip() const { return strip_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // nullptr for a tab the panel does not have.
    QWidget* Page(int tab) const;

    // Places the panel, its strip and its pages; twips are converted with the screen's factors.
    void ApplyGeometry(const PanelGeometry& geometry, double twipsPerPixelX, double twipsPerPixelY);

    // Back colour of the frame, and of its tab pages: the system's button face.
    void ResetFrameColor();
    void ResetPageColors();

  private:
    void ShowSelectedPage();

    PanelId id_;
    TabStrip* strip_;
    std::vector<QFrame*> pages_;
};

}  // namespace tavex::mainwindow

#pragma once
#include <QWidget>

class QFrame;
class QTabBar;

namespace tavex::mainwindow {

// The tab strip of a panel: a row of tabs over a framed area on which the panel's tab pages lie.
// Click is raised whenever the selected tab changes, by the user or by the program.
class TabStrip : public QWidget {
    Q_OBJECT
  public:
    TabStrip(int tabCount, QWidget* parent = nullptr);

    int Count() const;
    // tab counts from 0.
    int SelectedTab() const;
    void SelectTab(int tab);
    QString Caption(int tab) const;
    void SetCaption(int tab, const QString& caption);

    QTabBar* Tabs() const { return tabs_; }

  signals:
    void Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceTabs();

    QTabBar* tabs_;
    QFrame* body_;
};

}  // namespace tavex::mainwindow

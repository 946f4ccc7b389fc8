#include "mainwindow/tab_strip.h"

#include <QFrame>
#include <QTabBar>

namespace tavex::mainwindow {

TabStrip::TabStrip(int tabCount, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), body_(new QFrame(this)) {
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setElideMode(Qt::ElideRight);
    for (int i = 0; i < tabCount; ++i) tabs_->addTab(QString());
    body_->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette outline = body_->palette();
    outline.setColor(QPalette::WindowText, outline.color(QPalette::Mid));
    body_->setPalette(outline);
    connect(tabs_, &QTabBar::currentChanged, this, &TabStrip::Click);
}

int TabStrip::Count() const {
    return tabs_->count();
}
int TabStrip::SelectedTab() const {
    return tabs_->currentIndex();
}
void TabStrip::SelectTab(int tab) {
    if (tab >= 0 && tab < tabs_->count()) tabs_->setCurrentIndex(tab);
}
// Captions show LNS object names as they are: an "&" is a character, not a mnemonic.
QString TabStrip::Caption(int tab) const {
    return tabs_->tabText(tab).replace(QLatin1String("&&"), QLatin1String("&"));
}
void TabStrip::SetCaption(int tab, const QString& caption) {
    if (tab >= 0 && tab < tabs_->count()) {
        tabs_->setTabText(tab, QString(caption).replace(u'&', QLatin1String("&&")));
        PlaceTabs();  // the tabs were sized for the old captions
    }
}

void TabStrip::resizeEvent(QResizeEvent*) {
    PlaceTabs();
}

void TabStrip::PlaceTabs() {
    // The pages lie 25 pixels below the strip's top: the body's edge runs just above them and the
    // tabs stand on it.
    constexpr int kBodyTop = 24;
    tabs_->setGeometry(0, 0, qMin(width(), tabs_->sizeHint().width()),
                       qMax(kBodyTop + 1, tabs_->sizeHint().height()));
    body_->setGeometry(0, kBodyTop, width(), qMax(0, height() - kBodyTop));
    tabs_->raise();
}

}  // namespace tavex::mainwindow

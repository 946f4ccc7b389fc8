#pragma once
#include <QString>
#include <QTreeWidgetItem>

namespace tavex::mainwindow {

// Every node of TreeView1 keeps its NodeKey ("DEV", "Modul_2", "SWI_0_3", ...) in this item role.
inline constexpr int kNodeKeyRole = Qt::UserRole;

inline QString NodeKey(const QTreeWidgetItem* item) {
    return item ? item->data(0, kNodeKeyRole).toString() : QString();
}

// The node's kind, the first three characters of its key ("Mod" for every module node).
inline QString NodeKind(const QString& key) {
    return key.left(3);
}

}  // namespace tavex::mainwindow

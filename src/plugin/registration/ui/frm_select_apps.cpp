/*
 * Shows the application selection as a dialog over a SelectApps model and reports whether the
 * choice was applied. Each click calls the model and then Refresh, which rewrites the lists,
 * captions and button state from it, so the widgets hold no state of their own that counts. The
 * constructor loads the model, sets the texts, fits the layout to them and refreshes, in that
 * order. Offscreen, a script of names drives the same model instead of the mouse. RunSelectApps
 * wraps it all and puts the command table back when the window is not accepted.
 */
#include "plugin/registration/ui/frm_select_apps.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <iostream>

#include "language/language_object.h"
#include "language/language_state.h"
#include "plugin/command_record.h"
#include "plugin/registration/registration_texts.h"
#include "plugin/registration/ui/twips_form.h"

namespace tavex::plugin::registration::ui {

namespace {

// Signals are blocked so that clearing and refilling the list does not report selection changes.
// Rows follow the order of the entries, so a row number is also an index into the model's list;
// selected must be such an index or -1.
void Fill(QListWidget* list, const std::vector<std::string>& entries, int selected) {
    QSignalBlocker block(list);
    list->clear();
    for (const std::string& e : entries) list->addItem(Q(e));
    if (selected >= 0)
        list->setCurrentRow(selected);
    else
        list->clearSelection();
}

// The current row can outlast the selection, so the selection is asked first and -1 returned when
// it is empty.
int Row(QListWidget* list) {
    return list->selectedItems().isEmpty() ? -1 : list->currentRow();
}

}  // namespace

// Declared ahead because RunSelectApps calls it before its definition.
bool ShowSelectApps(const RegistrationContext& states);

// The model works directly on the context's command table, so building the window already changes
// that table through Load. An exception from Load leaves the constructor, and no window appears.
frmSelectApps::frmSelectApps(const RegistrationContext& states, QWidget* parent)
    : QDialog(parent),
      language_(states.Language),
      model_(states.Network, states.CommandTable, states.Language) {
    SetUpFixedDialog(*this, "frmSelectApps", 7845, 6225, Qt::WindowStaysOnTopHint);
    frame_ = Placed<QGroupBox>(this, 105, 105, 7575, 5055);
    QGroupBox* frame = frame_;
    for (int i = 0; i < 3; ++i) lblApplications[i] = new QLabel(frame);
    lblApplications[0]->setGeometry(Twips(120, 250, 2220, 300));
    lblApplications[1]->setGeometry(Twips(4600, 250, 2220, 300));
    lblApplications[2]->setGeometry(Twips(4600, 3150, 2745, 300));
    lstAvailable = Placed<QListWidget>(frame, 120, 630, 2805, 4155);
    lstSelected = Placed<QListWidget>(frame, 4600, 630, 2800, 2400);
    lstInserted = Placed<QListWidget>(frame, 4605, 3465, 2805, 1230);
    cmdAddOne = Placed<QPushButton>(frame, 3000, 630, 1500, 500);
    cmdAddAll = Placed<QPushButton>(frame, 3000, 1155, 1500, 500);
    cmdRemoveOne = Placed<QPushButton>(frame, 3000, 1995, 1500, 500);
    cmdRemoveAll = Placed<QPushButton>(frame, 3000, 2520, 1500, 500);
    lblModuleInfo = new QLabel(this);
    lblModuleInfo->setTextFormat(Qt::PlainText);
    lblModuleInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wider than designed, up to the Apply button: the model names come out wider here.
    lblModuleInfo->setGeometry(Twips(240, 5280, 5100, 900));
    cmdContinue = Placed<QPushButton>(this, 5400, 5400, 1695, 435);
    cmdContinue->setDefault(true);
    cmdCancel = Placed<QPushButton>(this, 5400, 5850, 1695, 300);
    // The widgets must not sort by themselves: the model sorts, and Row passes row numbers on as
    // indexes into its lists.
    for (QListWidget* list : {lstAvailable, lstSelected, lstInserted}) list->setSortingEnabled(false);

    connect(lstAvailable, &QListWidget::itemClicked, this, [this] {
        model_.ClickAvailable(Row(lstAvailable));
        Refresh();
    });
    connect(lstSelected, &QListWidget::itemClicked, this, [this] {
        model_.ClickSelected(Row(lstSelected));
        Refresh();
    });
    connect(lstInserted, &QListWidget::itemClicked, this, [this] {
        model_.ClickInserted(Row(lstInserted));
        Refresh();
    });
    // Marks the entry in the model before AddOne, which moves whatever the model has marked and
    // does nothing without a mark.
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, [this] {
        model_.ClickAvailable(Row(lstAvailable));
        model_.AddOne();
        Refresh();
    });
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, [this] {
        model_.ClickSelected(Row(lstSelected));
        model_.RemoveOne();
        Refresh();
    });
    connect(cmdAddOne, &QPushButton::clicked, this, [this] {
        model_.AddOne();
        Refresh();
    });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] {
        model_.AddAll();
        Refresh();
    });
    connect(cmdRemoveOne, &QPushButton::clicked, this, [this] {
        model_.RemoveOne();
        Refresh();
    });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] {
        model_.RemoveAll();
        Refresh();
    });
    // A refusal by the model keeps the window open, and accept is reached only once the table
    // holds the choice.
    connect(cmdContinue, &QPushButton::clicked, this, [this] {
        if (model_.Continue()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Refresh has to come after FitTexts, which leaves a measuring text in the registered list's
    // title. Refresh replaces it with the real caption.
    model_.Load();
    SetTexts();
    FitTexts();
    Refresh();
}

// The registered list's title is left out here, because Refresh sets it together with the current
// count.
void frmSelectApps::SetTexts() {
    setWindowTitle(Q(RegistrationText(language_, 1200)));
    lblApplications[0]->setText(Q(RegistrationText(language_, 1201)));
    lblApplications[1]->setText(Q(RegistrationText(language_, 1202)));
    lstAvailable->setToolTip(Q(RegistrationText(language_, 1201)));
    lstSelected->setToolTip(Q(RegistrationText(language_, 1202)));
    lstInserted->setToolTip(Q(RegistrationText(language_, 1203)));
    cmdAddOne->setText(Q(RegistrationText(language_, 1210)));
    cmdAddAll->setText(Q(RegistrationText(language_, 1211)));
    cmdRemoveOne->setText(Q(RegistrationText(language_, 1212)));
    cmdRemoveAll->setText(Q(RegistrationText(language_, 1213)));
    cmdContinue->setText(Q(RegistrationText(language_, 1214)));
    // The library holds no caption of its own for this button: the module-exchange window's Cancel
    // says the same in every language.
    cmdCancel->setText(Q(language::CaptionText(language_, 3714, "&Abbrechen")));
    // The button hints are given in German only; for another language the empty string leaves the
    // button without a tooltip.
    const bool german = language_.CurrentLanguage == "DE";
    cmdAddOne->setToolTip(german ? QStringLiteral("Eine markierte Applikation zur Registrierung auswählen")
                                 : QString());
    cmdAddAll->setToolTip(
        german ? QStringLiteral("Alle verfügbaren Applikationen zur Registrierung auswählen") : QString());
    cmdRemoveOne->setToolTip(german ? QStringLiteral("Eine markierte Applikation wieder entfernen")
                                    : QString());
    cmdRemoveAll->setToolTip(german ? QStringLiteral("Alle Applikationen entfernen") : QString());
    cmdContinue->setToolTip(german ? QStringLiteral("Auswahl übernehmen und fortfahren") : QString());
}

// Works from left to right: the move buttons grow, the right column shifts, the titles grow, then
// the frame and finally the window follow. Each step reads positions that the earlier ones have
// set, so the order must stay.
void frmSelectApps::FitTexts() {
    const int margin = Twips(105, 0, 0, 0).left();
    // The move buttons' column grows to its widest caption and pushes the right column along.
    int extra = 0;
    for (QPushButton* button : {cmdAddOne, cmdAddAll, cmdRemoveOne, cmdRemoveAll})
        extra = std::max(extra, MissingWidth(*button));
    for (QPushButton* button : {cmdAddOne, cmdAddAll, cmdRemoveOne, cmdRemoveAll}) Widen(*button, extra);
    // The offered list and its title stand left of the move buttons and stay in place. Apply and
    // Cancel lie outside the frame but move by the same amount to keep in line.
    for (QWidget* control :
         {static_cast<QWidget*>(lblApplications[1]), static_cast<QWidget*>(lblApplications[2]),
          static_cast<QWidget*>(lstSelected), static_cast<QWidget*>(lstInserted),
          static_cast<QWidget*>(cmdContinue), static_cast<QWidget*>(cmdCancel)})
        ShiftRight(*control, extra);
    // The summary may use the space up to the Apply button, which has just moved right by the same
    // amount.
    Widen(*lblModuleInfo, extra);
    Widen(*frame_, extra);

    // The list titles as wide as their texts; the registered list's with room for its count.
    Widen(*lblApplications[0], MissingWidth(*lblApplications[0]));
    Widen(*lblApplications[1], MissingWidth(*lblApplications[1]));
    lblApplications[2]->setText(Q(RegistrationText(language_, 1203) + "(999)"));
    Widen(*lblApplications[2], MissingWidth(*lblApplications[2]));
    int right = 0;
    // QRect::right() is the last column inside the rectangle, hence the + 1: x 300 and width 200
    // give 499, and the edge is 500. These controls are children of the frame, so the edge
    // compares directly with the frame's width.
    for (QWidget* control :
         {static_cast<QWidget*>(lblApplications[1]), static_cast<QWidget*>(lblApplications[2]),
          static_cast<QWidget*>(lstSelected), static_cast<QWidget*>(lstInserted)})
        right = std::max(right, control->geometry().right() + 1);
    Widen(*frame_, right + margin - frame_->width());

    // Both buttons grow by the larger shortage, so they stay equally wide: 4 and 9 widen each by
    // 9.
    const int buttons = std::max(MissingWidth(*cmdContinue), MissingWidth(*cmdCancel));
    Widen(*cmdContinue, buttons);
    Widen(*cmdCancel, buttons);
    FitHeight(*cmdContinue);
    // Apply may have become taller, so Cancel moves down when it would overlap, and otherwise
    // keeps its place.
    cmdCancel->move(cmdCancel->x(), std::max(cmdCancel->y(), cmdContinue->geometry().bottom() + 1));
    FitHeight(*cmdCancel);
    const int needed = std::max(frame_->geometry().right(), cmdContinue->geometry().right()) + 1 + margin;
    // The maximum with the present size means the window can only grow here, never shrink below
    // its design.
    setFixedSize(std::max(width(), needed),
                 std::max(height(), cmdCancel->geometry().bottom() + 1 + margin / 2));
}

// To be called after every change of the model, since the lists are rebuilt from it as a whole.
// The registered list gets -1, so a click there shows its modules but leaves no row marked.
void frmSelectApps::Refresh() {
    Fill(lstAvailable, model_.Available(), model_.AvailableIndex());
    Fill(lstSelected, model_.Selected(), model_.SelectedIndex());
    Fill(lstInserted, model_.Inserted(), -1);
    lstInserted->setEnabled(model_.InsertedEnabled());
    lblApplications[2]->setText(Q(model_.RegisteredCaption()));
    // The summary's line ends are reduced to a single line feed for the plain-text label.
    lblModuleInfo->setText(Q(model_.ModuleInfo()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cmdContinue->setEnabled(model_.ContinueEnabled());
}

// Takes "cancel" or template names separated by commas or semicolons. Names must match exactly,
// spaces included, so "A, B" looks for " B". A name not offered is reported and skipped, and the
// rest still count.
void frmSelectApps::Answer(const std::string& script) {
    if (script == "cancel") {
        reject();
        return;
    }
    std::size_t start = 0;
    // For "A;B" the first pass takes A and moves start to 2, and the second finds no separator,
    // takes B and stops. After a closing separator start equals the size, which substr allows and
    // answers with an empty name.
    while (start <= script.size()) {
        const std::size_t end = script.find_first_of(",;", start);
        const std::string name =
            script.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) {
            // Looked up afresh for every name, because AddOne erases from this list and shifts the
            // indexes behind it.
            const auto& available = model_.Available();
            const auto it = std::find(available.begin(), available.end(), name);
            if (it == available.end()) {
                std::cerr << "KRB_TAVEX: \"" << name << "\" is not offered for registration\n";
            } else {
                model_.ClickAvailable(static_cast<int>(it - available.begin()));
                model_.AddOne();
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    Refresh();
    // When no name was taken, this still accepts if applications are already registered, and
    // rejects only when both lists are empty.
    if (model_.Continue())
        accept();
    else
        reject();
}

bool RunSelectApps(const RegistrationContext& states) {
    // A cancelled window leaves the table as the command found it.
    const CommandTableData before = states.CommandTable;
    // The copy must be complete before this call, because the window's constructor already
    // rebuilds the table.
    const bool applied = ShowSelectApps(states);
    if (!applied) states.CommandTable = before;
    return applied;
}

bool ShowSelectApps(const RegistrationContext& states) {
    frmSelectApps window(states);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        const QByteArray script = qgetenv("TAVEX_SELECT_APPS");
        std::cerr << "KRB_TAVEX: application selection answered "
                  << (script.isEmpty() ? std::string("with Cancel (TAVEX_SELECT_APPS is unset)")
                                       : "from TAVEX_SELECT_APPS: " + script.toStdString())
                  << '\n';
        // An unset and an empty variable both act as Cancel. Answer closes the window without
        // exec, so the choice is read from result().
        window.Answer(script.isEmpty() ? std::string("cancel") : script.toStdString());
        return window.result() == QDialog::Accepted;
    }
    window.raise();
    // Only Apply gives Accepted; Cancel and closing the window both come back as false.
    return window.exec() == QDialog::Accepted;
}

}  // namespace tavex::plugin::registration::ui

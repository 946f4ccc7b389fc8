#pragma once
#include <QObject>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/fields/field.h"
#include "editors/fields/panel_host.h"
#include "editors/fields/panel_registry.h"
#include "editors/fields/shown_block.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tavex::editors::inline fields {

struct PositionRowControls;
struct PositionRowSpec;

// What every panel shares: its field bindings, the block it showed, its builders. A panel declares
// its layout and its bindings in its constructor and its own quirks in ShowExtras; the show routine,
// the handlers and the editing protocol are the fields'.
class PanelBase : public QObject {
    Q_OBJECT
  public:
    // The panel object lives on `page` (owned by it) and is found on the window by its class; it
    // works on what `host` gives it.
    PanelBase(PanelHost& host, QWidget* page);

    // What a tree click on a node of `kind` runs after the window showed the panel and set the
    // selection: the tab order, then the show routine. The block is the one of `kind` that the
    // selection names (the device level for a kind that names no block list); when the model holds
    // no such block the fields stay as they are and edit nothing.
    void ShowNode(PanelHost& host, const QString& kind);

    const ShownBlock& Shown() const { return shown_; }
    PanelHost& Host() const { return host_; }
    // The device context (model, pairs, selection, change count) the panel shows and edits: its host's.
    model::ModelState& DeviceContext() const;
    // The language of the panel's texts and decimal mark: its host's.
    const language::LanguageState& LanguageOf() const;
    char DecimalSeparator() const;
    QString UiTextOf(int number) const;
    void TakeFocus(QLineEdit* box) const;

  protected:
    // Binds a field of type F (ChoiceField, NumberField, CheckField) to its control.
    template <class F, class... Args>
    F* Bind(Args&&... args) {
        auto* field = new F(*this, std::forward<Args>(args)...);
        fields_.push_back(field);
        return field;
    }

    // Binds a position row: its combo and its two boxes (position_row.h).
    void BindPositionRow(const PositionRowControls& controls, PositionRowSpec spec);

    virtual void SetTabOrder(PanelHost& host) = 0;
    // What a shared panel sets up for the node kind before its fields are shown (frames, captions,
    // ranges); runs on every show, also when the model holds no block of the kind.
    virtual void PrepareKind(const QString& kind) { (void)kind; }
    // The panel's own quirks after its fields were shown: spare controls, states that depend on
    // several entries. Nothing here counts.
    virtual void ShowExtras() {}

    // A panel built on the window's page of `kind` (tab 0), or on its two pages; nullptr while the
    // window lacks a page. The panel's constructor takes the host, the page(s), then `extra`.
    template <class P, class... Extra>
    static P* OnPage(PanelHost& host, std::string_view kind, Extra&&... extra) {
        QWidget* page = host.PanelPageOf(kind, 0);
        return page ? new P(host, page, std::forward<Extra>(extra)...) : nullptr;
    }
    template <class P>
    static P* OnTwoPages(PanelHost& host, std::string_view kind) {
        QWidget* first = host.PanelPageOf(kind, 0);
        QWidget* second = host.PanelPageOf(kind, 1);
        return first && second ? new P(host, first, second) : nullptr;
    }

    // Builders. Object names are the control names the caption table and the up/down set-up find.
    static QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption);
    // A caption that may take two lines where its row is short of room: the row keeps the height of
    // both lines, whatever the language's text.
    static QLabel* MakeTwoLineLabel(QWidget* parent, const QString& name);
    // A grid of close rows and slim margins for a frame of a full page.
    static QGridLayout* MakeTightGrid(QGroupBox* group);
    static QComboBox* MakeCombo(QWidget* parent, const QString& name);
    // A spare box of the form that nothing uses; kept hidden.
    static QLineEdit* MakeSpareBox(QWidget* parent, const QString& name);
    static QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption);
    // Sets the tab order along the list.
    static void ChainTabOrder(std::initializer_list<QWidget*> order);

  private:
    PanelHost& host_;
    std::vector<Field*> fields_;
    ShownBlock shown_;
};

// The panel of class P built on a window, nullptr before its builder ran.
template <class P>
P* FindPanel(const QWidget* window) {
    return window ? window->findChild<P*>() : nullptr;
}

// A panel's one registration line: its builder (P::Create(host), run once per window) and its show
// routine for every node kind it serves (a shared panel serves several).
template <class P>
void RegisterPanel(PanelRegistry& registry, std::initializer_list<const char*> kinds) {
    registry.AddBuilder([](PanelHost& host) {
        if (!FindPanel<P>(host.HostWindow())) P::Create(host);
    });
    for (const char* kind : kinds)
        registry.SetEditor(QString::fromLatin1(kind), [kind](PanelHost& host, int, int) {
            if (P* panel = FindPanel<P>(host.HostWindow())) panel->ShowNode(host, QString::fromLatin1(kind));
        });
}

}  // namespace tavex::editors::inline fields

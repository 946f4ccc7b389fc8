/*
 * Builds the page for the weather sensor's receive timeout and ties its number field to the block
 * entry that stores it. The constructor creates and arranges the widgets, then Bind connects the
 * edit box and its up-down control to the entry. The overrides supply what is not bound: the
 * keyboard order, and the info text, which the label lacks until ShowExtras sets it.
 */
#include "editors/wet/wet_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editors/fields/number_field.h"
#include "language/ui_text.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::wet {

WetPanel::WetPanel(PanelHost& host, QWidget* page) : PanelBase(host, page) {
    setObjectName(QStringLiteral("WetPanel"));
    auto* layout = new QVBoxLayout(page);
    lblWET = MakeLabel(page, QStringLiteral("lblWET"), QStringLiteral("WeatherSensor"));
    layout->addWidget(lblWET);

    auto* row = new QGridLayout;
    lblWETcp = MakeLabel(page, QStringLiteral("lblWETcp"), QStringLiteral("max. Empfangszeit "));
    // The combined widget takes one grid cell; txtWET and updnWET point at its parts.
    auto* field = new widgets::UpDownBox(QStringLiteral("txtWET"), QStringLiteral("updnWET"), page);
    txtWET = field->Box();
    updnWET = field->UpDown();
    txtWET->setFixedWidth(64);
    lblWETtime = MakeLabel(page, QStringLiteral("lblWETtime"), QStringLiteral("s"));
    row->addWidget(lblWETcp, 0, 0);
    row->addWidget(field, 0, 1);
    row->addWidget(lblWETtime, 0, 2);
    // The empty fourth column takes the spare width, which keeps caption, box and unit together.
    row->setColumnStretch(3, 1);
    layout->addLayout(row);

    lblWETinfoText = MakeLabel(page, QStringLiteral("lblWETinfoText"), QString());
    lblWETinfoText->setWordWrap(true);
    layout->addWidget(lblWETinfoText);
    layout->addStretch(1);

    // Kept with one decimal, compared as numbers, shown in whole seconds (halves away from zero).
    Bind<NumberField>(txtWET, updnWET,
                      NumberSpec{.entry = BlockEntry(wet_entry::kReceiveTimeout),
                                 .store = values::StoreAs::OneDecimal,
                                 .compare = model::CompareAs::Number,
                                 .display = WholeRoundedText});
}

WetPanel* WetPanel::Create(PanelHost& host) {
    return OnPage<WetPanel>(host, "WET");
}

void WetPanel::SetTabOrder(PanelHost& host) {
    QWidget* strip = host.PanelTabBarOf("WET");
    // With Qt::TabFocus the strip takes focus from the Tab key but not from a mouse click.
    strip->setFocusPolicy(Qt::TabFocus);
    ChainTabOrder({strip, txtWET, host.DeviceTree()});
}

void WetPanel::ShowExtras() {
    lblWETinfoText->setText(UiTextOf(5348));
}

}  // namespace tavex::editors::wet

#include "editors/fields/input_error.h"

#include <QWidget>
#include <string>

#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"

namespace tavex::editors {

namespace {

void ShowInputErrorBox(const model::ModelState& context) {
    ui::MessageBoxRequest request;
    request.title = "KRB_TAVEX - ";
    if (const auto& device = context.CurrentAppDevice) request.title += device->Name();
    request.text = "Eingabefehler\r\n\r\nBitte Eingabe wiederholen";
    request.buttons = ui::Buttons::Ok;
    ui::Ui().ShowMessage(request);
}

InputErrorReporter& Reporter() {
    static InputErrorReporter reporter;
    return reporter;
}

}  // namespace

void ReportInputError(const model::ModelState& context, QWidget* control) {
    if (Reporter())
        Reporter()(control);
    else
        ShowInputErrorBox(context);
}

InputErrorReporter SetInputErrorReporter(InputErrorReporter reporter) {
    InputErrorReporter previous = std::move(Reporter());
    Reporter() = std::move(reporter);
    return previous;
}

}  // namespace tavex::editors

/*
 * Fills a message request with the fixed error text and an Ok button and hands it to the UI
 * service.
 */
#include "editors/fields/input_error.h"

#include <QWidget>
#include <string>

#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"

namespace tavex::editors::inline fields {

void ReportInputError(const model::ModelState& context, QWidget* /*control*/) {
    ui::MessageBoxRequest request;
    request.title = "KRB_TAVEX - ";
    // Without a current device the title ends after the dash.
    if (const auto& device = context.CurrentAppDevice) request.title += device->Name();
    request.text = kInputErrorText;
    request.buttons = ui::Buttons::Ok;
    ui::Ui().ShowMessage(request);
}

}  // namespace tavex::editors::inline fields

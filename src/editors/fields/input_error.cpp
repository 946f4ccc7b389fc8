#include "editors/fields/input_error.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "model/model_state.h"
#include "platform/lns/lns.h"

namespace tavex::editors {

namespace {

void ShowInputErrorBox(QWidget* control) {
    QString title = QStringLiteral("KRB_TAVEX - ");
    if (const auto& device = model::Model().CurrentAppDevice) title += QString::fromStdString(device->Name());
    QMessageBox box(QMessageBox::NoIcon, title,
                    QStringLiteral("Eingabefehler\r\n\r\nBitte Eingabe wiederholen"), QMessageBox::Ok,
                    control ? control->window() : nullptr);
    box.exec();
}

InputErrorReporter& Reporter() {
    static InputErrorReporter reporter;
    return reporter;
}

}  // namespace

void ReportInputError(QWidget* control) {
    if (Reporter())
        Reporter()(control);
    else
        ShowInputErrorBox(control);
}

InputErrorReporter SetInputErrorReporter(InputErrorReporter reporter) {
    InputErrorReporter previous = std::move(Reporter());
    Reporter() = std::move(reporter);
    return previous;
}

}  // namespace tavex::editors

#include "widgets/clamp_up_down_text.h"

#include <QLineEdit>

#include "values/clamp_text.h"
#include "values/number_text.h"
#include "widgets/up_down_control.h"

namespace tavex::widgets {

namespace {

void WriteBox(QLineEdit* box, const QString& text) {
    box->setEnabled(false);
    box->setText(text);
    box->setEnabled(true);
}

// A stepped value written as a number text: no decimal point for whole numbers, no trailing zeros.
QString NumberText(double value) {
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

}  // namespace

void ClampUpDownText(QString text, QLineEdit* box, UpDownControl* upDown, int mode, QChar decimalSeparator) {
    if (!box || !upDown) return;
    std::string shown = box->text().toStdString();
    // A box that holds no number is always written, so a step from an empty box never leaves it
    // empty: it is compared as a value that no clamped value can equal.
    if (mode == values::kOneDecimalMode && !values::ReadNumber(shown))
        shown = std::to_string(static_cast<double>(upDown->Max()) + 1);
    const std::optional<std::string> write = values::ClampNumberText(
        text.toStdString(), upDown->Min(), upDown->Max(), mode, shown, decimalSeparator.toLatin1());
    if (write) WriteBox(box, QString::fromStdString(*write));
}

void StepUpDownBox(QLineEdit* box, UpDownControl* upDown, int direction, int mode, QChar decimalSeparator) {
    if (!box || !upDown) return;
    const double current = values::ParseNumberText(box->text().toStdString());
    const double next = current + (direction >= 0 ? upDown->Step() : -upDown->Step());
    ClampUpDownText(NumberText(next), box, upDown, mode, decimalSeparator);
}

}  // namespace tavex::widgets

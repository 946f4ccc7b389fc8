#include "editors/fields/number_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "widgets/marking.h"

namespace tavex::editors::inline fields {

namespace {

bool IsMark(QChar c) {
    return c == u'.' || c == u',';
}

// The digits after the decimal mark of a text; 0 without a mark.
qsizetype DecimalsOf(const QString& text) {
    qsizetype mark = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsMark(text.at(i))) {
            mark = i;
            break;
        }
    if (mark < 0) return 0;
    qsizetype digits = 0;
    for (qsizetype i = mark + 1; i < text.size(); ++i) digits += text.at(i).isDigit() ? 1 : 0;
    return digits;
}

}  // namespace

DigitFilter::DigitFilter(QLineEdit* box, bool allowSign, std::function<char()> decimalMark)
    : QValidator(box),
      box_(box),
      allowSign_(allowSign),
      decimalMark_(std::move(decimalMark)),
      previous_(box->text()) {
    // Every final text, the program's writes included, is the base of the next edit.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text; });
}

QValidator::State DigitFilter::validate(QString& input, int& pos) const {
    if (!box_->isEnabled() || programWrite_) return Acceptable;
    // The edit replaced the middle of the previous text: the common start and end stay as they were.
    const qsizetype shorter = std::min(input.size(), previous_.size());
    qsizetype head = 0;
    while (head < shorter && input.at(head) == previous_.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           input.at(input.size() - 1 - tail) == previous_.at(previous_.size() - 1 - tail))
        ++tail;
    QString kept = input.left(head);
    const QString end = input.right(tail);
    auto hasMark = [](const QString& text) { return text.contains(u'.') || text.contains(u','); };
    const QChar languageMark = decimalMark_ ? QChar::fromLatin1(decimalMark_()) : QChar();
    // A box of tenths takes no second decimal, whether typed after the mark or made by a mark.
    auto tooManyDecimals = [&](QChar c) {
        if (!decimalMark_) return false;
        const qsizetype after = DecimalsOf(kept + c + end);
        return after > 1 && after > DecimalsOf(kept + end);
    };
    int cursor = pos;
    for (qsizetype i = head; i < input.size() - tail; ++i) {
        const QChar c = input.at(i);
        const bool digit = c >= u'0' && c <= u'9' && !tooManyDecimals(c);
        const bool sign = allowSign_ && c == u'-' && kept.isEmpty();
        const bool mark =
            decimalMark_ && c == languageMark && !hasMark(kept) && !hasMark(end) && !tooManyDecimals(c);
        if (digit || sign || mark)
            kept.append(c);
        else if (i < pos)
            --cursor;
    }
    // A key that is dropped as a whole changes nothing, not even the selection it was typed over.
    if (kept.size() == head && input.size() - tail > head) return Invalid;
    kept.append(end);
    input = kept;
    pos = std::clamp(cursor, 0, static_cast<int>(input.size()));
    return Acceptable;
}

void InstallDigitFilter(QLineEdit* box, bool allowSign, std::function<char()> decimalMark) {
    if (box) box->setValidator(new DigitFilter(box, allowSign, std::move(decimalMark)));
}

void DigitFilter::ProgramWrite(const QString& text) {
    programWrite_ = true;
    {
        const QSignalBlocker muted(box_);
        box_->setText(text);
    }
    programWrite_ = false;
    previous_ = text;
}

void WriteBoxText(QLineEdit* box, const QString& text) {
    if (!box) return;
    if (auto* filter = dynamic_cast<DigitFilter*>(const_cast<QValidator*>(box->validator()))) {
        filter->ProgramWrite(text);
        return;
    }
    const QSignalBlocker muted(box);
    box->setText(text);
}

bool IsLoneDecimalMark(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(u'-')) t.remove(0, 1);
    return t.size() == 1 && IsMark(t.at(0));
}

bool IsUnfinishedNumber(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("-") || IsLoneDecimalMark(t);
}

bool UnfinishedBoxes::Hold(QLineEdit* box) {
    if (!box) return false;
    if (!IsUnfinishedNumber(box->text())) {
        Release(box);
        return false;
    }
    if (!held_.contains(box)) {
        held_.insert(box);
        widgets::MarkInvalid(box, widgets::kMarked);
        widgets::SetInvalidLock(lock_, 0, 0, box);
    }
    return true;
}

void UnfinishedBoxes::Release(QLineEdit* box) {
    if (!held_.remove(box)) return;
    widgets::MarkInvalid(box, widgets::kUnmarked);
    widgets::SetInvalidLock(lock_, -1, 0, box);
}

void UnfinishedBoxes::ReleaseAll() {
    const QSet<QLineEdit*> boxes = held_;
    for (QLineEdit* box : boxes) Release(box);
}

namespace {

class LeaveFilter : public QObject {
  public:
    LeaveFilter(QLineEdit* box, std::function<void()> leave)
        : QObject(box), box_(box), leave_(std::move(leave)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusOut && box_->isEnabled()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leave_();
        }
        return false;
    }

  private:
    QLineEdit* box_;
    std::function<void()> leave_;
};

}  // namespace

void OnLeavingBox(QLineEdit* box, std::function<void()> leave) {
    if (!box || !leave) return;
    box->installEventFilter(new LeaveFilter(box, std::move(leave)));
}

}  // namespace tavex::editors::inline fields

#include "editors/fields/number_box.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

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
    connect(box, &QLineEdit::selectionChanged, this, [this] { RememberSelection(); });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this] { RememberSelection(); });
    RememberSelection();
}

void DigitFilter::RememberSelection() {
    if (box_->hasSelectedText()) {
        selectionStart_ = box_->selectionStart();
        selectionLength_ = box_->selectionLength();
    } else {
        selectionStart_ = box_->cursorPosition();
        selectionLength_ = 0;
    }
}

std::optional<DigitFilter::Insertion> DigitFilter::InsertedAt(const QString& input, int pos) const {
    const qsizetype start = selectionStart_;
    const qsizetype replaced = selectionLength_;
    const qsizetype inserted = pos - start;
    if (start < 0 || inserted < 0 || start + replaced > previous_.size() ||
        input.size() != previous_.size() - replaced + inserted)
        return std::nullopt;
    if (QStringView(input).left(start) != QStringView(previous_).left(start) ||
        QStringView(input).mid(pos) != QStringView(previous_).mid(start + replaced))
        return std::nullopt;
    return Insertion{start, replaced};
}

QValidator::State DigitFilter::validate(QString& input, int& pos) const {
    if (!box_->isEnabled() || programWrite_) return Acceptable;
    if (const std::optional<Insertion> at = InsertedAt(input, pos); at && pos - at->start > 1)
        return TakeWhole(input, pos, *at);
    return TakeKeys(input, pos);
}

QValidator::State DigitFilter::TakeWhole(QString& input, int& pos, const Insertion& at) const {
    const QString before = previous_.left(at.start);
    const QString after = previous_.mid(at.start + at.replaced);
    QString inserted = input.mid(at.start, pos - at.start).trimmed();
    const QChar languageMark = decimalMark_ ? QChar::fromLatin1(decimalMark_()) : QChar();
    for (QChar& c : inserted)
        if (IsMark(c) && decimalMark_) c = languageMark;
    const QString text = before + inserted + after;
    // The whole text as the keys would have built it: a sign only at the start, one mark, one
    // decimal where the box had no more before.
    qsizetype marks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool sign = allowSign_ && c == u'-' && i == 0;
        const bool mark = decimalMark_ && c == languageMark && ++marks == 1;
        if (!(c >= u'0' && c <= u'9') && !sign && !mark) return Invalid;
    }
    const qsizetype decimals = DecimalsOf(text);
    if (inserted.isEmpty() || (decimals > 1 && decimals > DecimalsOf(before + after))) return Invalid;
    input = text;
    pos = static_cast<int>(before.size() + inserted.size());
    return Acceptable;
}

QValidator::State DigitFilter::TakeKeys(QString& input, int& pos) const {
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
    RememberSelection();
}

void WriteBoxText(QLineEdit* box, const QString& text) {
    if (!box) return;
    // A write that leaves the text as it was (the panel filled again after a save) leaves the user's
    // cursor and selection where they were, so the next key goes where the user expects it.
    const bool same = box->text() == text;
    const int cursor = box->cursorPosition();
    const int selectionStart = box->selectionStart();
    const int selectionLength = box->selectionLength();
    if (auto* filter = dynamic_cast<DigitFilter*>(const_cast<QValidator*>(box->validator()))) {
        filter->ProgramWrite(text);
    } else {
        const QSignalBlocker muted(box);
        box->setText(text);
    }
    if (!same) return;
    if (selectionLength > 0)
        box->setSelection(selectionStart, selectionLength);
    else
        box->setCursorPosition(cursor);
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

}  // namespace tavex::editors::inline fields

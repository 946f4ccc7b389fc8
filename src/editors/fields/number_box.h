#pragma once
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace tavex::editors::inline fields {

// The key filter of the panels' number boxes. It sees every edit of the user, typed or pasted. Of
// the characters a key inserts only the digits 0 to 9 stay (and, where negative values are allowed,
// a "-" at the very start); the others are dropped as a dropped key would be. What the box held
// before stays as it was, and the program's own writes, made while the box is disabled, are not
// filtered.
// Where a box takes tenths, `decimalMark` gives the language's mark at each edit: that mark is a key
// as well, once, and a digit after it only while the box holds no decimal yet. The other language's
// mark is dropped like a letter.
// A text of more than one character inserted at once (pasted, dropped) is taken as a whole: where the
// box would take the number it makes, written with either mark, it is inserted with the language's
// mark; otherwise it is refused whole and the box stays as it was, so a paste never makes another
// number than the one pasted.
class DigitFilter : public QValidator {
  public:
    DigitFilter(QLineEdit* box, bool allowSign, std::function<char()> decimalMark = {});
    State validate(QString& input, int& pos) const override;
    // A write of the program, which is not filtered and is the base of the next edit.
    void ProgramWrite(const QString& text);

  private:
    // Where the edit being checked inserted its text, when it inserted at the selection or the cursor
    // the box had before it: the start and the length of the text it replaced there.
    struct Insertion {
        qsizetype start;
        qsizetype replaced;
    };
    std::optional<Insertion> InsertedAt(const QString& input, int pos) const;
    State TakeWhole(QString& input, int& pos, const Insertion& at) const;
    State TakeKeys(QString& input, int& pos) const;
    void RememberSelection();

    QLineEdit* box_;
    bool allowSign_;
    std::function<char()> decimalMark_;
    QString previous_;  // the box's text before the edit being checked
    // The selection (or the cursor, with no length) before the edit being checked.
    qsizetype selectionStart_ = 0;
    qsizetype selectionLength_ = 0;
    bool programWrite_ = false;
};
void InstallDigitFilter(QLineEdit* box, bool allowSign = false, std::function<char()> decimalMark = {});

// A write of the program: no change handler runs, and the box's digit filter takes the text as the
// base of the next edit. Where the text stays as it was, the cursor and the selection stay too.
void WriteBoxText(QLineEdit* box, const QString& text);

// A decimal mark with nothing but a "-" before it and nothing after it (",5" is typed from its mark).
bool IsLoneDecimalMark(const QString& text);
// A number the user is still typing: the empty text, a lone "-", or a lone decimal mark.
bool IsUnfinishedNumber(const QString& text);

}  // namespace tavex::editors::inline fields

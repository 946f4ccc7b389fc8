#pragma once
#include <QString>

namespace tavex::widgets {

// Object name of one element of a control array, such as "txtLMD(30)" or "fraDEVtbs(0)". Editors and
// the window name array elements this way so that set-up tables can find them by name.
inline QString ControlName(const char* base, int index) {
    return QString::fromLatin1(base) + u'(' + QString::number(index) + u')';
}

}  // namespace tavex::widgets

#pragma once

#include <QKeyEvent>

namespace bw {

// An Alt combination is a command or nothing. One that no shortcut or mnemonic took
// still carries its letter as text, and a text field would type it; fields ask this
// before they let a key press through. (AltGr on Linux is not the Alt modifier, so the
// characters it types are not affected.)
inline bool isUnclaimedAltText(const QKeyEvent &key)
{
    return key.modifiers().testFlag(Qt::AltModifier) &&
           !key.modifiers().testFlag(Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}

} // namespace bw

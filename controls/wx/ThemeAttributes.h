#pragma once
// The theme's default font and colours of a control the program draws
// itself, looked up once per control class. wx on GTK asks a GTK style
// context for them each time a device context is made for such a control
// (a knob, a two-state button): a tenth of our drawing of a page full of
// them. Every control of a class looks the same, so the first answer holds
// for all.

#include <wx/control.h>

template <class Control>
wxVisualAttributes ThemeAttributesOf(const wxControl& control) {
    static const wxVisualAttributes attributes = control.wxControl::GetDefaultAttributes();
    return attributes;
}

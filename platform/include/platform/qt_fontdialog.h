// The font chooser (target platform_ui): a modal dialog in which the user
// picks a face, a style, a size within limits and the effects. Every window
// program asks for fonts through choose_font, so a test answers all of them
// in one place (set_font_dialog_answer).
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace plat {

struct FontChoice {
    std::string face;  // system code page
    int points = 9;
    bool bold = false, italic = false, underline = false, strike_out = false;
};

struct FontDialogRequest {
    FontChoice initial;
    int min_points = 6, max_points = 72;  // sizes outside cannot be chosen
    bool effects = true;                  // offer underline and strike-out
    bool fixed_pitch = false;             // offer only fixed-pitch, scalable faces
};

// Shows the chooser over owner. The chosen font, or nothing when the user
// cancelled or no window can be shown (no Qt application). A face that is
// not installed opens as the desktop's general font.
std::optional<FontChoice> choose_font(QWidget* owner, const FontDialogRequest& request);

// Tests answer every font chooser of the process with this function in place
// of the dialog (null: the real dialog again).
using FontDialogAnswer = std::function<std::optional<FontChoice>(const FontDialogRequest&)>;
void set_font_dialog_answer(FontDialogAnswer answer);

// The object name of the chooser's dialog, by which tests find it.
inline constexpr const char* kFontChooserName = "FontChooser";

}  // namespace plat

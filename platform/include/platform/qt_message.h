// The Qt message presenter (target platform_ui).
#pragma once

#include <QMessageBox>

#include "platform/message.h"

namespace plat {

// Shows a modal QMessageBox with the style's icon and buttons, the default
// button focused and Escape mapped to Cancel (or No, or OK when there is no
// Cancel). Text and caption are converted from the system code page.
class QtMessagePresenter : public MessagePresenter {
  public:
    int show(QWidget* owner, std::string_view text, std::string_view caption,
             unsigned style) override;
};

// The Qt button of a message-box result (IDOK, IDYES, ...); NoButton for
// any other number.
QMessageBox::StandardButton qt_button_for(int result);

// Makes a process-wide Qt presenter the current one.
void install_qt_message_presenter();

}  // namespace plat

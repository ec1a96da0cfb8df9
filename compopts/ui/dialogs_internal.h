// Internals of the compile-option dialogs shared with the tests.
#pragma once

#include <QDialog>

namespace compopts {

// The screen size that chooses between the normal templates (100 + group)
// and the small ones (200 + group); taken from the primary screen at the
// first dialog unless set before.
void set_screen_size(int width, int height);
// The template of a group for the screen size in force.
int template_for(int group);

// A dialog built from a template the library carries (103, 105, 203, 205),
// or null for any other. Its buttons call the group's dialog procedure.
QDialog* create_dialog(int template_id, QWidget* owner);

}  // namespace compopts

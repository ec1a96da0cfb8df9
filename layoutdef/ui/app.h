// Application-wide state of the layout program: the help map and the help
// lookup, the last-used folder, and the About box.
#pragma once

#include <QDialog>

class QAbstractButton;
class QLineEdit;
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace hvl {

class CHVLApp {
  public:
    static CHVLApp& Instance();

    // The program's start before its window: the last-used folder from the
    // most recent file ("File1" only), and the settings block.
    void Construct();

    // Reads KWHVP32.HMP in folder; shows "Help not found." when it cannot be read.
    void LoadHelpMap(const std::string& folder);
    // Opens the page of a help number (0x20000 + template number); "Help not
    // found." when the number or its topic has no page.
    void WinHelp(unsigned helpNumber, QWidget* owner = nullptr);

    std::map<int, std::string> helpMap;
    std::string htmlFolder;
    std::string lastFolder;  // with its trailing "/", or empty
    // Opens an HTML page; tests replace it.
    std::function<bool(const std::string&)> openPage;
};

// Connects F1 and the Help button of a dialog (button may be null) to the
// help of its template.
void ConnectHelp(QWidget* dialog, QAbstractButton* button, int templateId);

// The check of text edits on OK against the fields they go to (an edit with
// its field's size in bytes, without the terminating zero): a text the
// dialog was given longer than its field is refused with the field
// exchange's "Please enter no more than N characters." (IDS_TEXT_TOO_LONG),
// the edit focused and selected. True when every text fits.
bool TextsFit(QWidget* dialog, std::initializer_list<std::pair<QLineEdit*, int>> fields);

// The About box (template 100).
class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace hvl

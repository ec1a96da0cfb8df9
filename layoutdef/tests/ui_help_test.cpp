// The help of the layout program as built: the map and pages beside the
// program, and F1 in its windows opening the mapped page.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app.h"
#include "mainframe.h"
#include "platform/module.h"
#include "platform/qt_test_support.h"
#include "settings.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

namespace fs = std::filesystem;

// The tests share the one CHVLApp instance, so whatever they set in it has to be undone in
// TearDown or it would leak into the next test.
class HelpTest : public hvltest::LayoutTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        plat::qtest::application();
        // Replacing the opener records the requested path instead of showing a page; returning
        // true reports success, so no error box is due.
        CHVLApp::Instance().openPage = [this](const std::string& page) {
            opened_.push_back(page);
            return true;
        };
    }
    void TearDown() override {
        // Tests that never call ShowFrame leave frame_ empty. Otherwise the frame is destroyed
        // first, with its document unmodified and the application hooks still in place. openPage
        // must then be cleared, since its lambda holds a pointer to this fixture.
        if (frame_) frame_->Document().SetModifiedFlag(false);
        frame_.reset();
        CHVLApp::Instance().openPage = nullptr;
        CHVLApp::Instance().helpMap.clear();
        CHVLApp::Instance().htmlFolder.clear();
        hvtest::CommonTest::TearDown();
    }
    // The folder of the built programs: the test programs are built there too.
    static std::string BuildFolder() { return plat::program_folder(); }
    // A failed ASSERT here leaves this helper but not the calling test. The callers load the help
    // map beforehand.
    void ShowFrame() {
        frame_ = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame_->NewDocument());
        frame_->show();
        frame_->activateWindow();
        // F1 is a shortcut: it reaches only the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    }
    // F1 in a modal dialog that the command opens, then Cancel; the dialog's
    // object name (its template number).
    QString F1InDialogOf(int command) {
        QString shown;
        // The callback is registered before the command runs because a modal dialog holds
        // RunCommand until it is closed. Capturing by reference works for the same reason: shown
        // is still alive when the callback fills it.
        plat::qtest::when_modal([&](QWidget* w) {
            shown = w->objectName();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << "the dialog never became active";
            // F1 is a shortcut of the dialog and its children: the focus must be in it.
            QWidget* target = w->focusWidget();
            // Used when the dialog has no focus widget yet: the first visible, enabled child that
            // accepts Tab focus is taken.
            for (QWidget* child : w->findChildren<QWidget*>()) {
                if (target) break;
                if (child->isVisible() && child->isEnabled() &&
                    (child->focusPolicy() & Qt::TabFocus)) {
                    target = child;
                }
            }
            ASSERT_NE(target, nullptr);
            target->setFocus(Qt::OtherFocusReason);
            // Focus may arrive only after further events, so this polls while processing them.
            // isAncestorOf is false for null and for the dialog itself, so the focus must be on a
            // child. A timeout is recorded with EXPECT, and the callback still goes on to
            // reject().
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return w->isAncestorOf(QApplication::focusWidget());
            })) << "no focus in the dialog";
            QTest::keyClick(target, Qt::Key_F1);
            static_cast<QDialog*>(w)->reject();
        });
        frame_->RunCommand(command);
        // Stays empty if no dialog came up, so a comparison with a template number then fails.
        return shown;
    }
    std::string Page(const std::string& file) const { return BuildFolder() + "/help/" + file; }

    std::unique_ptr<CMainFrame> frame_;
    // Paths passed to openPage, in call order; the size shows how many times F1 led to a page.
    std::vector<std::string> opened_;
};

TEST_F(HelpTest, EveryWindowOfTheHelpTableHasAPageBesideTheProgram) {
    ASSERT_TRUE(fs::exists(BuildFolder() + "/layout"))
        << "layout is not built in " << BuildFolder();
    // What the program does at start: no box, as the map is there.
    CHVLApp::Instance().LoadHelpMap(BuildFolder());
    EXPECT_EQ(BoxCount(), 0u);
    const struct {
        unsigned templateId;
        const char* window;
    } kWindows[] = {{128, "main frame"},
                    {139, "Data Format"},
                    {136, "Item Definition Template"},
                    {138, "Special Codes"},
                    {144, "All Items"},
                    {146, "input C-structure options"},
                    {148, "output C-structure options"},
                    {149, "Extension Settings"},
                    {150, "COBOL Library Analysis option"},
                    {106, "Editing Option"},
                    {151, "Create COBOL Library"}};
    for (const auto& w : kWindows) {
        const auto& map = CHVLApp::Instance().helpMap;
        // The map key is the template number added to 0x20000: 128 is 0x80, so the main frame is
        // looked up as 0x20080. A window added to the table needs an entry under such a key and a
        // page file on disk.
        auto it = map.find(HelpTopic(0x20000 + w.templateId));
        ASSERT_NE(it, map.end()) << w.window;
        EXPECT_TRUE(fs::is_regular_file(it->second)) << w.window << ": " << it->second;
    }
}

TEST_F(HelpTest, F1OpensThePageOfTheWindowInFront) {
    CHVLApp::Instance().LoadHelpMap(BuildFolder());
    ShowFrame();
    QTest::keyClick(frame_->View()->Grid(), Qt::Key_F1);
    QApplication::processEvents();
    // The count is asserted before back() is called, which is undefined on an empty vector, and it
    // also catches a key press that opens two pages.
    ASSERT_EQ(opened_.size(), 1u) << "F1 in the main window";
    EXPECT_EQ(opened_.back(), Page("html/lay_1500.htm"));

    frame_->View()->Grid()->selectRow(0);
    // The returned object name proves that the intended dialog was in front, not merely that some
    // page opened.
    EXPECT_EQ(F1InDialogOf(ID_ITEM_DEFINITION), "136");
    ASSERT_EQ(opened_.size(), 2u) << "F1 in the Item Definition Template";
    EXPECT_EQ(opened_.back(), Page("html/lay_1503.htm"));

    F1InDialogOf(ID_ENV_SETUP);
    ASSERT_EQ(opened_.size(), 3u) << "F1 in Environment Setup";
    EXPECT_EQ(opened_.back(), Page("html/lay_1509.htm"));
    for (const std::string& page : opened_) EXPECT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_EQ(BoxCount(), 0u);
}

// The text of a built page as a reader sees it: tags dropped, the few
// entities the pages use decoded, blanks and line ends as one blank.
std::string PageText(const std::string& path) {
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path);
    std::stringstream html;
    html << in.rdbuf();
    // Tags go before entities are decoded, so a literal "&lt;x&gt;" is not mistaken for a tag. A
    // blank takes the place of a tag to keep "a<br>b" as two words.
    std::string text = std::regex_replace(html.str(), std::regex("<[^>]*>"), " ");
    // The order matters: &amp; comes last, so "&amp;lt;" ends as the visible text "&lt;" and is
    // not decoded a second time to "<".
    for (auto [entity, character] : {std::pair{"&quot;", "\""},
                                     {"&#x27;", "'"},
                                     {"&#39;", "'"},
                                     {"&lt;", "<"},
                                     {"&gt;", ">"},
                                     {"&amp;", "&"}}) {
        text = std::regex_replace(text, std::regex(entity), character);
    }
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

TEST_F(HelpTest, PagesDescribeEveryMenuCommandAndNoneAsMissing) {
    // The pages of layout: those its contents page lists.
    const std::string folder = BuildFolder() + "/help/html/";
    std::ifstream index(folder + "lay_idx.htm");
    std::stringstream links;
    links << index.rdbuf();
    // The regex iterators point into this string, so it must be a named object that outlives the
    // loop.
    const std::string html = links.str();
    std::map<std::string, std::string> pages;
    // Matches plain lower-case file names in the same folder; links with a path or an anchor are
    // passed over. A page linked twice takes one map entry.
    static const std::regex kLink("href=\"([a-z0-9_]+\\.htm)\"");
    for (std::sregex_iterator it(html.begin(), html.end(), kLink), end; it != end; ++it)
        pages[(*it)[1]] = PageText(folder + (*it)[1].str());
    // Without a minimum, a contents page that failed to load would leave the map empty and the
    // loop below would pass without checking anything.
    ASSERT_GE(pages.size(), 11u) << "the contents page lists the pages";

    for (const auto& [page, text] : pages) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_EQ(lower.find("not available"), std::string::npos)
            << page << " says a command is not available";
    }
    for (const MenuEntry& entry : CMainFrame::MenuTable()) {
        // Entries without text have no name to look for. For the others the menu decoration is
        // removed, so "&Open..." is searched as "Open"; the search is case-sensitive and also
        // accepts the name inside a longer word.
        if (entry.text == nullptr) continue;
        std::string name = entry.text;
        name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0)
            name.resize(name.size() - 3);
        const bool named = std::any_of(pages.begin(), pages.end(), [&name](const auto& page) {
            return page.second.find(name) != std::string::npos;
        });
        EXPECT_TRUE(named) << "no page names the menu command \"" << name << "\"";
    }
}

TEST_F(HelpTest, WithoutTheMapHelpIsNotFoundAtStartAndOnF1) {
    // The failed load reports one box, and F1 later adds a second because the lookup finds no
    // page; opened_ staying empty shows that the opener was not called.
    CHVLApp::Instance().LoadHelpMap(dir_);  // a folder without KWHVP32.HMP
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_EQ(LastText(), "Help not found.");
    ShowFrame();
    QTest::keyClick(frame_->View()->Grid(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(BoxCount(), 2u);
    EXPECT_EQ(LastText(), "Help not found.");
    EXPECT_TRUE(opened_.empty());
}

TEST_F(HelpTest, APageThatCannotBeShownIsReportedOnF1) {
    CHVLApp::Instance().LoadHelpMap(BuildFolder());
    // The map is loaded here, so the lookup succeeds and the failure comes from the opener alone:
    // one recorded page and one box, against no page in the test without a map.
    CHVLApp::Instance().openPage = [this](const std::string& page) {
        opened_.push_back(page);
        return false;  // no browser to show it
    };
    ShowFrame();
    QTest::keyClick(frame_->View()->Grid(), Qt::Key_F1);
    QApplication::processEvents();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(BoxCount(), 1u);
    EXPECT_EQ(LastText(), "Help not found.");
}

}  // namespace
}  // namespace hvl

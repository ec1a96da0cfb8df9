/*
 * Checks the file dialog from filter text to chosen path, against the real Qt dialog. Filters
 * written as "text|patterns|...||" are turned into Qt name filters, and those found in the suite's
 * sources are tried on a folder of sample files. Since choose_file blocks until the dialog closes,
 * a test queues its handler with when_modal first and reads the results afterwards. The last test
 * also installs an answer that stands in for the dialog.
 */
#include "platform/qt_filedialog.h"

#include <fnmatch.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/qt_test_support.h"
#include "testsupport/scratch_folder.h"

namespace {

class FileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("qt_filedialog_");
        folder_ = scratch_->path();
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "a.cif") << "x";
    }
    void TearDown() override {
        // The answer is held outside the fixture, so one left set would also replace the dialog in
        // later tests.
        plat::set_file_dialog_answer(nullptr);
        scratch_.reset();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    std::filesystem::path folder_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST(FileDialogFilters, NamesShowThePatternsTheDialogApplies) {
    const struct {
        const char* filter;
        const char* shown;
    } kCases[] = {
        {"Conversion file (*.cif)|*.cif|All files(*.*)|*.*||",
         "Conversion file (*.cif);;All files (*)"},
        {"Copy(*.cob;*.cbl;*.cpy)|*.cob;*.cbl;*.cpy|All files(*.*)|*.*||",
         "Copy (*.cob *.cbl *.cpy);;All files (*)"},
        {"Copy|*.cob;*.cbl||", "Copy (*.cob *.cbl)"},
        {"Text Editor|*||", "Text Editor (*)"},
        {"Log file (*.log)|*.log|All files (*.*)|*.*", "Log file (*.log);;All files (*)"},
    };
    for (const auto& c : kCases) EXPECT_EQ(plat::file_dialog_name_filters(c.filter), c.shown);
}

// The "text|patterns|...||" literals of the window programs' sources.
std::vector<std::string> SuiteFilters(const std::filesystem::path& source) {
    // Group 1 is the text between two quotes on one line that holds a bar directly followed by a
    // star: "Text Editor|*||" matches, a plain string without "|*" does not.
    static const std::regex kLiteral(R"re("([^"\n]*\|\*[^"\n]*)")re");
    std::set<std::string> found;
    for (const char* folder : {"layoutdef", "convert/app", "editor"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
            const std::string path = entry.path().string();
            if (!entry.is_regular_file() || path.find("/tests/") != std::string::npos) continue;
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            const std::string code = text.str();
            for (std::sregex_iterator it(code.begin(), code.end(), kLiteral), end; it != end; ++it)
                found.insert((*it)[1].str());
        }
    }
    // The set has dropped repeated literals, so a filter used in several sources is tried once.
    return {found.begin(), found.end()};
}

// What a pattern field is meant to list: each ";"-separated pattern matched
// as the filters' own system did, without regard to case, "*.*" every file.
bool Listed(const std::string& patterns, const std::string& name) {
    std::stringstream in(patterns);
    for (std::string p; std::getline(in, p, ';');) {
        // "*.*" is handled apart because fnmatch would ask for a dot in the name and so leave out
        // README.
        if (p == "*.*" || ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    }
    return false;
}

TEST_F(FileDialog, EveryFilterOfTheSuiteListsWhatItsPatternsMatch) {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    if (source == nullptr) GTEST_SKIP() << "ORVANE_SOURCE_DIR is not set";
    const std::vector<std::string> filters = SuiteFilters(source);
    // Without this floor, a search that found nothing would let the loops below pass without
    // checking anything.
    ASSERT_GT(filters.size(), 10u) << "the suite's filters were not found under " << source;
    ASSERT_NE(std::find(filters.begin(), filters.end(),
                        "Copy(*.cob;*.cbl;*.cpy)|*.cob;*.cbl;*.cpy|All files(*.*)|*.*||"),
              filters.end());

    // A file for every pattern of every filter, one in capitals, one without
    // a dot and one with two.
    const std::filesystem::path folder = folder_ / "suite";
    std::filesystem::create_directories(folder);
    // A set, so that expected is built in sorted order; the comparison with the dialog's listing
    // depends on order.
    std::set<std::string> files = {"README", "MEMBER.CBL", "two.dots.dat"};
    static const std::regex kPattern(R"(\*\.([A-Za-z0-9]+))");
    for (const std::string& f : filters) {
        // "*.cob;*.cbl" adds x.cob and x.cbl; "*.*" adds nothing, as a star is no letter or digit.
        for (std::sregex_iterator it(f.begin(), f.end(), kPattern), end; it != end; ++it)
            files.insert("x." + (*it)[1].str());
    }
    for (const std::string& name : files) std::ofstream(folder / name) << "x";

    for (const std::string& filter : filters) {
        // Skipping empty parts removes those left by the closing bars, so text and patterns
        // alternate: "Copy|*.cob;*.cbl||" gives two parts and one pass, with i = 0.
        QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            SCOPED_TRACE(filter + " / " + parts[i].toStdString());
            std::vector<std::string> expected, listed;
            for (const std::string& name : files)
                if (Listed(parts[i + 1].toStdString(), name)) expected.push_back(name);
            // Runs inside the choose_file call below, while the locals it captures by reference
            // are still alive.
            plat::qtest::when_modal([&](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                // i counts texts and patterns together: i = 2 is the second pair, which is name
                // filter 1.
                dialog->selectNameFilter(dialog->nameFilters().at(i / 2));
                // The dialog reads its folder in the background.
                plat::qtest::when_ready(
                    dialog,
                    [&listed, &expected, w] {
                        // Stores what it compares, so the check after choose_file has the last
                        // listing read to show if it differs.
                        return (listed = plat::file_dialog_listing(w)) == expected;
                    },
                    [dialog] { dialog->reject(); });
            });
            plat::FileDialogRequest request;
            request.filter = filter;
            request.folder = folder.string();
            plat::choose_file(nullptr, request);
            EXPECT_EQ(listed, expected);
        }
    }
}

TEST_F(FileDialog, OpensInTheFolderOfTheGivenFileWithItsFilter) {
    QString folder, title;
    QStringList filters;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        // Another name than the requested b.cif, so the result must come from the dialog's
        // selection and not from the request.
        dialog->selectFile("a.cif");
        // Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    plat::FileDialogRequest request;
    request.filter = "Conversion file (*.cif)|*.cif|All files(*.*)|*.*||";
    request.title = "Open it";
    // The folder of file_name is expected to win over this one; b.cif itself is never created.
    request.folder = "/nowhere";
    request.file_name = (folder_ / "b.cif").string();
    std::optional<std::string> chosen = plat::choose_file(nullptr, request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (folder_ / "a.cif").string());
    EXPECT_EQ(folder.toStdString(), folder_.string());
    EXPECT_EQ(filters.size(), 2);
    EXPECT_EQ(title, "Open it");
}

TEST_F(FileDialog, CancelGivesNothingAndAnAnswerReplacesTheDialog) {
    plat::qtest::when_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(plat::choose_file(nullptr, plat::FileDialogRequest{}));

    plat::FileDialogRequest seen;
    // No handler is queued for this call, so the answer alone must supply the result. The path
    // need not exist: it comes back unchanged.
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        seen = r;
        return std::optional<std::string>("/x/y.cif");
    });
    plat::FileDialogRequest request;
    request.open = false;
    request.default_extension = "cif";
    EXPECT_EQ(plat::choose_file(nullptr, request), std::optional<std::string>("/x/y.cif"));
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(seen.default_extension, "cif");
}

}  // namespace

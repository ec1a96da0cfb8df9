#!/usr/bin/env python3
"""Window code meets text only through the platform's conversion.

The suite's text is CP932 bytes; a widget gets it through plat::to_qstring and
gives it back through plat::from_qstring (platform/qt_text.h). The locale's
8-bit conversions read Shift_JIS as UTF-8 here and write UTF-8 back into
Shift_JIS files, so no file that includes a Qt widget header may call them.

    check_ui_text.py [--qt-include DIRS] ROOT   lists the calls, fails on any
    check_ui_text.py --self-test                checks the checker

DIRS: the Qt include folders (":"-separated); the headers of the one ending
in "QtWidgets" are the widget headers. Without it a built-in list is used.
"""
import os
import re
import sys
import tempfile

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp")
SKIPPED_FOLDERS = {".git", "build", "node_modules"}

FORBIDDEN = re.compile(
    r"\b(fromLocal8Bit|toLocal8Bit|QTextCodec|codecForLocale)\b"
    r"|\bQStringConverter\s*::\s*System\b"
)

# The widget headers most code includes, for when Qt's folder is not given.
BUILT_IN_WIDGET_HEADERS = {
    "QAbstractButton", "QAbstractItemView", "QAction", "QApplication", "QBoxLayout",
    "QButtonGroup", "QCheckBox", "QComboBox", "QDialog", "QDialogButtonBox", "QFileDialog",
    "QFormLayout", "QFrame", "QGridLayout", "QGroupBox", "QHBoxLayout", "QHeaderView",
    "QLabel", "QLayout", "QLineEdit", "QListView", "QListWidget", "QMainWindow", "QMenu",
    "QMenuBar", "QMessageBox", "QPlainTextEdit", "QProgressBar", "QPushButton",
    "QRadioButton", "QScrollArea", "QScrollBar", "QSpinBox", "QSplitter", "QStatusBar",
    "QStyle", "QStyledItemDelegate", "QTabWidget", "QTableView", "QTableWidget",
    "QTextEdit", "QToolBar", "QToolButton", "QTreeView", "QTreeWidget", "QVBoxLayout",
    "QWidget",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)


def widget_headers(qt_include):
    for folder in (qt_include or "").split(":"):
        folder = folder.rstrip("/")
        if folder.endswith("QtWidgets") and os.path.isdir(folder):
            names = {n for n in os.listdir(folder) if n.startswith("Q") and "." not in n}
            if names:
                return names
    return BUILT_IN_WIDGET_HEADERS


def is_widget_include(name, headers):
    if name.startswith("QtWidgets/") or name == "QtWidgets":
        return True
    return name in headers


def code_only(text):
    """The text with comments and string and character literals blanked out,
    line breaks kept so that line numbers stay right."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def offences(root, headers):
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            d for d in subfolders if d not in SKIPPED_FOLDERS and not d.startswith("build")
        )
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if not any(is_widget_include(h, headers) for h in INCLUDE.findall(text)):
                continue
            code = code_only(text)
            for number, line in enumerate(code.split("\n"), 1):
                for m in FORBIDDEN.finditer(line):
                    found.append((os.path.relpath(path, root), number, m.group(0)))
    return found


def self_test():
    cases = {
        "ui/bad.cpp": ("#include <QDialog>\nQString t = QString::fromLocal8Bit(s);\n", True),
        "ui/bad_codec.h": ("#include <QtWidgets/QLabel>\nauto* c = QTextCodec::codecForLocale();\n", True),
        "ui/bad_decoder.cpp": ('#include "x.h"\n#include <QWidget>\nQStringDecoder d(QStringConverter::System);\n', True),
        "ui/comment.cpp": ("#include <QWidget>\n// never toLocal8Bit here\n/* nor\n fromLocal8Bit */\n", False),
        "ui/literal.cpp": ('#include <QWidget>\nconst char* s = "toLocal8Bit";\nauto r = R"(fromLocal8Bit)";\n', False),
        "core/nowidget.cpp": ("#include <QString>\nstd::string s = q.toLocal8Bit().toStdString();\n", False),
        "build-x/ui/generated.cpp": ("#include <QWidget>\nQString::fromLocal8Bit(s);\n", False),
    }
    with tempfile.TemporaryDirectory() as root:
        for rel, (text, _) in cases.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        got = {path for path, _, _ in offences(root, BUILT_IN_WIDGET_HEADERS)}
    want = {rel for rel, (_, bad) in cases.items() if bad}
    if got != want:
        print("check_ui_text self-test: reported %s, expected %s" % (sorted(got), sorted(want)))
        return 1
    print("check_ui_text self-test: %d cases right" % len(cases))
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    qt_include = None
    args = argv[1:]
    if args and args[0].startswith("--qt-include="):
        qt_include = args.pop(0).split("=", 1)[1]
    if len(args) != 1:
        print(__doc__)
        return 2
    found = offences(args[0], widget_headers(qt_include))
    for path, number, call in found:
        print("%s:%d: %s in window code; use plat::to_qstring / plat::from_qstring "
              "(platform/qt_text.h)" % (path, number, call))
    if found:
        return 1
    print("check_ui_text: no locale 8-bit conversion in window code")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#include "textout.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/message.h"
#include "platform/message_path.h"
#include "resstr.h"

namespace hvl {

namespace {

constexpr std::size_t kLastColumn = 72;
// Area B starts in column 12.
constexpr std::size_t kAreaB = 11;

// The attribute letter, usage clause and numbers a record's picture is made from.
struct Picture {
    std::string attribute;
    std::string usage;
    long length, digits;
};

Picture PictureOf(const CobolCopyRecord& r) {
    Picture p{r.attribute, "", r.length, r.digits};
    const std::string& a = r.attribute;
    if (a == "Z") {
        if (r.sign == "L") p.usage = "SIGN LEADING.";
        if (r.sign == "LS") p.usage = "SIGN LEADING SEPARATE.";
        if (r.sign == "TS") p.usage = "SIGN TRAILING SEPARATE.";
    } else if (a == "P") {
        p.usage = "PACKED-DECIMAL.";
    } else if (a == "B") {
        p.usage = "BINARY.";
    } else if (a == "5") {
        p.usage = "COMP-5.";
    } else if (a == "M" || a == "C" || a == "R" || a == "V") {
        // A character item of no length still takes one position.
        p.attribute = "X";
        if (a != "R" && p.length == 0) p.length = 1;
    } else if (a == "S" || a == "L") {
        p.attribute = "Z";
        p.digits = a == "S" ? 5 : 10;
    } else if (a == "Y") {
        p.attribute = "N";
    }
    return p;
}

std::string Format(const char* format, long a, long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string PictureText(const Picture& p, const CobolCopyRecord& r) {
    if (p.attribute == "X") return "X" + Format("(%ld)", p.length);
    if (p.attribute == "N") return "N" + Format("(%ld)", p.length / 2);
    const std::string sign = r.sign.empty() ? "" : "S";
    if (r.decimals != 0) return sign + Format("9(%ld)V9(%ld)", p.digits - r.decimals, r.decimals);
    return sign + Format("9(%ld)", p.digits);
}

// Joins words into lines of at most 72 columns; a continuation line starts
// in area B, four columns right of its item where that leaves room.
std::vector<std::string> Wrap(const std::string& indent, const std::vector<std::string>& words) {
    std::vector<std::string> lines{indent + words[0]};
    const std::string more(indent.size() + 4, ' ');
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string& line = lines.back();
        if (line.size() + 1 + words[i].size() <= kLastColumn) {
            line += " " + words[i];
        } else if (more.size() + words[i].size() <= kLastColumn) {
            lines.push_back(more + words[i]);
        } else {
            lines.push_back(std::string(kAreaB, ' ') + words[i]);
        }
    }
    return lines;
}

template <class List>
void Release(List& list) {
    list.clear();
}

}  // namespace

std::vector<std::string> CobolCopyLines(const CobolCopyRecord& r) {
    const long level = r.level;
    const std::string indent = std::string(9, ' ') + std::string(level > 0 ? 2 * level : 0, ' ');
    std::vector<std::string> words{Format("%02ld", level * 2 + 3)};
    // A count of 1 or less repeats nothing: the row is an ordinary item.
    if (r.repeat >= 2) {
        words.insert(words.end(), {r.name, "OCCURS", Format("%ld.", r.repeat)});
    } else if (r.attribute.empty()) {
        words.push_back(r.name + ".");
    } else {
        Picture p = PictureOf(r);
        std::string picture = PictureText(p, r);
        words.insert(words.end(), {r.name, "PIC"});
        if (p.usage.empty()) {
            words.push_back(picture + ".");
        } else {
            words.push_back(picture);
            words.push_back(p.usage);
        }
    }
    return Wrap(indent, words);
}

std::string CobolRecordLine(const std::string& recordName) {
    return "       01 " + recordName + ".";
}

int WriteTextLines(void* owner, const std::vector<std::string>& lines, const std::string& path) {
    if (path.empty()) return -1;
    const long cause = CHVLCommonInfo::CheckFileSharing(path, 2);
    if (cause == 5 || cause == 11) {
        hvcommon::ShowProgramText(owner,
                                  FormatResString(cause == 5 ? IDS_READ_ONLY_FILE : IDS_BUSY_FILE,
                                                  plat::shown_path(path)),
                                  plat::kMbIconExclamation);
        return -1;
    }
    plat::AtomicFile file;
    bool written = file.begin(path);
    for (std::size_t i = 0; written && i < lines.size(); ++i) {
        written = file.write(lines[i]) && file.write("\r\n");
    }
    if (!written || !file.commit()) {
        file.abort();
        hvcommon::ShowProgramText(owner,
                                  FormatResString(IDS_CANNOT_CREATE_FILE, plat::shown_path(path)),
                                  plat::kMbIconExclamation);
        return -1;
    }
    return 0;
}

int WriteCobolCopy(void* owner, CobolCopyList& list, const std::string& path,
                   const std::string& recordName) {
    std::vector<std::string> lines{CobolRecordLine(recordName)};
    for (const auto& record : list) {
        for (std::string& line : CobolCopyLines(*record)) lines.push_back(std::move(line));
    }
    Release(list);
    return WriteTextLines(owner, lines, path);
}

std::string DtdText(const XmlTagDtdRecord& r) {
    std::string list;
    for (const std::string& child : r.children) list += (list.empty() ? "" : ",") + child;
    const std::size_t k = r.children.size();
    const std::string element = "<!ELEMENT   " + r.element + "   ";
    if (r.kind == 2) {
        if (r.tag == "A")
            return "<!ATTLIST   " + r.element + "   " + r.attribute + "   CDATA #IMPLIED>";
        if (r.tag == "E") return element + "EMPTY>";
        return element + "(#PCDATA)>";
    }
    // An empty-element group is EMPTY unless items of its own are elements.
    if (r.tag == "E" && k == 0) return element + "EMPTY>";
    // A repetition line's element holds one occurrence (its parent lists it
    // with "+"); content with text of its own is mixed: "(#PCDATA|A|B)*".
    std::string content;
    if (k == 0) {
        content = "(#PCDATA)";
    } else if (r.children.front() == "#PCDATA") {
        std::string mixed;
        for (const std::string& child : r.children) mixed += (mixed.empty() ? "" : "|") + child;
        content = k == 1 ? "(#PCDATA)" : "(" + mixed + ")*";
    } else {
        content = "(" + list + ")";
    }
    if (r.tag == "N") return "<!-- ELEMENT   " + r.element + "   " + content + " -->";
    return element + content + ">";
}

int WriteDtd(void* owner, XmlTagDtdList& list, const std::string& path) {
    // An external DTD may open with a text declaration only when it names
    // its encoding; without one a validating parser refuses the file.
    std::vector<std::string> lines{kDtdDeclaration};
    for (const auto& record : list) lines.push_back(DtdText(*record));
    Release(list);
    return WriteTextLines(owner, lines, path);
}

}  // namespace hvl

// The text outputs of the layout program: COBOL copy text and the XML DTD
// of the layout the grid shows. Both are text files with CR LF line ends,
// written to a new file that replaces the target only when it is complete.
#pragma once

#include <string>
#include <vector>

#include "commoninfo.h"

namespace hvl {

// The lines of one COBOL-text record: its level number, name and clauses,
// continued on further lines (in area B) where a line would pass column 72.
std::vector<std::string> CobolCopyLines(const CobolCopyRecord& record);
// The record line "       01 NAME." that heads the text.
std::string CobolRecordLine(const std::string& recordName);

// The first line of a DTD: its text declaration. The names are CP932 bytes,
// which strict Shift_JIS readers refuse for CP932's own rows (0x87, 0xED,
// 0xFA-0xFC), so it names CP932 as the engine's XML does.
inline constexpr const char* kDtdDeclaration = "<?xml version=\"1.0\" encoding=\"windows-31j\" ?>";
// The declaration text of one DTD record.
std::string DtdText(const XmlTagDtdRecord& record);

// Writes lines to path (each ended by CR LF). A read-only or busy target
// shows 33119 or 33120; a file that cannot be made or written shows 33125.
// The target is replaced only by a complete file and never removed.
// 0 written, -1 not.
int WriteTextLines(void* owner, const std::vector<std::string>& lines, const std::string& path);

// The writers of the two outputs; each consumes its list on every path.
int WriteCobolCopy(void* owner, CobolCopyList& list, const std::string& path,
                   const std::string& recordName);
int WriteDtd(void* owner, XmlTagDtdList& list, const std::string& path);

}  // namespace hvl

/*
 * Packs a printer choice (printer name, paper code, orientation) into a byte record, unpacks it
 * again, and gives paper codes a readable size. The record is plain text, a tag line and then one
 * field per line, so encoder and decoder must agree on the order of the lines. A record with a
 * wrong tag or too few lines is refused.
 */
#include "print/devicemode.h"

#include <cstdlib>
#include <sstream>

namespace editor {

namespace {

// First line of a record. If it changes, records encoded earlier no longer decode.
constexpr const char kDeviceModeTag[] = "ORVDM1";

// Indexed by paper code minus one, so the order matters: code 1 is the first entry, code 9 is A4
// (210 x 297 mm).
const char* const kPaperTexts[41] = {
    "Letter (8 1/2 x 11 in)",
    "Letter Small (8 1/2 x 11 in)",
    "Tabloid (11 x 17 in)",
    "Ledger (17 x 11 in)",
    "Legal (8 1/2 x 14 in)",
    "Statement (5 1/2 x 8 1/2 in)",
    "Executive (7 1/2 x 10 1/2 in)",
    "A3 (297 x 420 mm)",
    "A4 (210 x 297 mm)",
    "A4 Small (210 x 297 mm)",
    "A5 (148 x 210 mm)",
    "B4 (250 x 354 mm)",
    "B5 (182 x 257 mm)",
    "Folio (8 1/2 x 13 in)",
    "Quarto (215 x 275 mm)",
    "10 x 14 in",
    "11 x 17 in",
    "Note (8 1/2 x 11 in)",
    "#9 Envelope (3 7/8 x 8 7/8 in)",
    "#10 Envelope (4 1/8 x 9 1/2 in)",
    "#11 Envelope (4 1/2 x 10 3/8 in)",
    "#12 Envelope (4 3/4 x 11 in)",
    "#14 Envelope (5 x 11 1/2 in)",
    "C size sheet (17 x 22 in)",
    "D size sheet (22 x 34 in)",
    "E size sheet (34 x 44 in)",
    "DL Envelope (110 x 220 mm)",
    "C5 Envelope (162 x 229 mm)",
    "C3 Envelope (324 x 458 mm)",
    "C4 Envelope (229 x 324 mm)",
    "C6 Envelope (114 x 162 mm)",
    "C65 Envelope (114 x 229 mm)",
    "B4 Envelope (250 x 353 mm)",
    "B5 Envelope (176 x 250 mm)",
    "B6 Envelope (176 x 125 mm)",
    "Italy Envelope (110 x 230 mm)",
    "Monarch Envelope (3 7/8 x 7 1/2 in)",
    "6 3/4 Envelope (3 5/8 x 6 1/2 in)",
    "US Std Fanfold (14 7/8 x 11 in)",
    "German Std Fanfold (8 1/2 x 12 in)",
    "German Legal Fanfold (8 1/2 x 13 in)",
};

}  // namespace

PrinterDeviceMode EncodeDeviceMode(const DeviceMode& mode) {
    // Line feeds separate the fields, so the printer name must be a single line.
    const std::string text = std::string(kDeviceModeTag) + "\n" + mode.printerName + "\n" +
                             std::to_string(mode.paperCode) + "\n" +
                             std::to_string(mode.orientation) + "\n";
    PrinterDeviceMode record;
    record.bytes.assign(text.begin(), text.end());
    return record;
}

// All four lines are read before *mode is written, so a false result leaves it as it was. A number
// field without digits decodes as 0.
bool DecodeDeviceMode(const PrinterDeviceMode& record, DeviceMode* mode) {
    std::istringstream in(std::string(record.bytes.begin(), record.bytes.end()));
    std::string tag, name, paper, orientation;
    if (!std::getline(in, tag) || tag != kDeviceModeTag || !std::getline(in, name) ||
        !std::getline(in, paper) || !std::getline(in, orientation))
        return false;
    mode->printerName = name;
    mode->paperCode = std::atoi(paper.c_str());
    mode->orientation = std::atoi(orientation.c_str());
    return true;
}

std::string PaperSizeText(int code) {
    // The upper bound must follow the table's size; code 0 and negative codes also give "Unknown".
    return code >= 1 && code <= 41 ? kPaperTexts[code - 1] : "Unknown";
}

}  // namespace editor

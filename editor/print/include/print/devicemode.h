// The printer settings the document keeps as an opaque record: printer
// name, paper code and orientation, as tagged text lines.
#pragma once

#include <string>

#include "editor/document.h"

namespace editor {

// The printer settings record.
struct DeviceMode {
    std::string printerName;
    int paperCode = 0;    // 1..41 as in PaperSizeText; 0 unknown
    int orientation = 1;  // 1 portrait, 2 landscape
};
PrinterDeviceMode EncodeDeviceMode(const DeviceMode& mode);
// False for an empty or foreign record.
bool DecodeDeviceMode(const PrinterDeviceMode& record, DeviceMode* mode);

// The paper's text by its code ("Unknown" for any code outside 1..41).
std::string PaperSizeText(int code);

}  // namespace editor

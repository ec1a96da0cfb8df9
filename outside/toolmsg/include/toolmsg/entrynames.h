// The names of toolmsg's entry points, for the programs that load the
// library by name and look each of them up before they use it.
//
// In the order of the library's dispatch numbers (Entry + 1): a program that
// relies on fewer of them binds the leading ones.
#pragma once

namespace toolmsg {

enum Entry : int {
    kOpen,
    kClose,
    kRegister,
    kUnregister,
    kSend,
    kMakeMessageId,
    kGetErrorNo,
    kGetErrorMsg,
    kGetSenderToolClass,
    kGetOriginator,
    kGetMessageId,
    kGetMessageType,
    kGetToolClass,
    kGetCommand,
    kGetMsgFilespec,
    kGetData,
    kSetExtraArea,
    kGetExtraArea,
    kClearExtraArea,
    kGetFilespec,
    kFilespecToPathName,
    kReadyCondition,
    kSetForeground,
    kForegroundMode,
};

// Indexed by Entry.
inline constexpr const char* kEntryNames[] = {
    "RMMsgOpen",           "RMMsgClose",         "RMMsgRegister",
    "RMMsgUnregister",     "RMMsgSend",          "RMMakeMessageID",
    "RMMsgGetErrorNo",     "RMMsgGetErrorMsg",   "RMMsgGetSenderToolClass",
    "RMMsgGetOriginator",  "RMMsgGetMessageID",  "RMMsgGetMessageType",
    "RMMsgGetToolClass",   "RMMsgGetCommand",    "RMMsgGetMsgFilespec",
    "RMMsgGetData",        "RMMsgSetExtraArea",  "RMMsgGetExtraArea",
    "RMMsgClearExtraArea", "RMMsgGetFilespec",   "RMMsgFilespecToPathName",
    "RMMsgReadyCondition", "RMMsgSetForeground", "RMMsgForegroundMode"};

inline constexpr int kEntryCount = sizeof kEntryNames / sizeof kEntryNames[0];
static_assert(kEntryCount == kForegroundMode + 1);

}  // namespace toolmsg

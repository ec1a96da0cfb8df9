// toolmsg: the tool manager's message interface (the RMMsg functions).
//
// A tool (the record editor, the conversion program) opens a channel under
// its tool class, announces its state and registers handlers for the
// commands a tool manager sends it; the manager opens under the class
// RM_MANAGER_CLASS and sends commands to a tool class.
//
// Messages travel only between processes of one user: each open channel is a
// Unix socket in a folder of the user's own (mode 0700, checked), and every
// message whose sending process belongs to another user is dropped. Handlers
// are called on the thread that opened the channel, from its Qt event loop
// (a QCoreApplication must exist there for messages to be received).
//
// Routing: a message a process makes (RMMakeMessageID) for its own tool class
// goes to every manager (and is dropped without error when none runs); one
// made for another tool class goes to every process open under that class
// (an error when none runs). An answer (RMMsgGetMessageID) goes back to the
// process that sent the message being handled.
//
// Functions returning int return 0 on success unless told otherwise; after a
// failure RMMsgGetErrorNo and RMMsgGetErrorMsg tell why. All functions are for
// the channel's own thread.
#pragma once

#include <cstdint>

#define TOOLMSG_API __attribute__((visibility("default")))

extern "C" {

// A message made and not yet sent, and a file pattern.
typedef void* RMMSGID;
typedef void* RMFILESPEC;
// A command handler: returns 1 when it handled the command, 0 when not.
typedef int (*RMMSGHANDLER)(void);

// The tool class under which a tool manager opens its channel.
#define RM_MANAGER_CLASS "RMMANAGER"

// Message types of answers: the command was carried out, or refused.
enum { RM_TYPE_DONE = 1, RM_TYPE_REFUSED = 2 };

// Error numbers.
enum {
    RM_ERR_NONE = 0,
    RM_ERR_NOT_OPEN = 1,      // no channel is open
    RM_ERR_ALREADY_OPEN = 2,  // the channel is already open
    RM_ERR_ARGUMENT = 3,      // a missing or malformed argument
    RM_ERR_SYSTEM = 4,        // a system call failed (the text names it)
    RM_ERR_NO_RECEIVER = 5,   // no process is open under the message's tool class
    RM_ERR_NO_MESSAGE = 6,    // no message is being handled
    RM_ERR_FOLDER = 7,        // the user's message folder is not safe to use
};

TOOLMSG_API int RMMsgOpen(const char* toolClass);
// Non-zero on success.
TOOLMSG_API int RMMsgClose(void);
// Calls handler for messages of toolClass with command ("*": every command)
// and a file pattern that filespec covers.
TOOLMSG_API int RMMsgRegister(int type, const char* toolClass, const char* command,
                              RMFILESPEC filespec, RMMSGHANDLER handler);
TOOLMSG_API int RMMsgUnregister(int type, const char* toolClass, const char* command,
                                RMFILESPEC filespec);
// Sends a message and releases it (also when sending fails).
TOOLMSG_API int RMMsgSend(RMMSGID message);
// A new message; after filespec come data texts, ended by a null pointer.
// Null on failure.
TOOLMSG_API RMMSGID RMMakeMessageID(int type, const char* toolClass, const char* command,
                                    RMFILESPEC filespec, ...);
// The answer to the message being handled, with data texts ended by a null
// pointer. Null when no message is being handled.
TOOLMSG_API RMMSGID RMMsgGetMessageID(int type, const char* toolClass, const char* command,
                                      RMFILESPEC filespec, ...);
// The last error number (which is ignored; the last one is kept per process).
TOOLMSG_API int RMMsgGetErrorNo(int which);
// The text of an error number (for RM_ERR_SYSTEM the last system failure).
TOOLMSG_API const char* RMMsgGetErrorMsg(int errorNo);

// About the message being handled ("" or 0 outside a handler).
TOOLMSG_API const char* RMMsgGetSenderToolClass(void);
TOOLMSG_API const char* RMMsgGetOriginator(void);
TOOLMSG_API int RMMsgGetMessageType(void);
TOOLMSG_API const char* RMMsgGetToolClass(void);
TOOLMSG_API const char* RMMsgGetCommand(void);
TOOLMSG_API RMFILESPEC RMMsgGetMsgFilespec(void);
// Data text index (from 0) of the message being handled; null past the last.
TOOLMSG_API const char* RMMsgGetData(int index);

// Bytes sent with every message made from now on (up to 4096), and the bytes
// that came with the message being handled.
TOOLMSG_API int RMMsgSetExtraArea(const void* data, int size);
TOOLMSG_API const void* RMMsgGetExtraArea(int* size);
TOOLMSG_API int RMMsgClearExtraArea(void);

// A file pattern for a path or a wildcard ("*" any file); kept for the
// life of the process. flags is not used.
TOOLMSG_API RMFILESPEC RMMsgGetFilespec(const char* pattern, int flags);
TOOLMSG_API const char* RMMsgFilespecToPathName(RMFILESPEC filespec);

// 0 when the tool may announce itself ready (its channel is open).
TOOLMSG_API int RMMsgReadyCondition(void);
// Shows window (a QWidget*) and brings it to the front; 1 on success.
TOOLMSG_API int RMMsgSetForeground(void* window, int show, int activate);
// Sets whether RMMsgSetForeground activates windows (mode 0 or 1; -1 only
// asks); returns the mode before.
TOOLMSG_API int RMMsgForegroundMode(int mode);

}  // extern "C"

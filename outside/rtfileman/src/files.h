// The four COBOL file organisations behind the file manager's requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common.h"
#include "pager.h"

namespace rfm {

struct KeyComponent {
    std::uint16_t position = 0;  // from 0
    std::uint16_t length = 0;
    std::uint8_t flags = 0;  // kKeyDuplicates, kKeyContinues, ...
};

// What an open asks for, decoded from its parameters.
struct OpenRequest {
    std::string name;
    enum class Org { Sequential, LineSequential, Relative, Indexed } org = Org::Sequential;
    PagedFile::Mode mode = PagedFile::Mode::Input;
    bool canRead = false;
    bool canWrite = false;
    bool canUpdate = false;
    bool exclusive = false;
    bool variable = false;
    std::uint32_t minLength = 0;
    std::uint32_t maxLength = 0;
    std::vector<KeyComponent> keys;
    std::uint8_t codeSet = 0;
};

// One request on an open file. number is the relative record number (0 when
// not given); keyNumber the key of reference; relation the start condition.
struct RecordRequest {
    std::uint8_t* area = nullptr;
    std::uint32_t length = 0;  // record length to write
    bool hasLength = false;
    std::uint32_t number = 0;
    std::uint32_t keyNumber = 0;
    int relation = 0;  // 0 equal, 1 greater, 2 not less
};

struct RecordReply {
    Status status = kOk;
    std::int64_t length = -1;  // record length read (parameter 30)
    std::int64_t number = -1;  // relative record number (parameter 31)
};

enum StartRelation { kStartEqual = 0, kStartGreater = 1, kStartNotLess = 2 };

class CobolFile {
  public:
    virtual ~CobolFile() = default;
    virtual Status open(const OpenRequest& request) = 0;
    virtual RecordReply readNext(RecordRequest& r) = 0;
    virtual RecordReply readByKey(RecordRequest& r) { return wrong(r); }
    virtual RecordReply start(RecordRequest& r) { return wrong(r); }
    virtual RecordReply write(RecordRequest& r) = 0;
    virtual RecordReply writeAt(RecordRequest& r) { return write(r); }
    virtual RecordReply rewriteCurrent(RecordRequest& r) = 0;
    virtual RecordReply rewriteByKey(RecordRequest& r) { return wrong(r); }
    virtual RecordReply deleteCurrent(RecordRequest& r) { return wrong(r); }
    virtual RecordReply deleteByKey(RecordRequest& r) { return wrong(r); }
    // Keeps everything written; the file is closed even when this fails.
    virtual Status close() = 0;
    // Between requests: keeps the page cache within its bound.
    void idle() { file_.trim(); }
    // Gives up what this open wrote: an output file leaves the file as it
    // was before the open, an update puts back the records it changed.
    Status discard() {
        file_.abandon();
        return kOk;
    }

  protected:
    static RecordReply wrong(RecordRequest&) { return {kWrongOrganization}; }
    Status checkRead() const { return req_.canRead ? kOk : kNotOpenInput; }
    Status checkWrite() const { return req_.canWrite ? kOk : kNotOpenOutput; }
    Status checkUpdate() const { return req_.canUpdate ? kOk : kNotOpenUpdate; }

    OpenRequest req_;
    PagedFile file_;
};

std::unique_ptr<CobolFile> makeFile(OpenRequest::Org org);

}  // namespace rfm

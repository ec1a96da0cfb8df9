// Small services of the layout program: a file-access test, the folder part
// of a path, and the builders that append one record to the lists of the
// COBOL-text and DTD outputs.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace hvl {

// One line of COBOL text to be written: a repetition line carries no
// attributes (empty texts, zero numbers).
struct CobolCopyRecord {
    long level = 0;
    long repeat = 0;
    std::string name;
    std::string sign;
    std::string attribute;
    long length = 0;
    long digits = 0;
    long decimals = 0;
};
using CobolCopyList = std::list<std::unique_ptr<CobolCopyRecord>>;

// One declaration of the DTD output, from the parts the output gathered.
struct XmlTagDtdRecord {
    int kind = 0;
    int leaf = 0;
    long level = 0;
    std::string element;
    std::string attribute;
    std::string tag;
    std::vector<std::string> children;
};
using XmlTagDtdList = std::list<std::unique_ptr<XmlTagDtdRecord>>;

class CHVLCommonInfo {
  public:
    virtual ~CHVLCommonInfo() = default;

    // Opens path alone in mode 0 read, 1 write, any other value read-write,
    // and closes it again. The result is the cause of the failure: 0 it
    // opened, 2 file not found, 3 bad path, 5 access denied, 11 another
    // program of the suite holds it, 1 anything else.
    static long CheckFileSharing(const std::string& path, long mode);
    // The folder of a path with its trailing "/"; "" for a bare file name.
    static std::string GetFilePath(const std::string& path);

    // Append one record; 1, or 0 with the list emptied when memory ran out.
    static int SetCobolCopyRepeatAttInf(long level, long repeat, const std::string& name,
                                        CobolCopyList& list);
    static int SetCobolCopyLayAttInf(long level, long repeat, const std::string& name,
                                     const std::string& attribute, const std::string& sign,
                                     long length, long digits, long decimals,
                                     CobolCopyList& list);
    static int SetXmlTagDtdListInf(int kind, int leaf, long level, const std::string& element,
                                   const std::string& attribute, const std::string& tag,
                                   const std::vector<std::string>* children, XmlTagDtdList& list);
    // Tests: the next `records` builds succeed, the one after fails (-1: no limit).
    static void SetRecordAllocationLimit(int records);
};

}  // namespace hvl

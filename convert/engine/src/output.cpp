// Record output: output files, delimiters and byte-order marks, CSV fields and
// the title line, COBOL record writes and XML records.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "hvcommon/message.h"
#include "platform/syserror.h"
#include "recio/cobfile.h"
#include "run.h"

namespace convcore {

namespace {
constexpr size_t kFlushAt = 1 << 20;
// The output's pages are handed to the disk as they are written, so that the
// flush to disk at the end of the run waits only for the last of them.
constexpr int64_t kWritebackStep = 8 << 20;

// Hands the pages from *from to end (the file's size) to the disk once
// they make a step; whether they did.
bool StartWriteback(plat::File& file, int64_t end, int64_t* from) {
    if (end < *from) *from = 0;  // backed up (appending XML output)
    if (end - *from < kWritebackStep) return false;
    // Only a hint: a failure leaves the flush at the end all the work.
    ::sync_file_range(file.native_handle(), *from, end - *from, SYNC_FILE_RANGE_WRITE);
    *from = end;
    return true;
}
}  // namespace

// Flushes the output to the disk while the run goes on, so that the commit's
// flush finds most of it there: a disk with a write cache (a virtual machine's
// disk above all) writes everything it holds when it is flushed, and a large
// output's flush at the end would otherwise wait for all of it. Only a hint,
// on a descriptor of its own: a failure of its flushes is not taken from the
// output's own descriptor, whose flush at the commit still reports it.
class BackgroundFlush {
  public:
    // Nothing (and the run goes on without it) when the descriptor cannot be
    // opened again or no thread can be started.
    static std::unique_ptr<BackgroundFlush> start(int outputFd) {
        const std::string self = "/proc/self/fd/" + std::to_string(outputFd);
        const int fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        std::unique_ptr<BackgroundFlush> flush(new BackgroundFlush(fd));
        try {
            flush->thread_ = std::thread([f = flush.get()] { f->run(); });
        } catch (...) {
            return nullptr;
        }
        return flush;
    }
    BackgroundFlush(const BackgroundFlush&) = delete;
    BackgroundFlush& operator=(const BackgroundFlush&) = delete;
    // Waits for a flush under way (the commit's would wait for it as well).
    ~BackgroundFlush() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    // More of the output was handed to the disk: one flush follows (requests
    // made while a flush is under way make one more).
    void request() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_ = true;
        }
        wake_.notify_one();
    }

  private:
    explicit BackgroundFlush(int fd) : fd_(fd) {}
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stop_; });
            if (stop_) return;
            pending_ = false;
            lock.unlock();
            ::fdatasync(fd_);
            lock.lock();
        }
    }
    const int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool stop_ = false;
    std::thread thread_;
};

OutputFile::OutputFile() = default;
OutputFile::~OutputFile() = default;

bool OutputFile::fail(const char* call) {
    error_ = plat::last_error();
    if (error_ == 0) error_ = 29;
    call_ = call;
    return false;
}

namespace {
// The output an appending job keeps aside between the runs of its inputs.
struct KeptOutput {
    std::unique_ptr<plat::AtomicFile> file;
    std::string path;
};
KeptOutput& Kept() {
    static KeptOutput kept;
    return kept;
}
}  // namespace

void DropKeptOutput() {
    Kept() = KeptOutput{};  // the file's destructor removes it
}

bool OutputFile::openNew(const std::string& path) {
    path_ = path;
    used_ = 0;
    written_ = 0;
    writtenBack_ = 0;
    flusher_.reset();
    atomic_ = std::make_unique<plat::AtomicFile>();
    if (!atomic_->begin(path)) return fail("CreateFile");
    open_ = true;
    return true;
}

bool OutputFile::openAppend(const std::string& path) {
    path_ = path;
    used_ = 0;
    flusher_.reset();
    KeptOutput& kept = Kept();
    if (kept.file == nullptr || kept.path != path) {
        // The earlier inputs' output was given up (or never begun): appending
        // to the file in place would leave a mixture of old and new.
        DropKeptOutput();
        plat::set_last_error(plat::kErrorInvalidHandle);
        return fail("WriteFile");
    }
    atomic_ = std::move(kept.file);
    DropKeptOutput();
    written_ = atomic_->file().seek(0, plat::SeekFrom::kEnd);
    if (written_ < 0) return fail("SetFilePointer");
    writtenBack_ = written_;
    open_ = true;
    return true;
}

bool OutputFile::openStdout() {
    path_.clear();
    used_ = 0;
    std_ = true;
    open_ = true;
    return true;
}

bool OutputFile::flush() {
    if (used_ == 0) return true;
    bool ok;
    if (std_) {
        ok = std::fwrite(buffer_.data(), 1, used_, stdout) == used_;
        if (!ok) plat::set_last_error(29);
    } else {
        ok = atomic_->write(buffer_.data(), used_);
        if (ok) {
            written_ += static_cast<int64_t>(used_);
            if (StartWriteback(atomic_->file(), written_, &writtenBack_)) {
                if (flusher_ == nullptr)
                    flusher_ = BackgroundFlush::start(atomic_->file().native_handle());
                if (flusher_ != nullptr) flusher_->request();
            }
        }
    }
    used_ = 0;
    return ok ? true : fail("WriteFile");
}

uint8_t* OutputFile::claim(size_t size) {
    // The buffer only grows (once to its working size): the bytes past
    // used_ are never read.
    if (used_ + size > buffer_.size()) buffer_.resize(std::max(used_ + size, kFlushAt + kWorkSize));
    return reinterpret_cast<uint8_t*>(buffer_.data()) + used_;
}

bool OutputFile::keep(size_t size) {
    used_ += size;
    if (used_ >= kFlushAt) return flush();
    return true;
}

bool OutputFile::write(const void* data, size_t size) {
    if (size > 0) std::memcpy(claim(size), data, size);
    return keep(size);
}

bool OutputFile::backUp(int64_t n) {
    if (!flush()) return false;
    if (std_) return true;
    plat::File& file = atomic_->file();
    int64_t end = file.seek(0, plat::SeekFrom::kEnd);
    int64_t to = end - n < 0 ? 0 : end - n;
    if (file.seek(to) < 0 || !file.truncate_here()) return fail("SetFilePointer");
    written_ = to;
    return true;
}

bool OutputFile::close(bool commit, bool keepAside) {
    if (!open_) return true;
    open_ = false;
    bool ok = true;
    if (commit) ok = flush();
    used_ = 0;
    flusher_.reset();  // before the file is put in place, given up or kept aside
    if (std_) {
        std_ = false;
        if (commit && std::fflush(stdout) != 0) return fail("WriteFile");
        return ok;
    }
    std::unique_ptr<plat::AtomicFile> file = std::move(atomic_);
    if (!commit || !ok) {
        file->abort();
        return ok;
    }
    if (keepAside) {
        Kept() = KeptOutput{std::move(file), path_};
        return true;
    }
    if (!file->commit()) return fail("CloseHandle");
    return true;
}

int ReportOutputError(void* hwnd, const OutputFile& file) {
    HVFileBlock block{};
    block.kind = HV_FILE_PLAIN;
    HVCopyText(block.path, sizeof block.path, file.path().c_str());
    HVCopyText(block.failedCall, sizeof block.failedCall, file.failedCall());
    block.errorCode = static_cast<int32_t>(file.error());
    return HVFileError(hwnd, &block);
}

// The record delimiter's bytes in the output code; their count.
int32_t DelimiterBytes(int32_t rdlm, int32_t code, char bytes[4]) {
    const int32_t unit = code == 4 || code == 8 || code == 7 ? 2 : 1;
    const int32_t low = code == 7 ? 1 : 0;  // a big-endian unit has its byte second
    int32_t n = 0;
    auto put = [&](char c) {
        if (unit == 2) bytes[n + 1 - low] = '\0';
        bytes[n + low] = c;
        n += unit;
    };
    if (rdlm == HV_RDLM_CRLF) put('\r');
    if (rdlm == HV_RDLM_CRLF || rdlm == HV_RDLM_LF) put('\n');
    return n;
}

std::string Delimiter(int32_t rdlm, int32_t code) {
    char bytes[4];
    return std::string(bytes, static_cast<size_t>(DelimiterBytes(rdlm, code, bytes)));
}

std::string ByteOrderMark(int32_t code) {
    if (code == 4 || code == 8) return "\xFF\xFE";
    if (code == 7) return "\xFE\xFF";
    if (code == 9) return "\xEF\xBB\xBF";
    return {};
}

int WriteRecord(void* hwnd, OutputFile* file, const uint8_t* bytes, int32_t length, int32_t code,
                int32_t rdlm, bool withDelimiter) {
    bool ok = file->write(bytes, static_cast<size_t>(length));
    if (ok && withDelimiter) {
        char d[4];
        const int32_t n = DelimiterBytes(rdlm, code, d);
        ok = n == 0 || file->write(d, static_cast<size_t>(n));
    }
    if (!ok) {
        ReportOutputError(hwnd, *file);
        return -1;
    }
    return 0;
}

int PutCsvField(const HVFileDef* def, HVRunWork* work, bool quote, bool first,
                const uint8_t* data, int32_t length) {
    const int32_t code = def->code;
    const int unit = IsUcs2(code) ? 2 : 1;
    const bool big = IsBigEndian(code);
    const bool variable = def->recordAttr == 1;
    auto room = [&](int32_t n) {
        while (work->outLength + n > work->outCapacity) {
            if (!variable) return false;
            work->outCapacity += kGrowStep;
            if (static_cast<size_t>(work->outCapacity) > work->out.size())
                work->out.resize(static_cast<size_t>(work->outCapacity));
        }
        return true;
    };
    auto putChar = [&](uint8_t ch) {
        if (!room(unit)) return false;
        if (unit == 1) {
            work->out[work->outLength++] = ch;
        } else if (big) {
            work->out[work->outLength++] = 0;
            work->out[work->outLength++] = ch;
        } else {
            work->out[work->outLength++] = ch;
            work->out[work->outLength++] = 0;
        }
        return true;
    };
    auto isQuote = [&](int32_t at) {
        if (unit == 1) return data[at] == def->csvQuoteCode;
        return big ? (data[at] == 0 && data[at + 1] == def->csvQuoteCode)
                   : (data[at] == def->csvQuoteCode && data[at + 1] == 0);
    };
    if (!first && def->csvSeparatorCode != 0 && !putChar(def->csvSeparatorCode)) return -1;
    const bool quoted = quote && def->csvQuoteCode != 0;
    if (length == 0) {
        if (quoted && def->csvNull == 1) {
            if (!putChar(def->csvQuoteCode) || !putChar(def->csvQuoteCode)) return -1;
        }
        return 0;
    }
    if (quoted && !putChar(def->csvQuoteCode)) return -1;
    for (int32_t at = 0; at + unit <= length; at += unit) {
        if (!room(unit)) return -1;
        std::memcpy(work->out.data() + work->outLength, data + at, static_cast<size_t>(unit));
        work->outLength += unit;
        if (quoted && def->quoteDoubling && isQuote(at) && !putChar(def->csvQuoteCode)) return -1;
    }
    if (quoted && !putChar(def->csvQuoteCode)) return -1;
    return 0;
}

// Converts a name (program code) into the output code with the name converter.
int ConvertName(const char* name, std::string* out) {
    RunState& run = Run();
    out->clear();
    if (run.names == nullptr) {
        *out = name;
        return 0;
    }
    CharItemDesc desc{};
    uint8_t buffer[256];
    int32_t length = sizeof buffer;
    int32_t r = ConvertCharacterItem(run.names, &desc, static_cast<int32_t>(std::strlen(name)),
                                     reinterpret_cast<const uint8_t*>(name), &length, buffer,
                                     nullptr);
    if (r & kItemCannotConvert) return -1;
    out->assign(reinterpret_cast<char*>(buffer), static_cast<size_t>(length));
    return 0;
}

int WriteCsvTitle(HVConvInfo* job, HVRunWork* work) {
    HVFileDef& out = job->out;
    const int32_t savedRecl = out.recordLength;
    const bool variable = out.recordAttr == 1;
    if (variable) out.recordLength = kWorkSize;
    work->outLength = 0;
    work->outCapacity = out.recordLength;
    const tagLAYOUT& layout = job->layout;
    bool first = true;
    int result = 0;
    // One title per field, in the order the item loop writes the fields (each
    // repetition of a repeated group names its items again).
    auto title = [&](int32_t i, const WalkLevel*, int) -> int {
        if (work->outLength >= out.recordLength) return 1;
        const tagLAYITEM& item = layout.items[i];
        if (!HasOutputField(item)) return 0;
        char name[HV_NAME_SIZE];
        HVCopyField(name, sizeof name, item.name, sizeof item.name);
        std::string converted;
        if (ConvertName(name, &converted) != 0) {
            result = -1;
            return -1;
        }
        if (converted.size() > 60) converted.resize(60);
        if (PutCsvField(&out, work, true, first,
                        reinterpret_cast<const uint8_t*>(converted.data()),
                        static_cast<int32_t>(converted.size())) != 0) {
            return 1;
        }
        first = false;
        return 0;
    };
    WalkItems(layout, title);
    out.recordLength = savedRecl;
    if (result != 0) return -1;
    if (!variable) {
        while (work->outLength < out.recordLength) work->out[work->outLength++] = Run().outPad;
    }
    RunState& run = Run();
    if (!job->omitSig) {
        std::string bom = ByteOrderMark(out.code);
        if (!bom.empty() && !run.output.write(bom.data(), bom.size())) {
            ReportOutputError(job->owner, run.output);
            return -1;
        }
    }
    return WriteRecord(job->owner, &run.output, work->out.data(), work->outLength, out.code,
                       out.delimiter, true);
}

void CobolWriteError(void* hwnd, const char* path, const char* call) {
    char text[256];
    CobFileMessage(text);
    const uint32_t word = cobfile::errorWord();
    std::string detail = text;
    if (!detail.empty()) detail += "\n";
    char line[600];
    std::snprintf(line, sizeof line, "File : '%s'\nCall : %s, Error : 0x%08X", path, call,
                  static_cast<unsigned>(word));
    detail += line;
    // Status 34: the run time found no room (a full disk, or the file size
    // limit), which its table has no text for.
    if (text[0] == '\0' && (word >> 24) == 0x34) detail += " (no room left for the file)";
    HVMessageBox(hwnd, 402, detail.c_str());
}

int WriteCobolRecord(void* hwnd, cobfile::OpenFile* file, const HVFileDef* def,
                     const uint8_t* bytes, int32_t length) {
    file->recordLength =
        static_cast<uint32_t>(def->recordAttr == 1 ? length : def->recordLength);
    int mode = def->fileType == HV_FTYPE_IDX ? 17 : 1;
    if (CobFileWrite(file, bytes, mode) < 0) {
        CobolWriteError(hwnd, def->fileName, "WriteFile");
        return -1;
    }
    return 0;
}

int WriteMainRecord(HVConvInfo* job, HVRunWork* work) {
    RunState& run = Run();
    const HVFileDef& out = job->out;
    if (out.fileType != HV_FTYPE_BINARY) {
        if (WriteCobolRecord(job->owner, run.cobOut, &out, work->out.data(), work->outLength) != 0)
            return -1;
        run.written = true;
        return 0;
    }
    bool mark = false;
    const bool dataMode = job->fileMode == 0;
    if (job->omitSig == 1 || (job->append == 1 && run.written) ||
        (job->append != 0 && job->append != 1)) {
        mark = false;
    } else if (dataMode && out.dataType == HV_DTYPE_DATA) {
        mark = false;
    } else if (dataMode && out.dataType == HV_DTYPE_CSV && out.csvLabel == 1) {
        mark = false;
    } else if (!run.written && out.dataType != HV_DTYPE_XML) {
        mark = true;
    } else if (run.numbered && work->record != 1 && job->xmlTemplate[0] == '\0' &&
               out.dataType != HV_DTYPE_XML) {
        // Each numbered file begins with a mark; an XML file's head (its
        // declaration) already carries it.
        mark = true;
    }
    if (mark) {
        std::string bom = ByteOrderMark(out.code);
        if (!bom.empty() && !run.output.write(bom.data(), bom.size())) {
            ReportOutputError(job->owner, run.output);
            return -1;
        }
    }
    if (WriteRecord(job->owner, &run.output, work->out.data(), work->outLength, out.code,
                    out.delimiter, true) != 0) {
        return -1;
    }
    run.written = true;
    return 0;
}

const char* XmlEncodingName(int32_t code) {
    switch (code) {
        case HV_CODE_SJIS:
            // The program's code is CP932, whose characters beyond Shift_JIS
            // (0x8740 row, IBM extensions) a strict Shift_JIS reader refuses.
            return "windows-31j";
        case HV_CODE_EUC:
            return "EUC-JP";
        case HV_CODE_JIS:
            return "ISO-2022-JP";
        case HV_CODE_UCSL:
            return "UTF-16LE";
        case HV_CODE_UTF8:
            return "UTF-8";
        case HV_CODE_LATIN1:
            return "ISO-8859-1";
        default:
            return "";
    }
}

void WriteXmlHead(HVConvInfo* job) {
    RunState& run = Run();
    const HVFileDef& out = job->out;
    if (out.code == HV_CODE_UTF8 && !job->omitSig) run.output.write("\xEF\xBB\xBF", 3);
    if (!run.xmlTemplate.empty()) {
        run.output.write(run.xmlTemplate.data(), run.xmlTemplate.size());
        return;
    }
    // Without a template the bytes still say what they are, so that any XML
    // parser reads them.
    const std::string text =
        std::string("<?xml version=\"1.0\" encoding=\"") + XmlEncodingName(out.code) + "\"?>";
    std::string bytes;
    for (char ch : text) {
        bytes.push_back(ch);
        if (out.code == HV_CODE_UCSL) bytes.push_back('\0');
    }
    bytes += Delimiter(out.delimiter, out.code);
    run.output.write(bytes.data(), bytes.size());
}

namespace {

// XML text of item data: markup characters become references (XML 1.0).
void AppendEscaped(std::string* to, const std::string& data, bool attribute, bool ucs2) {
    const size_t unit = ucs2 ? 2 : 1;
    for (size_t at = 0; at + unit <= data.size(); at += unit) {
        char ch = data[at];
        bool plain = !ucs2 || data[at + 1] == 0;
        const char* ref = nullptr;
        if (plain) {
            if (ch == '<') ref = "&lt;";
            if (ch == '>') ref = "&gt;";
            if (ch == '&') ref = "&amp;";
            if (attribute && ch == '"') ref = "&quot;";
        }
        if (ref == nullptr) {
            to->append(data, at, unit);
            continue;
        }
        for (const char* p = ref; *p; ++p) {
            to->push_back(*p);
            if (ucs2) to->push_back('\0');
        }
    }
}

}  // namespace

void SerializeXmlRecord(HVConvInfo* job, HVRunWork* work) {
    const bool ucs2 = job->out.code == 8;
    std::string x;
    auto token = [&](const char* t) {
        for (const char* p = t; *p; ++p) {
            x.push_back(*p);
            if (ucs2) x.push_back('\0');
        }
    };
    auto element = [&](const HVRunWork::XmlNode& n) {
        token("<");
        x += n.name;
        token(">");
        AppendEscaped(&x, n.data, false, ucs2);
        token("</");
        x += n.name;
        token(">");
    };
    auto& nodes = work->nodes;
    // The element each attribute belongs to: the innermost group around it
    // that has an element (a group tagged N passes its attributes outwards,
    // as the XML input reads them); and whether a group holds more than its
    // attributes (an empty-element group without content is written "<G/>").
    std::vector<long> owner(nodes.size(), -1);
    std::vector<bool> content(nodes.size(), false);
    {
        std::vector<size_t> around;
        for (size_t k = 0; k < nodes.size(); ++k) {
            while (!around.empty() && nodes[around.back()].level >= nodes[k].level)
                around.pop_back();
            if (nodes[k].kind == 3) {
                for (auto it = around.rbegin(); it != around.rend(); ++it) {
                    if (nodes[*it].kind == 2) continue;
                    owner[k] = static_cast<long>(*it);
                    break;
                }
            } else {
                for (size_t g : around) content[g] = true;
            }
            if (!nodes[k].elementary) around.push_back(k);
        }
    }
    struct Open {
        size_t node;
        int level;
        bool endTag;
    };
    std::vector<Open> open;
    auto closeTo = [&](int level) {
        while (!open.empty() && open.back().level >= level) {
            if (open.back().endTag) {
                token("</");
                x += nodes[open.back().node].name;
                token(">");
            }
            open.pop_back();
        }
    };
    auto attributesOf = [&](size_t k) {
        for (size_t a = k + 1; a < nodes.size() && nodes[a].level > nodes[k].level; ++a) {
            if (owner[a] != static_cast<long>(k)) continue;
            token(" ");
            x += nodes[a].name;
            token("=\"");
            AppendEscaped(&x, nodes[a].data, true, ucs2);
            token("\"");
        }
    };
    for (size_t k = 0; k < nodes.size(); ++k) {
        auto& n = nodes[k];
        closeTo(n.level);
        if (n.kind == 3) {
            // An attribute with no element around it (the record has no
            // name) is kept as an element, so the output stays well formed.
            if (owner[k] < 0) element(n);
            continue;
        }
        if (n.elementary) {
            if (n.kind == 0) {
                element(n);
            } else if (n.kind == 1) {
                token("<");
                x += n.name;
                token("/>");
            } else {
                AppendEscaped(&x, n.data, false, ucs2);
            }
            continue;
        }
        bool endTag = false;
        if (n.kind == 0 || n.kind == 1) {
            token("<");
            x += n.name;
            attributesOf(k);
            endTag = n.kind == 0 || content[k];
            token(endTag ? ">" : "/>");
        }
        open.push_back(Open{k, n.level, endTag});
    }
    closeTo(-1);
    if (x.size() > work->out.size()) work->out.resize(x.size() + kGrowStep);
    std::memcpy(work->out.data(), x.data(), x.size());
    work->outLength = static_cast<int32_t>(x.size());
}

}  // namespace convcore

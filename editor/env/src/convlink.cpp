/*
 * Turns the open document's current record layout into a layout-definition file and writes the
 * conversion file that refers to it. Both layout builders claim their output file first, let
 * TakeItems choose the items, map each one to an input and an output side, and leave checking,
 * writing and freeing to CheckAndWrite; their failures go through Fail, which cleans up. The steps
 * share the ConverterLink: a builder stores the layout path in its settings, so
 * CreateConversionFile has to run after it.
 */
#include "env/convlink.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "convcore/convkeys.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "layanalyze/layanalyze.h"
#include "setup/laydef.h"

namespace editor {

namespace {

// The most items a layout may hold; TakeItems refuses a larger selection or result with 49007.
constexpr int kMaxItems = 3000;

// ------------------------------------------------------------ file writing

// Opens path for writing; false after reporting the failure.
bool OpenWrite(void* owner, const char* path, HVFileBlock* file) {
    *file = HVFileBlock{};
    file->kind = HV_FILE_PLAIN;
    std::snprintf(file->path, sizeof file->path, "%s", path);
    if (HVCreateWrite(file) != 0) {
        HVFileError(owner, file);
        return false;
    }
    return true;
}

// Closes the file; -1 (reported) when the close fails or result was -1.
int CloseWritten(void* owner, HVFileBlock* file, int result) {
    // The file is closed even after a failed write, so the handle is not left open. A failed close
    // turns a successful result into -1, as buffered data may not have reached the file.
    if (HVCloseFile(file) != 0) {
        HVFileError(owner, file);
        return -1;
    }
    return result;
}

int WriteLayout(void* owner, const char* path, const tagLAYOUT* layout, int32_t version) {
    HVFileBlock file;
    if (!OpenWrite(owner, path, &file)) return -1;
    const HVKeywordEntry* t = HVGetLayoutKeywords();
    const tagLAYOUT& l = *layout;
    int result = HVWriteLayoutHeader(owner, &file, &l, version, HV_KEY_ITEM_COUNT);
    char line[HV_MAX_FIELDS * HV_FIELD_SIZE];
    // The first failed write ends the loop, and a layout without an item array gets its header
    // only.
    for (int32_t i = 0; i < l.itemCount && l.items && result == 0; ++i) {
        HVFormatItemLine(&l.items[i], line);
        // The older converter knows six fields: no XML tag kind.
        if (version < 5) {
            // Cutting at the last comma turns seven fields "a,b,c,d,e,f,g" into "a,b,c,d,e,f".
            // This relies on the tag kind being the last field of the formatted line.
            if (char* comma = std::strrchr(line, ',')) *comma = '\0';
        }
        result = HVWriteKeywordLine(owner, &file, t, HV_KEY_ITEM, line, 0);
    }
    return CloseWritten(owner, &file, result);
}

// The conversion file's keywords, as the converter's own reader and writer
// spell them.
using enum hvconv::Keyword;

std::string CodeName(const ConvSide& side) {
    static const char* const kNames[] = {"SJIS", "EUC",  "KVF",  nullptr, "UCS",
                                         "JIS",  "KVFA", "UCSB", "UCSL",  "UTF8"};
    // At most four bytes are taken, so userCode need not be terminated. Returning here also keeps
    // code 3 away from its null entry in kNames.
    if (side.code == 3) return std::string(side.userCode, strnlen(side.userCode, 4));
    if (side.code < 0 || side.code > 9) return "";
    return kNames[side.code];
}

std::string Hex(const uint8_t* bytes, int count) {
    // Two digits a byte plus the terminator must fit into 8 characters, so count may be at most 3;
    // the callers pass 1 or 2.
    char text[8] = {};
    HVBytesToHex(count, bytes, text);
    return text;
}

std::string FileType(const ConvSide& side, bool output) {
    static const char* const kTypes[] = {nullptr, "SEQ", "RAN", "IDX", "LSQ"};
    if (side.fileType == 0) return "BINARY";
    if (side.fileType < 1 || side.fileType > 4) return "";
    std::string text = std::string("Marvolt") + ',' + kTypes[side.fileType];
    if (!output || side.fileType != 3) return text;
    // Only an indexed output file lists its keys. A key with parts at 1 (length 8) and 20 (length
    // 4) that allows duplicates adds ",1;8;20;4;DUP". The first key without a position ends the
    // list, so keys must be filled from the front without gaps.
    for (const ConvKey& key : side.keys) {
        if (key.position[0] <= 0) break;
        std::string parts;
        for (int p = 0; p < 11 && key.position[p] > 0; ++p) {
            if (!parts.empty()) parts += ';';
            parts += std::to_string(key.position[p]) + ';' + std::to_string(key.length[p]);
        }
        text += ',' + parts + ';' + (key.duplicates ? "DUP" : "UNQ");
    }
    return text;
}

// ------------------------------------------------------------ layout building

// The current record layout of the analysis table, or null.
LGRecordLayout* CurrentLayout(tagDATAFILE_INF* ctx) {
    auto* table = static_cast<LGAnalysisTable*>(ctx->analysisTable);
    if (!table || table->layoutIndex < 0 || table->layoutIndex >= table->layoutCount)
        return nullptr;
    return table->layouts[table->layoutIndex];
}

bool IsCharacter(char a) {
    // strchr also finds the terminating zero of the string, so the second test is needed to keep a
    // zero attribute from counting as a character item.
    return std::strchr("XNMCRY", a) && a;
}

void Warn(tagDATAFILE_INF* ctx, int number) {
    // The number carries group and code together: 49003 is shown as group 49, code 3.
    ShowMessage(ctx, number / 1000, number % 1000, kMessageWarning);
}

// Fills the header and takes the items of the walk; 0 or a message number.
// xml: group items are taken, only the record item (position 1) left out.
int TakeItems(ConverterLink& link, bool xml, std::vector<const LGExpandedItem*>* taken,
              int* walkCount) {
    tagDATAFILE_INF* ctx = link.doc->Context();
    LGRecordLayout* layout = CurrentLayout(ctx);
    tagLAYOUT& l = link.settings.layout;
    // This drops any old items pointer without freeing it, so an earlier array must be released
    // before a new build. It also starts itemCount at 0, which the builders count up from.
    l = tagLAYOUT{};
    if (!layout) return 49003;
    if (layout->items) {
        std::snprintf(l.recordName, sizeof l.recordName, "%.*s", HV_NAME_SIZE - 1,
                      layout->items->name);
    }
    // The record side is plain DATA in both directions; the chosen format goes to the input for an
    // import and to the output for an export.
    l.inDataType = link.import ? link.format : HV_DTYPE_DATA;
    l.outDataType = link.import ? HV_DTYPE_DATA : link.format;
    l.inNonReverse = ctx->UnixBinaryMode != 0;
    l.inNullEnd = ctx->DefaultWord == 2;

    bool occurs = false;
    // The walk below follows the expanded list in either case. One item marked as occurring is
    // enough to let it run over all the occurrences; otherwise the plain item count limits it.
    for (const LGItem* it = layout->items; it; it = it->next) occurs |= it->occursMark == '1';
    *walkCount = occurs ? layout->expandedCount : layout->itemCount;
    const int selected = layout->selectedCount;
    if (selected > kMaxItems) return 49007;
    int position = 0;
    for (const LGExpandedItem* e = layout->expanded; e && position < *walkCount; e = e->next) {
        // Counted before anything is skipped, so position 1 stays the record item whatever is left
        // out.
        ++position;
        if (!e->item) continue;
        if (selected) {
            bool chosen = false;
            // The selection holds item numbers (of the occurrences when it
            // was made on the expanded list); numbers carry on across the
            // record layouts and have gaps, so they are never places.
            const std::int32_t number =
                layout->expandedSelected ? e->itemNumber : e->item->itemNumber;
            for (int i = 0; i < selected && !chosen; ++i) chosen = layout->selected[i] == number;
            if (!chosen) continue;
        } else {
            // These two filters apply only without a selection. An excluded or group item that the
            // user selected explicitly is taken.
            if (e->item->excluded == '1') continue;
            if (e->elementary == '2' && (!xml || position == 1)) continue;
        }
        taken->push_back(e);
    }
    // The earlier test covers only the size of the selection. Without a selection nothing has been
    // limited yet, and one selected item number can match several occurrences: 1000 numbers with
    // four occurrences each would take 4000 entries.
    if (taken->size() > static_cast<std::size_t>(kMaxItems)) return 49007;
    return 0;
}

// The input or output part of an item by the attribute mapping.
tagLAYATTR DataPart(const LGExpandedItem& e, int defaultWord) {
    const LGItem& it = *e.item;
    tagLAYATTR a{};
    a.attribute = LayoutAttribute(it.attribute, defaultWord);
    // Character items keep digits, decimals and sign at zero.
    if (!IsCharacter(a.attribute)) {
        a.digits = it.digits;
        a.decimals = it.scale;
        a.sign = LayoutSignKind(a.attribute, it.attribute, it.sign);
    }
    // Offsets count from 0 and layout positions from 1, so the first byte of the record is
    // position 1.
    a.position = e.offset + 1;
    a.length = it.length;
    return a;
}

// The CSV or XML side of an item whose data side is data.
tagLAYATTR TextPart(const tagLAYATTR& data) {
    // Position and length stay 0, since a CSV or XML value has no fixed place in a record. Text
    // becomes a quoted 'M', numbers become 'V' with the sign reduced to signed or not, and the
    // blank attribute of a group is carried over.
    tagLAYATTR a{};
    if (data.attribute == ' ') {
        a.attribute = ' ';
    } else if (IsCharacter(data.attribute)) {
        a.attribute = 'M';
        a.quote = 1;
    } else {
        a.attribute = 'V';
        a.sign = data.sign != HV_SIGN_NONE ? HV_SIGN_SIGNED : HV_SIGN_NONE;
    }
    return a;
}

// Allocates the item array for count items; false after 49003.
bool AllocateItems(tagDATAFILE_INF* ctx, tagLAYOUT& l, std::size_t count) {
    // Room for at least one item is requested, so an empty list does not ask for a block of zero
    // bytes.
    l.items =
        static_cast<tagLAYITEM*>(HVGlobalAlloc(nullptr, (count ? count : 1) * sizeof(tagLAYITEM)));
    if (!l.items) {
        Warn(ctx, 49003);
        return false;
    }
    // The builders set only some fields of an item; the rest, such as the level in a CSV or DATA
    // layout, must read as 0.
    std::memset(l.items, 0, (count ? count : 1) * sizeof(tagLAYITEM));
    return true;
}

// Checks and writes the layout by the converter's level; frees the items.
// false: the file is removed.
bool CheckAndWrite(ConverterLink& link, void* owner) {
    tagLAYOUT& l = link.settings.layout;
    char level[260] = {};
    std::uint32_t size = sizeof level;
    // When the registry value cannot be read, the comparison is skipped and the older form is
    // written. V3.0L40 itself already counts as current.
    const bool current = GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                                     "KW-HALVEX_32", "VersionLevel", level, &size) == 0 &&
                         CompareVersions(level, "V3.0L40") >= 0;
    const char* path = link.layoutPath.c_str();
    const bool written = current ? CheckLayoutDefinition(owner, &l, 0) == 0 &&
                                       WriteLayoutDefinition(owner, path, &l) == 0
                                 : CheckLayoutForOldConverter(owner, &l, 0) == 0 &&
                                       WriteOldLayoutDefinition(owner, path, &l) == 0;
    // Evaluated on its own line so that the items are released after a failed check or write too;
    // joined to the expression above, it would be skipped then.
    const bool freed = HVFreeLayItems(owner, &l) == 0;
    return written && freed;
}

// A message of 0 means the failing step has already reported itself. An empty layoutPath means
// there is no file to remove. The result is 0 so that the builders can return it directly.
int Fail(ConverterLink& link, int message) {
    if (message) Warn(link.doc->Context(), message);
    if (link.settings.layout.items) HVFreeLayItems(nullptr, &link.settings.layout);
    if (!link.layoutPath.empty()) std::remove(link.layoutPath.c_str());
    return 0;
}

}  // namespace

std::string TemporaryFileName(const tagDATAFILE_INF* ctx) {
    std::string name = std::string(ctx->workFolder) + "/RDOXXXXXX";
    // mkstemp replaces the X's in place and creates the file, which reserves the name; the writers
    // later open it again by path.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return "";
    ::close(fd);
    return name;
}

std::vector<int16_t> LayoutLevels(const std::vector<int>& cobolLevels) {
    std::map<int, int16_t> seen;
    std::vector<int16_t> levels;
    for (int level : cobolLevels) {
        const auto next = static_cast<int16_t>(seen.size());
        // emplace leaves a known level as it is and returns its first number, so 1, 5, 10, 5
        // becomes 0, 1, 2, 1. Only the order of appearance counts, not the size of the level.
        levels.push_back(seen.emplace(level, next).first->second);
    }
    return levels;
}

char LayoutAttribute(char letter, int defaultWord) {
    char a;
    switch (letter) {
        case 'H':
        case 'Y':
            a = '5';
            break;
        case 'I':
        case 'J':
            a = 'N';
            break;
        case 'M':
        case 'N':
        case 'O':
        case 'P':
        case 'Q':
            a = 'Z';
            break;
        case 'R':
        case 'W':
            a = 'P';
            break;
        case 'S':
        case 'T':
        case 'X':
            a = 'B';
            break;
        default:
            a = 'X';
            break;
    }
    // Applied after the switch so that it catches both character kinds: letter 'I' first becomes
    // 'N' and then 'C'. TakeItems sets inNullEnd under the same DefaultWord value.
    if (defaultWord == 2 && (a == 'X' || a == 'N')) a = 'C';
    return a;
}

int LayoutSignKind(char attribute, char letter, char sign) {
    if (sign != 'S') return HV_SIGN_NONE;
    // Only zoned items ('Z') tell where the sign stands; every other signed attribute is just
    // signed.
    if (attribute != 'Z') return HV_SIGN_SIGNED;
    switch (letter) {
        case 'M':
            return HV_SIGN_LEADING;
        case 'O':
            return HV_SIGN_LEADING_SEPARATE;
        case 'P':
            return HV_SIGN_TRAILING_SEPARATE;
        default:
            return HV_SIGN_SIGNED;
    }
}

int WriteLayoutDefinition(void* owner, const char* path, const tagLAYOUT* layout) {
    return WriteLayout(owner, path, layout, 5);
}

int WriteOldLayoutDefinition(void* owner, const char* path, const tagLAYOUT* layout) {
    return WriteLayout(owner, path, layout, 3);
}

int WriteConversionFile(void* owner, const char* path, const ConvSettings* s) {
    HVFileBlock file;
    if (!OpenWrite(owner, path, &file)) return -1;
    const bool text = s->fileMode == 1;
    int result = 0;
    // The helpers share result: after the first failed line the later calls write nothing, so the
    // long sequence below needs no checks, and the file is still closed at the end.
    auto section = [&](const char* name) {
        if (result == 0) result = HVWriteKeyValueLine(owner, &file, 1, name, nullptr);
    };
    auto put = [&](int number, const std::string& value, int32_t choice = 0) {
        if (result == 0)
            result =
                HVWriteKeywordLine(owner, &file, hvconv::Keywords(), number, value.c_str(), choice);
    };
    auto number = [&](int keyword, int32_t value) { put(keyword, "", value); };
    auto side = [&](const ConvSide& d, bool output) {
        // The keywords of a side are reached by their distance from its first one, so the input
        // and output groups must keep the same order in the Keyword enumeration, at least up to
        // base + 9.
        const int base = output ? kOutCode : kInCode;
        put(base, CodeName(d));
        put(base + 1, s->codeMode == 1 ? std::string(d.iconvKey) : "");
        put(base + 2, d.fileName);
        number(base + 3, d.recordAttr);
        number(base + 4, d.recordLength);
        if (!text) number(base + 5, d.dataType);
        put(base + 6, FileType(d, output));
        number(base + 7, d.delimiter);
        // The separator and quote lines are written for CSV and XML sides alike. A double quote
        // with doubling on gives "22,D".
        if (!text && d.dataType != HV_DTYPE_DATA) {
            put(base + 8, Hex(&d.csvSeparator, 1));
            put(base + 9, Hex(&d.csvQuote, 1) + (d.quoteDoubling ? ",D" : ""));
            if (output) {
                number(kOutCsvNull, d.csvNull);
                number(kOutCsvLabel, d.csvLabel);
            }
        }
    };
    section("COMMON-DEF");
    put(kControlVer, "2");
    put(kCurrentDir, s->currentDir);
    number(kCodecvMode, s->codeMode);
    put(kFilecvMode, hvconv::ChoiceWord(kFilecvMode, s->fileMode));
    if (!text) put(kLayoutFile, s->layoutFile);
    put(kErrFile, s->errFile);
    // A limit of 100 with nonStop set is written as "100,NONSTOP".
    put(kErrMax, std::to_string(s->errMax) + (s->nonStop ? ",NONSTOP" : ""));
    put(kCvTable, s->cvTable);
    put(kAmend1, Hex(s->amend1, 2));
    put(kAmend2, Hex(s->amend2, 2));
    if (!text) put(kXmlTemplate, s->xmlTemplate);
    section("IFILE-DEF");
    side(s->in, false);
    section("OFILE-DEF");
    side(s->out, true);
    number(kInMtUse, s->in.multiUse);
    put(kInMtDname, s->in.multiName);
    number(kInMtFnum, s->in.multiCount);
    if (const ConvExtension* x = s->extension) {
        number(kExtDataCnt, x->count);
        put(kExtFname, x->fileName);
        number(kExtOutFlag, x->outputFlag);
        // Bounded by the stored records as well, because count is a separate field and may be
        // larger than the vector.
        for (int i = 0; i < x->count && i < static_cast<int>(x->records.size()); ++i) {
            const ConvExtRecord& r = x->records[static_cast<std::size_t>(i)];
            put(kExtInfo, std::to_string(r.number) + ',' + r.text + ',' + std::to_string(r.first) +
                              ',' + std::to_string(r.second) + ',' + r.note);
        }
    }
    number(kOutOmitSig, s->omitSign);
    number(kOutXmlDtemp, s->xmlDefaultTemplate);
    return CloseWritten(owner, &file, result);
}

int BuildLayoutFile(ConverterLink& link) {
    tagDATAFILE_INF* ctx = link.doc->Context();
    link.layoutPath = TemporaryFileName(ctx);
    if (link.layoutPath.empty()) return Fail(link, 49003);
    std::snprintf(link.settings.layoutFile, sizeof link.settings.layoutFile, "%s",
                  link.layoutPath.c_str());
    std::vector<const LGExpandedItem*> taken;
    int walk = 0;
    // The temporary file already exists here, so each early return has to go through Fail to have
    // it removed.
    if (int m = TakeItems(link, false, &taken, &walk)) return Fail(link, m);
    tagLAYOUT& l = link.settings.layout;
    if (!AllocateItems(ctx, l, taken.size())) return Fail(link, 0);
    int32_t packed = 1;
    for (const LGExpandedItem* e : taken) {
        tagLAYITEM& item = l.items[l.itemCount++];
        std::snprintf(item.name, sizeof item.name, "%.60s", e->item->name);
        item.in = DataPart(*e, ctx->DefaultWord);
        if (link.format == HV_DTYPE_DATA) {
            item.out = item.in;
            // Selected items are placed one after the other without the gaps of the record:
            // lengths 5, 3 and 8 get the output positions 1, 6 and 9. Otherwise the output keeps
            // the input positions.
            if (link.outputSelected) {
                item.out.position = packed;
                packed += item.out.length;
            }
        } else {
            item.out = TextPart(item.in);
        }
    }
    return CheckAndWrite(link, nullptr) ? 1 : Fail(link, 0);
}

int BuildXmlLayoutFile(ConverterLink& link) {
    tagDATAFILE_INF* ctx = link.doc->Context();
    std::snprintf(link.settings.layoutFile, sizeof link.settings.layoutFile, "%s",
                  link.layoutPath.c_str());
    // Creating the file first shows whether the path can be written before any item is collected.
    // Whatever the file held is emptied, and from here on a failure removes it.
    if (std::FILE* f = std::fopen(link.layoutPath.c_str(), "wb")) {
        std::fclose(f);
    } else {
        link.layoutPath.clear();  // nothing of ours to remove
        return Fail(link, 49003);
    }
    std::vector<const LGExpandedItem*> taken;
    int walk = 0;
    if (int m = TakeItems(link, true, &taken, &walk)) return Fail(link, m);
    // A walk of one entry holds nothing but the record item, which an XML layout built without a
    // selection leaves out.
    if (walk <= 1) return Fail(link, 49032);
    tagLAYOUT& l = link.settings.layout;
    if (!AllocateItems(ctx, l, taken.size())) return Fail(link, 0);
    std::vector<int> cobolLevels;
    for (const LGExpandedItem* e : taken) cobolLevels.push_back(e->level);
    // Numbered over the taken items only, so levels and taken run in parallel and a level that was
    // left out uses up no number.
    const std::vector<int16_t> levels = LayoutLevels(cobolLevels);
    for (const LGExpandedItem* e : taken) {
        tagLAYITEM& item = l.items[l.itemCount];
        // The index is read before itemCount moves on, so this is the level of the item bound
        // above.
        item.level = levels[static_cast<std::size_t>(l.itemCount++)];
        std::snprintf(item.name, sizeof item.name, "%.60s", e->item->name);
        tagLAYATTR data = DataPart(*e, ctx->DefaultWord);
        if (e->elementary == '2') {
            item.repetitions = 1;
            // Blanked before TextPart runs, so that the group is marked the same way on both
            // sides.
            data.attribute = ' ';
        }
        tagLAYATTR xml = TextPart(data);
        item.in = link.import ? xml : data;
        item.out = link.import ? data : xml;
        item.xmlTag = 0;
    }
    return CheckAndWrite(link, link.owner) ? 1 : Fail(link, 0);
}

int CreateConversionFile(ConverterLink& link, const std::string& dataFile) {
    tagDATAFILE_INF* ctx = link.doc->Context();
    link.conversionPath = TemporaryFileName(ctx);
    if (link.conversionPath.empty()) {
        Warn(ctx, 49004);
        return 0;
    }
    ConvSettings& s = link.settings;
    s.leading = 0;
    s.fileMode = 0;
    switch (ctx->InCodeMode) {
        case 1:
            s.in.code = 1;
            break;
        case 2:
            s.in.code = 2;
            break;
        case 3:
            // Unicode data is named "UCS" when Ucs2EndianMode is set and "UCSB" when it is not.
            s.in.code = ctx->Ucs2EndianMode ? 4 : 7;
            break;
        default:
            s.in.code = 0;
            break;
    }
    s.in.editorFlag = 1;
    std::snprintf(s.in.fileName, sizeof s.in.fileName, "%s", dataFile.c_str());
    // The local file is described as fixed-length binary records of the document's record length.
    s.in.recordAttr = 0;
    s.in.recordLength = ctx->recordLength;
    s.in.dataType = HV_DTYPE_DATA;
    s.in.fileType = 0;
    // Of the output side only the data type is set here; the other output settings are written as
    // the caller left them in link.settings.
    s.out.dataType = link.format;
    // The writer has already shown its error, so only the unfinished file is removed.
    if (WriteConversionFile(nullptr, link.conversionPath.c_str(), &s) != 0) {
        std::remove(link.conversionPath.c_str());
        return 0;
    }
    return 1;
}

}  // namespace editor

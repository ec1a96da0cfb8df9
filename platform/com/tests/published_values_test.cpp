// Our status codes, type codes, dispatch ids, flags and interface ids against
// the published values as the mingw-w64 headers give them (read here, when
// they are installed; nothing is copied from them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "platform/com/interfaces.h"

namespace {

using namespace plat;

// When this folder is absent, the two tests that compare against the headers are skipped, not
// failed.
const char* kHeaders = "/usr/share/mingw-w64/include";

// A small index of header text, not a preprocessor: conditional blocks are not evaluated, and
// lines are taken one at a time. The constructor collects constants as raw text and ids as
// finished GUIDs; value() works out a constant when it is asked for. The first definition of a
// name wins, so the order of the file list matters.
class PublishedHeaders {
  public:
    PublishedHeaders() {
        // Returning here leaves both maps empty, which present() reports as false.
        if (!std::filesystem::is_directory(kHeaders)) return;
        // Needs white space after the name and some text after that, so empty defines and macros
        // with parameters do not match.
        const std::regex define(R"(^\s*#\s*define\s+(\w+)\s+(.+?)\s*$)");
        // Takes an enumerator that stands alone on its line with a literal value: "VT_I4 = 3,"
        // stores "3" under VT_I4. Enumerators with an implied value are not collected.
        const std::regex enumerator(R"(^\s*(\w+)\s*=\s*([-x0-9A-Fa-f]+)\s*,?\s*$)");
        // The whole macro must be on one line. The last eight bytes are captured as one group and
        // split afterwards.
        const std::regex guid(
            R"(DEFINE_GUID\((\w+),\s*0x([0-9a-fA-F]+),\s*0x([0-9a-fA-F]+),\s*0x([0-9a-fA-F]+),((?:\s*0x[0-9a-fA-F]+\s*,?){8})\))");
        for (const char* file :
             {"winerror.h", "wtypes.h", "oaidl.h", "oleauto.h", "olectl.h", "objsafe.h", "unknwn.h",
              "unknwnbase.h", "objidl.h", "objidlbase.h", "ocidl.h"}) {
            // A file that cannot be opened yields no lines, so its names are simply not found
            // later.
            std::ifstream in(std::string(kHeaders) + "/" + file);
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                // Searches within the line, so text around the macro does not matter; the other
                // two patterns must match the line as a whole. The named groups of a match point
                // into line, which stays unchanged until the next read.
                if (std::regex_search(line, m, guid)) {
                    GUID g{};
                    g.Data1 = static_cast<std::uint32_t>(std::stoul(m[2], nullptr, 16));
                    g.Data2 = static_cast<std::uint16_t>(std::stoul(m[3], nullptr, 16));
                    g.Data3 = static_cast<std::uint16_t>(std::stoul(m[4], nullptr, 16));
                    std::string bytes = m[5];
                    // The outer pattern admits exactly eight bytes, so i fills Data4 from 0 to 7
                    // in the order written.
                    std::regex byte("0x([0-9a-fA-F]+)");
                    int i = 0;
                    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), byte);
                         it != std::sregex_iterator() && i < 8; ++it)
                        g.Data4[i++] = static_cast<std::uint8_t>(std::stoul((*it)[1], nullptr, 16));
                    guids_.emplace(m[1], g);
                } else if (std::regex_match(line, m, define)) {
                    // Stored unevaluated, because the text may name a constant that is defined
                    // further on or in a later file.
                    exprs_.emplace(m[1], m[2]);
                } else if (std::regex_match(line, m, enumerator)) {
                    exprs_.emplace(m[1], m[2]);
                }
            }
        }
    }
    // Looks at the constants alone, and the interface id test relies on this same answer.
    bool present() const { return !exprs_.empty(); }

    // Each step from one name to another raises depth by one. Stopping above 8 ends definitions
    // that refer to each other in a circle, and gives no value, just as an unknown name does.
    std::optional<std::int64_t> value(const std::string& name, int depth = 0) const {
        auto it = exprs_.find(name);
        if (it == exprs_.end() || depth > 8) return std::nullopt;
        return eval(it->second, depth);
    }
    std::optional<GUID> guid(const std::string& name) const {
        auto it = guids_.find(name);
        if (it == guids_.end()) return std::nullopt;
        return it->second;
    }

  private:
    // Tries a fixed set of written forms and gives no value for anything else. Numbers must be
    // tried before aliases: "5" also fits the alias pattern and would be looked up as a name. As
    // an example, "(X + 2)" with X defined as "(-5)" goes through value() for X, gets -5 and
    // returns -3.
    std::optional<std::int64_t> eval(std::string e, int depth) const {
        // Strip comments, casts and outer parentheses.
        if (auto c = e.find("/*"); c != std::string::npos) e.erase(c);
        // Comments have to go first, since the patterns below are anchored to the end of the text.
        if (auto c = e.find("//"); c != std::string::npos) e.erase(c);
        while (!e.empty() && e.back() == ' ') e.pop_back();
        std::smatch m;
        // The patterns are static so that they are built once, and not for each constant or each
        // step of a chain.
        static const std::regex typed(R"(^_HRESULT_TYPEDEF_\((0x[0-9A-Fa-f]+)L?\)$)");
        static const std::regex cast(R"(^\(\(HRESULT\)(0x[0-9A-Fa-f]+)L?\)$)");
        // Accepts a sign, one optional pair of parentheses and integer suffixes; the suffixes stay
        // outside the captured group.
        static const std::regex number(R"(^\(?\s*(-?(?:0x[0-9A-Fa-f]+|\d+))[uUlL]*\s*\)?$)");
        static const std::regex plus(R"(^\((\w+)\s*\+\s*(\d+)\)$)");
        static const std::regex scode(
            R"(^MAKE_SCODE\(SEVERITY_ERROR,\s*FACILITY_ITF,\s*(0x[0-9A-Fa-f]+)\)$)");
        static const std::regex alias(R"(^\(?(\w+)\)?$)");
        if (std::regex_match(e, m, typed) || std::regex_match(e, m, cast))
            return static_cast<std::int32_t>(std::stoul(m[1], nullptr, 16));
        // Base 0 lets the prefix choose the radix. The result is not cut to 32 bits, so 0x80000000
        // stays positive here, while the HRESULT forms above turn negative.
        if (std::regex_match(e, m, number)) return std::stoll(m[1], nullptr, 0);
        // Puts the error bit and the interface facility above the code: 0x200 becomes 0x80040200,
        // which is -2147220992 as a signed 32-bit number.
        if (std::regex_match(e, m, scode))
            return static_cast<std::int32_t>(0x80040000u | std::stoul(m[1], nullptr, 16));
        if (std::regex_match(e, m, plus)) {
            auto base = value(m[1], depth + 1);
            // An unresolved base makes the whole sum unresolved, so a missing name is not mistaken
            // for zero.
            if (!base) return std::nullopt;
            return *base + std::stoll(m[2]);
        }
        if (std::regex_match(e, m, alias)) return value(m[1], depth + 1);
        return std::nullopt;
    }

    // Constant name to its right-hand side as text, which may still carry casts, suffixes or a
    // trailing comment.
    std::map<std::string, std::string> exprs_;
    std::map<std::string, GUID> guids_;
};

// The headers are read on the first call, and the one result is shared by the tests that need it.
const PublishedHeaders& headers() {
    static const PublishedHeaders h;
    return h;
}

// The # operator takes the name as written, before macro expansion, so the lookup key stays right
// even for a constant that is itself a macro. The cast gives enums and integers one common row
// type.
#define ROW(x) \
    { #x, static_cast < std::int64_t>(x) }

TEST(PublishedValues, StatusCodesTypeCodesDispatchIdsAndFlags) {
    if (!headers().present())
        GTEST_SKIP() << "mingw-w64 headers not installed (" << kHeaders << ")";
    // A new row needs a name that our headers define and that the listed published headers give in
    // a form eval() can read.
    const std::pair<const char*, std::int64_t> rows[] = {
        ROW(S_OK),
        ROW(S_FALSE),
        ROW(E_NOTIMPL),
        ROW(E_NOINTERFACE),
        ROW(E_POINTER),
        ROW(E_ABORT),
        ROW(E_FAIL),
        ROW(E_UNEXPECTED),
        ROW(E_ACCESSDENIED),
        ROW(E_HANDLE),
        ROW(E_OUTOFMEMORY),
        ROW(E_INVALIDARG),
        ROW(DISP_E_UNKNOWNINTERFACE),
        ROW(DISP_E_MEMBERNOTFOUND),
        ROW(DISP_E_PARAMNOTFOUND),
        ROW(DISP_E_TYPEMISMATCH),
        ROW(DISP_E_UNKNOWNNAME),
        ROW(DISP_E_NONAMEDARGS),
        ROW(DISP_E_BADVARTYPE),
        ROW(DISP_E_EXCEPTION),
        ROW(DISP_E_OVERFLOW),
        ROW(DISP_E_BADINDEX),
        ROW(DISP_E_UNKNOWNLCID),
        ROW(DISP_E_ARRAYISLOCKED),
        ROW(DISP_E_BADPARAMCOUNT),
        ROW(DISP_E_PARAMNOTOPTIONAL),
        ROW(TYPE_E_ELEMENTNOTFOUND),
        ROW(TYPE_E_LIBNOTREGISTERED),
        ROW(TYPE_E_CANTLOADLIBRARY),
        ROW(CLASS_E_NOAGGREGATION),
        ROW(CLASS_E_CLASSNOTAVAILABLE),
        ROW(REGDB_E_READREGDB),
        ROW(REGDB_E_WRITEREGDB),
        ROW(REGDB_E_CLASSNOTREG),
        ROW(REGDB_E_IIDNOTREG),
        ROW(CONNECT_E_NOCONNECTION),
        ROW(CONNECT_E_ADVISELIMIT),
        ROW(CONNECT_E_CANNOTCONNECT),
        ROW(CONNECT_E_OVERRIDDEN),
        ROW(SELFREG_E_TYPELIB),
        ROW(SELFREG_E_CLASS),
        ROW(CO_E_NOTINITIALIZED),
        ROW(CO_E_CLASSSTRING),
        ROW(CO_E_DLLNOTFOUND),
        ROW(CO_E_ERRORINDLL),
        ROW(CO_E_OBJNOTCONNECTED),
        ROW(RPC_E_CHANGED_MODE),
        ROW(RPC_E_WRONG_THREAD),
        ROW(STG_E_INVALIDFUNCTION),
        ROW(STG_E_SEEKERROR),
        ROW(STG_E_MEDIUMFULL),
        ROW(STG_E_INVALIDPOINTER),
        ROW(VT_EMPTY),
        ROW(VT_NULL),
        ROW(VT_I2),
        ROW(VT_I4),
        ROW(VT_R4),
        ROW(VT_R8),
        ROW(VT_CY),
        ROW(VT_DATE),
        ROW(VT_BSTR),
        ROW(VT_DISPATCH),
        ROW(VT_ERROR),
        ROW(VT_BOOL),
        ROW(VT_VARIANT),
        ROW(VT_UNKNOWN),
        ROW(VT_DECIMAL),
        ROW(VT_I1),
        ROW(VT_UI1),
        ROW(VT_UI2),
        ROW(VT_UI4),
        ROW(VT_I8),
        ROW(VT_UI8),
        ROW(VT_INT),
        ROW(VT_UINT),
        ROW(VT_VOID),
        ROW(VT_HRESULT),
        ROW(VT_PTR),
        ROW(VT_SAFEARRAY),
        ROW(VT_USERDEFINED),
        ROW(VT_LPSTR),
        ROW(VT_LPWSTR),
        ROW(VT_ARRAY),
        ROW(VT_BYREF),
        ROW(VT_TYPEMASK),
        ROW(DISPID_UNKNOWN),
        ROW(DISPID_VALUE),
        ROW(DISPID_PROPERTYPUT),
        ROW(DISPID_NEWENUM),
        ROW(DISPID_EVALUATE),
        ROW(DISPID_CONSTRUCTOR),
        ROW(DISPID_DESTRUCTOR),
        ROW(DISPID_COLLECT),
        ROW(DISPATCH_METHOD),
        ROW(DISPATCH_PROPERTYGET),
        ROW(DISPATCH_PROPERTYPUT),
        ROW(DISPATCH_PROPERTYPUTREF),
        ROW(VARIANT_NOVALUEPROP),
        ROW(VARIANT_ALPHABOOL),
        ROW(FADF_BSTR),
        ROW(FADF_UNKNOWN),
        ROW(FADF_DISPATCH),
        ROW(FADF_VARIANT),
        ROW(FADF_HAVEVARTYPE),
        ROW(PARAMFLAG_FIN),
        ROW(PARAMFLAG_FOUT),
        ROW(PARAMFLAG_FLCID),
        ROW(PARAMFLAG_FRETVAL),
        ROW(PARAMFLAG_FOPT),
        ROW(PARAMFLAG_FHASDEFAULT),
        ROW(TYPEFLAG_FAPPOBJECT),
        ROW(TYPEFLAG_FCANCREATE),
        ROW(TYPEFLAG_FHIDDEN),
        ROW(TYPEFLAG_FDUAL),
        ROW(TYPEFLAG_FNONEXTENSIBLE),
        ROW(TYPEFLAG_FOLEAUTOMATION),
        ROW(TYPEFLAG_FDISPATCHABLE),
        ROW(IMPLTYPEFLAG_FDEFAULT),
        ROW(IMPLTYPEFLAG_FSOURCE),
        ROW(TKIND_ENUM),
        ROW(TKIND_INTERFACE),
        ROW(TKIND_DISPATCH),
        ROW(TKIND_COCLASS),
        ROW(FUNC_PUREVIRTUAL),
        ROW(FUNC_DISPATCH),
        ROW(INVOKE_FUNC),
        ROW(INVOKE_PROPERTYGET),
        ROW(INVOKE_PROPERTYPUT),
        ROW(INVOKE_PROPERTYPUTREF),
        ROW(VAR_CONST),
        ROW(SYS_WIN64),
        ROW(INTERFACESAFE_FOR_UNTRUSTED_CALLER),
        ROW(INTERFACESAFE_FOR_UNTRUSTED_DATA),
        ROW(GUIDKIND_DEFAULT_SOURCE_DISP_IID),
        ROW(STREAM_SEEK_SET),
        ROW(STREAM_SEEK_CUR),
        ROW(STREAM_SEEK_END),
        ROW(STGTY_STREAM),
        ROW(STATFLAG_NONAME),
    };
    for (const auto& [name, ours] : rows) {
        SCOPED_TRACE(name);
        auto published = headers().value(name);
        // Must stop here, because the next line reads the value. A missing name therefore ends the
        // test, while a wrong value is reported and the loop goes on.
        ASSERT_TRUE(published.has_value()) << "not found in the headers";
        // Both sides are cut to 32 bits, since the same status may be held signed or unsigned:
        // 0x80004005 is 2147500037 in one form and -2147467259 in the other.
        EXPECT_EQ(static_cast<std::int32_t>(*published), static_cast<std::int32_t>(ours));
    }
}

// Keeps the address of the id, so x must be a named object that outlives the table.
#define IIDROW(x) \
    { #x, &x }

TEST(PublishedValues, InterfaceIds) {
    if (!headers().present())
        GTEST_SKIP() << "mingw-w64 headers not installed (" << kHeaders << ")";
    const std::pair<const char*, const IID*> rows[] = {
        IIDROW(IID_IUnknown),
        IIDROW(IID_IClassFactory),
        IIDROW(IID_IMarshal),
        IIDROW(IID_IStream),
        IIDROW(IID_ISequentialStream),
        IIDROW(IID_IDispatch),
        IIDROW(IID_ITypeInfo),
        IIDROW(IID_ITypeLib),
        IIDROW(IID_IEnumVARIANT),
        IIDROW(IID_ICreateErrorInfo),
        IIDROW(IID_IErrorInfo),
        IIDROW(IID_ISupportErrorInfo),
        IIDROW(IID_IConnectionPointContainer),
        IIDROW(IID_IConnectionPoint),
        IIDROW(IID_IEnumConnectionPoints),
        IIDROW(IID_IEnumConnections),
        IIDROW(IID_IProvideClassInfo),
        IIDROW(IID_IProvideClassInfo2),
        IIDROW(IID_IObjectSafety),
    };
    for (const auto& [name, ours] : rows) {
        SCOPED_TRACE(name);
        auto published = headers().guid(name);
        ASSERT_TRUE(published.has_value()) << "not found in the headers";
        // Compared as text, so a mismatch prints both ids in readable form.
        EXPECT_EQ(GuidToString(*published), GuidToString(*ours));
    }
}

// Needs no installed headers, so it runs even where the other two tests are skipped. The numbers
// assume 8-byte pointers.
TEST(PublishedValues, StructureSizesOfTheBinaryStandard) {
    // Sizes on a 64-bit system, as the binary standard fixes them.
    EXPECT_EQ(sizeof(VARIANT), 24u);
    // Two pointers and two 32-bit counts: 16 + 8.
    EXPECT_EQ(sizeof(DISPPARAMS), 24u);
    // Padding counts here: two 16-bit fields padded to 8, three strings for 24, the help context
    // padded to 8, two pointers for 16 and the status padded to 8 make 64.
    EXPECT_EQ(sizeof(EXCEPINFO), 64u);
    EXPECT_EQ(sizeof(GUID), 16u);
    // An 8-byte pointer and a 4-byte cookie, padded to 16 so that array elements stay aligned.
    EXPECT_EQ(sizeof(CONNECTDATA), 16u);
}

}  // namespace

// comcli: a late-bound script client of automation servers, for trying a
// server by hand and for testing it from scripts.
//
//   comcli <script>      (or "-" for standard input)
//
// A script has one command a line ('#' starts a comment):
//   create <var> <ProgID or {CLSID}>      a new object ("! <HRESULT>": must fail)
//   get <var>.<Name> [args]               reads a property (with its arguments)
//   put <var>.<Name> [args] = <value>     sets a property
//   putref <var>.<Name> [args] = <value>  sets a property to an object
//   call <var>.<Name> [args]              calls a method
//   enum <var>.<Name> [args]              lists what the enumerator it gives holds
//   advise <var>                          prints the object's default events
//   unadvise <var>
//   release <var>
//   echo <text>
// Arguments and values: numbers (42, 2.5), "texts" (with \" and \\),
// true, false, null, empty, missing (an omitted optional argument), and $var
// for an object. get, call and enum may end in "-> <var>" (the result is
// kept in that variable), "== <value>" (the result printed must be that) or
// "! <HRESULT>" (the call must fail with it).
//
// Each result is printed ("c.Value = 5"), each failure with its HRESULT and
// the error information's source and description; events as
// "event Name(args)". Exit codes: 0 every command did what it should, 1 one
// did not (the script goes on), 2 the script cannot be read or a line is
// malformed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/automation.h"
#include "platform/com/events.h"
#include "platform/com/registration.h"

using namespace plat;

namespace {

// The buffer needs 11 characters: "0x", eight digits and the terminator. The cast keeps the bits
// of a negative HRESULT, so E_NOTIMPL comes out as 0x80004001.
std::string hex(HRESULT hr) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    return buf;
}

// Writes a value in the spelling a script uses, because invoke() compares this text with the word
// after "==". VT_BYREF and VT_ARRAY are flags added to a base type, so they are tested before the
// switch, whose cases match plain types.
std::string show(const VARIANT& v) {
    if (v.vt & VT_BYREF) {
        VARIANT value;
        VariantInit(&value);
        // VariantCopyInd yields a copy without the reference, which this function owns and clears
        // once the recursive call has formatted it.
        if (FAILED(VariantCopyInd(&value, &v))) return "(reference)";
        std::string s = show(value);
        VariantClear(&value);
        return s;
    }
    if (v.vt & VT_ARRAY) return "(array)";
    switch (v.vt) {
        case VT_EMPTY:
            return "empty";
        case VT_NULL:
            return "null";
        case VT_BOOL:
            return v.boolVal ? "true" : "false";
        case VT_BSTR: {
            std::string out = "\"";
            for (char c : BstrToUtf8(v.bstrVal)) {
                // Quotes and backslashes are escaped again, so a"b is shown as "a\"b", the same
                // characters that words() keeps for such a text in a script.
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            return out + "\"";
        }
        case VT_DISPATCH:
        case VT_UNKNOWN:
            return v.punkVal ? "(object)" : "nothing";
        case VT_ERROR:
            return v.scode == DISP_E_PARAMNOTFOUND ? "missing" : "error " + hex(v.scode);
        default: {
            VARIANT text;
            VariantInit(&text);
            // Numbers end up here and are shown without quotes, an I4 of 5 as 5. A type with no
            // string form becomes "(value)" instead of an error.
            if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR))) return "(value)";
            std::string s = BstrToUtf8(text.bstrVal);
            VariantClear(&text);
            return s;
        }
    }
}

// Splits a line into words; "..." is one word (kept with its quotes).
bool words(const std::string& line, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank, so scripts with CRLF line ends read the same as
        // others.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A comment starts where a word could start: a#b stays one word, and a '#' between quotes
        // is part of the text.
        if (line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            w += line[i++];
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                // The backslash and the character after it are copied as a pair, so an escaped
                // quote does not close the text. The backslash stays in the word, and value()
                // removes it later.
                if (c == '\\' && i < line.size()) {
                    w += c;
                    w += line[i++];
                    continue;
                }
                w += c;
                if (c == '"') {
                    closed = true;
                    break;
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
        }
        out.push_back(w);
    }
    return true;
}

// The sink that prints the events of one object: it answers IDispatch and
// the source interface it was made for.
class PrintingSink : public ObjectRoot, public IDispatch {
  public:
    // IDispatch is matched by its own entry; the second entry hands the decision to source(),
    // because the event interface is known only at run time and cannot be listed in a static
    // table.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(PrintingSink, IDispatch),
            PLAT_INTERFACE_ANY(&PrintingSink::source),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // Accepts just the interface id stored in iid_ and answers with the IDispatch pointer, since
    // the event interface is a dispatch interface called through Invoke. The reference added here
    // belongs to the caller.
    static HRESULT source(void* self, REFIID riid, void** ppv) {
        auto* sink = static_cast<PrintingSink*>(self);
        if (!IsEqualGUID(riid, sink->iid_)) return E_NOINTERFACE;
        sink->AddRef();
        *ppv = static_cast<IDispatch*>(sink);
        return S_OK;
    }
    HRESULT GetTypeInfoCount(UINT* n) override {
        if (!n) return E_POINTER;
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        // The number is the fallback name, used when there is no type information or it does not
        // know the id.
        std::string name = std::to_string(id);
        if (info_) {
            BSTR n = nullptr;
            UINT count = 0;
            if (SUCCEEDED(info_->GetNames(id, &n, 1, &count)) && count == 1) name = BstrToUtf8(n);
            SysFreeString(n);
        }
        std::string line = "event " + name + "(";
        // DISPPARAMS holds arguments last to first, so counting down prints them in their declared
        // order: with cArgs 2, rgvarg[1] comes first, then rgvarg[0]. Null parameters count as no
        // arguments.
        for (UINT i = p ? p->cArgs : 0; i > 0; --i) {
            line += show(p->rgvarg[i - 1]);
            if (i > 1) line += ", ";
        }
        std::printf("%s)\n", line.c_str());
        std::fflush(stdout);
        return S_OK;
    }
    // Both fields are filled by advise() before the sink is connected: iid_ because the connection
    // point asks the sink for that interface, info_ because event names are looked up in it. info_
    // may stay null.
    IID iid_ = IID_NULL;
    ComPtr<ITypeInfo> info_;
};

// A live event connection. The cookie has meaning only to the connection point that issued it, so
// the two are kept together for Unadvise.
struct Advised {
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
};

// Runs a script line by line against two maps keyed by variable name: the values held and the
// event connections. A command that fails at run time sets failed_ and lets the script go on,
// while a malformed line ends the run at once with code 2.
class Interpreter {
  public:
    int run(std::istream& in) {
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::vector<std::string> w;
            if (!words(line, w)) return malformed(lineNo, "a text without its closing quote");
            if (w.empty()) continue;
            if (!command(w, lineNo)) return 2;
            std::fflush(stdout);
        }
        // Connections are closed while their connection points are still held, and before the
        // variables let go of the objects that send the events.
        for (auto& [name, a] : advised_) a.point->Unadvise(a.cookie);
        advised_.clear();
        vars_.clear();
        return failed_ ? 1 : 0;
    }

  private:
    int malformed(int line, const std::string& why) {
        std::fprintf(stderr, "comcli: line %d: %s\n", line, why.c_str());
        return 2;
    }

    // A value word as a VARIANT; false when it is not one.
    bool value(const std::string& w, VARIANT* v) {
        // Initialised before any parsing, so the word "empty" needs no more work and VariantCopy
        // below gets a valid destination.
        VariantInit(v);
        if (w.size() >= 2 && w.front() == '"' && w.back() == '"') {
            std::string text;
            for (std::size_t i = 1; i + 1 < w.size(); ++i) {
                // Drops the backslash and keeps the next character, unless the backslash is the
                // last one before the closing quote. The word "a\"b" becomes the text a"b.
                if (w[i] == '\\' && i + 2 < w.size()) ++i;
                text += w[i];
            }
            v->vt = VT_BSTR;
            v->bstrVal = SysAllocStringUtf8(text);
            return true;
        }
        if (w == "true" || w == "false") {
            v->vt = VT_BOOL;
            v->boolVal = w == "true" ? VARIANT_TRUE : VARIANT_FALSE;
            return true;
        }
        if (w == "null") {
            v->vt = VT_NULL;
            return true;
        }
        if (w == "empty") return true;
        if (w == "missing") {
            v->vt = VT_ERROR;
            v->scode = DISP_E_PARAMNOTFOUND;
            return true;
        }
        if (w.size() > 1 && w[0] == '$') {
            // An unknown variable makes the word "not a value", which invoke() treats as a
            // malformed line. The copy has its own reference, so clearing the argument leaves the
            // variable intact.
            auto it = vars_.find(w.substr(1));
            if (it == vars_.end()) return false;
            return SUCCEEDED(VariantCopy(v, &it->second));
        }
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocStringUtf8(w);
        // Without a point or exponent the word is tried as an I4 first and as an R8 if that fails:
        // 42 stays an integer, 3000000000 exceeds the I4 range and becomes a real, and 1e3 goes
        // straight to R8. A word that neither conversion accepts is not a value.
        const bool whole = w.find_first_of(".eE") == std::string::npos;
        HRESULT hr = VariantChangeType(v, &text, 0, whole ? VT_I4 : VT_R8);
        if (FAILED(hr) && whole) hr = VariantChangeType(v, &text, 0, VT_R8);
        VariantClear(&text);
        return SUCCEEDED(hr);
    }

    // Returns a borrowed pointer without adding a reference; it is good for as long as the
    // variable keeps its value. Null covers an unknown name, a value that is not an object and an
    // empty object alike.
    IDispatch* object(const std::string& name) {
        auto it = vars_.find(name);
        if (it == vars_.end() || it->second.vt != VT_DISPATCH || !it->second.pdispVal)
            return nullptr;
        return it->second.pdispVal;
    }

    // The exception record is read only for DISP_E_EXCEPTION, the code with which a server says
    // that it filled the record in.
    void report(const std::string& what, HRESULT hr, const EXCEPINFO* e) {
        std::string line = what + " failed: " + hex(hr) + " " + HResultText(hr);
        if (hr == DISP_E_EXCEPTION && e) {
            line += "\n  error " + hex(e->scode) + ": ";
            if (e->bstrSource) line += BstrToUtf8(e->bstrSource) + ": ";
            line += BstrToUtf8(e->bstrDescription);
        }
        std::printf("%s\n", line.c_str());
    }

    // The result tells whether the line was well formed, not whether the command worked: false
    // stops the script, while failures return true after setting failed_.
    bool command(const std::vector<std::string>& w, int lineNo) {
        const std::string& verb = w[0];
        if (verb == "echo") {
            std::string text;
            // The text is rebuilt from the words, so runs of blanks shrink to one space and quotes
            // are printed as written.
            for (std::size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
            std::printf("%s\n", text.c_str());
            return true;
        }
        if (verb == "create" && w.size() == 3) return create(w[1], w[2], "");
        if (verb == "create" && w.size() == 5 && w[3] == "!") return create(w[1], w[2], w[4]);
        if (verb == "release" && w.size() == 2) {
            advised_.erase(w[1]);
            vars_.erase(w[1]);
            return true;
        }
        if (verb == "advise" && w.size() == 2) return advise(w[1]);
        if (verb == "unadvise" && w.size() == 2) {
            auto it = advised_.find(w[1]);
            if (it == advised_.end()) {
                std::printf("unadvise %s: not advised\n", w[1].c_str());
                failed_ = true;
                return true;
            }
            const HRESULT hr = it->second.point->Unadvise(it->second.cookie);
            advised_.erase(it);
            if (FAILED(hr)) report("unadvise " + w[1], hr, nullptr), failed_ = true;
            return true;
        }
        if ((verb == "get" || verb == "put" || verb == "putref" || verb == "call" ||
             verb == "enum") &&
            w.size() >= 2)
            return invoke(w, lineNo);
        malformed(lineNo, "unknown command or wrong number of words: " + verb);
        return false;
    }

    // Takes either a CLSID in braces or a ProgID: the text is parsed as a GUID first, and looked
    // up as a ProgID if that fails. An empty expectFail means that creation should succeed.
    bool create(const std::string& var, const std::string& name, const std::string& expectFail) {
        CLSID clsid{};
        HRESULT hr = GuidFromString(name, &clsid)
                         ? S_OK
                         : CLSIDFromProgID(Utf8ToUtf16(name).c_str(), &clsid);
        ComPtr<IDispatch> d;
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, d.PutVoid());
        if (FAILED(hr)) {
            report("create " + name, hr, nullptr);
            // Adds the layer's own explanation, when it has one, because the HRESULT alone may not
            // say why a server could not be loaded.
            const std::string why = ComLoadErrorText();
            if (!why.empty()) std::printf("  %s\n", why.c_str());
            // Base 0 lets the script write the code as 0x80004005 or in decimal. The HRESULT is
            // cast to unsigned because a negative value would otherwise be sign-extended where
            // unsigned long has 64 bits, and would not match.
            if (expectFail.empty() ||
                std::strtoul(expectFail.c_str(), nullptr, 0) != static_cast<unsigned>(hr))
                failed_ = true;
            return true;
        }
        if (!expectFail.empty()) {
            std::printf("create %s succeeded; expected %s\n", name.c_str(), expectFail.c_str());
            failed_ = true;
        }
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        // Detach passes the pointer's reference to v, and VariantClear below gives it up after the
        // variable has been set.
        v.pdispVal = d.Detach();
        vars_[var] = ComVariant(v);
        VariantClear(&v);
        std::printf("created %s (%s)\n", var.c_str(), GuidToString(clsid).c_str());
        return true;
    }

    // Connects a printing sink to the object's default event interface. The steps form a chain on
    // hr: class information gives the interface id, the container finds the connection point for
    // it, and the sink is advised there. The first failure skips the rest and is reported once at
    // the end.
    bool advise(const std::string& var) {
        IDispatch* d = object(var);
        if (d == nullptr) {
            std::printf("advise %s: no such object\n", var.c_str());
            failed_ = true;
            return true;
        }
        ComPtr<IProvideClassInfo2> ci;
        ComPtr<IConnectionPointContainer> cpc;
        GUID source{};
        HRESULT hr = d->QueryInterface(IID_IProvideClassInfo2, ci.PutVoid());
        if (SUCCEEDED(hr)) hr = ci->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source);
        if (SUCCEEDED(hr)) hr = d->QueryInterface(IID_IConnectionPointContainer, cpc.PutVoid());
        Advised a;
        if (SUCCEEDED(hr)) hr = cpc->FindConnectionPoint(source, a.point.Put());
        ComPtr<ComObject<PrintingSink>> sink;
        if (SUCCEEDED(hr)) {
            sink.Attach(ComObject<PrintingSink>::Make(LayerModule(), &hr));
            if (sink) {
                sink->AddRef();
                // Must be set before Advise, during which the connection point queries the sink
                // for this interface; with IID_NULL still in place the sink would refuse it.
                sink->iid_ = source;
                // Names of the events from the class's type information.
                ComPtr<ITypeInfo> cls;
                // Type information serves the event names alone, so a failure in this block does
                // not stop the connection; events are then printed with their numbers.
                if (SUCCEEDED(ci->GetClassInfo(cls.Put()))) {
                    TYPEATTR* attr = nullptr;
                    if (SUCCEEDED(cls->GetTypeAttr(&attr))) {
                        // Goes through the interfaces the class lists and keeps the description
                        // whose GUID equals the source interface. An entry that cannot be resolved
                        // is skipped.
                        for (UINT i = 0; i < attr->cImplTypes; ++i) {
                            HREFTYPE ref = 0;
                            ComPtr<ITypeInfo> t;
                            if (FAILED(cls->GetRefTypeOfImplType(i, &ref)) ||
                                FAILED(cls->GetRefTypeInfo(ref, t.Put())))
                                continue;
                            TYPEATTR* ta = nullptr;
                            if (SUCCEEDED(t->GetTypeAttr(&ta))) {
                                if (IsEqualGUID(ta->guid, source)) sink->info_ = t;
                                // Every TYPEATTR obtained must be returned to the ITypeInfo that
                                // gave it, whether or not the GUID matched.
                                t->ReleaseTypeAttr(ta);
                            }
                        }
                        cls->ReleaseTypeAttr(attr);
                    }
                }
                hr = a.point->Advise(static_cast<IDispatch*>(sink.Get()), &a.cookie);
            }
        }
        if (FAILED(hr)) {
            report("advise " + var, hr, nullptr);
            failed_ = true;
            return true;
        }
        std::printf("advised %s (cookie %u)\n", var.c_str(), static_cast<unsigned>(a.cookie));
        advised_[var] = std::move(a);
        return true;
    }

    // Serves get, put, putref, call and enum. It sorts the words, converts the arguments, resolves
    // the member name to a DISPID and calls Invoke, then prints, checks and stores the result.
    // Errors in the line itself return false, and a call that fails is reported and returns true.
    bool invoke(const std::vector<std::string>& w, int lineNo) {
        const std::string& verb = w[0];
        const std::size_t dot = w[1].find('.');
        // The comma operator prints the message through malformed() and then returns false,
        // discarding its exit code; run() supplies the 2.
        if (dot == std::string::npos) return malformed(lineNo, "<var>.<Name> expected"), false;
        const std::string var = w[1].substr(0, dot), member = w[1].substr(dot + 1);
        // Split the words after the member: arguments, "= value", "-> var", "== value", "! hr".
        std::vector<std::string> args;
        std::string assign, keep, expect, expectFail;
        for (std::size_t i = 2; i < w.size(); ++i) {
            // Consumes the word after an operator by advancing the loop's own index, so that word
            // is not seen again as an argument. It returns false when the line ends at the
            // operator.
            auto take = [&](std::string& into) {
                if (i + 1 >= w.size()) return false;
                into = w[++i];
                return true;
            };
            if (w[i] == "=" && (verb == "put" || verb == "putref")) {
                if (!take(assign)) return malformed(lineNo, "a value expected after '='"), false;
            } else if (w[i] == "->") {
                if (!take(keep)) return malformed(lineNo, "a variable expected after '->'"), false;
            } else if (w[i] == "==") {
                if (!take(expect)) return malformed(lineNo, "a value expected after '=='"), false;
            } else if (w[i] == "!") {
                if (!take(expectFail))
                    return malformed(lineNo, "an HRESULT expected after '!'"), false;
            } else {
                args.push_back(w[i]);
            }
        }
        // Empty means that no value was given. An empty text still passes, because its word keeps
        // the quotes and so has two characters.
        if ((verb == "put" || verb == "putref") && assign.empty())
            return malformed(lineNo, "'= value' expected"), false;
        IDispatch* d = object(var);
        if (d == nullptr) {
            std::printf("%s: no such object\n", w[1].c_str());
            failed_ = true;
            return true;
        }
        std::vector<VARIANT> argv;  // reversed
        auto clearArgs = [&] {
            for (auto& a : argv) VariantClear(&a);
        };
        // The assigned value joins as the last argument, which the reversal below turns into the
        // first. For put c.Item 1 = 5 the words 1, 5 become argv {5, 1}.
        if (!assign.empty()) args.push_back(assign);
        for (auto it = args.rbegin(); it != args.rend(); ++it) {
            VARIANT v;
            if (!value(*it, &v)) {
                // The arguments converted so far own strings or references and are released before
                // leaving.
                clearArgs();
                return malformed(lineNo, "not a value: " + *it), false;
            }
            argv.push_back(v);
        }
        // Kept in a named variable because names[0] points into its buffer until GetIDsOfNames
        // returns.
        const std::u16string wide = Utf8ToUtf16(member);
        LPOLESTR names[1] = {const_cast<LPOLESTR>(wide.c_str())};
        DISPID id = 0;
        HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
        DISPID putId = DISPID_PROPERTYPUT;
        const bool isPut = verb == "put" || verb == "putref";
        // Automation expects the new value of a property put as a named argument with the id
        // DISPID_PROPERTYPUT. Named arguments come first in the array, which is where the reversal
        // placed the value. The other verbs pass no named arguments.
        DISPPARAMS params{argv.data(), isPut ? &putId : nullptr, static_cast<UINT>(argv.size()),
                          isPut ? 1u : 0u};
        const WORD flags = verb == "put"      ? DISPATCH_PROPERTYPUT
                           : verb == "putref" ? DISPATCH_PROPERTYPUTREF
                           : verb == "call"   ? DISPATCH_METHOD
                                              : DISPATCH_PROPERTYGET;
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO e{};
        UINT argErr = 0;
        if (SUCCEEDED(hr)) hr = d->Invoke(id, IID_NULL, 0, flags, &params, &result, &e, &argErr);
        // Invoke leaves the arguments with the caller, so they are released on success and failure
        // alike, as well as when the name lookup failed and Invoke was not called.
        clearArgs();
        const std::string what = verb + " " + w[1];
        if (FAILED(hr)) {
            // Reported before ClearExcepInfo, which releases the strings that the report reads.
            report(what, hr, &e);
            if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW)
                std::printf("  argument %u\n", argErr + 1);
            ClearExcepInfo(&e);
            if (expectFail.empty() ||
                std::strtoul(expectFail.c_str(), nullptr, 0) != static_cast<unsigned>(hr))
                failed_ = true;
            return true;
        }
        ClearExcepInfo(&e);
        // A call that was expected to fail but succeeded marks the script as failed, yet its
        // result is still shown and stored below.
        if (!expectFail.empty()) {
            std::printf("%s succeeded; expected %s\n", what.c_str(), expectFail.c_str());
            failed_ = true;
        }
        if (verb == "enum") {
            enumerate(what, result);
        } else if (verb == "call" && result.vt == VT_EMPTY && expect.empty()) {
            std::printf("%s done\n", w[1].c_str());
        } else if (!isPut || result.vt != VT_EMPTY) {
            const std::string shown = show(result);
            std::printf("%s = %s\n", w[1].c_str(), shown.c_str());
            // Compares spellings, not values: the expected word is taken as written, so a string
            // needs its quotes and a real must look as show() prints it.
            if (!expect.empty() && shown != expect) {
                std::printf("  expected %s\n", expect.c_str());
                failed_ = true;
            }
        }
        // Stored after the last use of the borrowed pointer d, so get c.Next -> c may replace the
        // very object it was called on.
        if (!keep.empty()) {
            vars_[keep] = ComVariant(result);
        }
        VariantClear(&result);
        return true;
    }

    // Lists the items of an enumerator returned as VT_UNKNOWN or VT_DISPATCH. Reading punkVal
    // suits both, since IDispatch derives from IUnknown and the union members share storage. The
    // result still belongs to invoke(), which can store it and then clears it.
    void enumerate(const std::string& what, VARIANT& result) {
        ComPtr<IEnumVARIANT> e;
        HRESULT hr = (result.vt == VT_UNKNOWN || result.vt == VT_DISPATCH) && result.punkVal
                         ? result.punkVal->QueryInterface(IID_IEnumVARIANT, e.PutVoid())
                         : E_NOINTERFACE;
        if (FAILED(hr)) {
            report(what, hr, nullptr);
            failed_ = true;
            return;
        }
        VARIANT item;
        ULONG n = 0;
        int index = 0;
        // Asks for one item at a time. Next returns S_OK only when it delivered as many as
        // requested, so S_FALSE at the end, or an error, stops the loop. Each item is owned here
        // and cleared after printing.
        while (e->Next(1, &item, &n) == S_OK && n == 1) {
            std::printf("  [%d] %s\n", index++, show(item).c_str());
            VariantClear(&item);
        }
        std::printf("%s: %d items\n", what.c_str(), index);
    }

    std::map<std::string, ComVariant> vars_;
    std::map<std::string, Advised> advised_;
    bool failed_ = false;
};

}  // namespace

// Initialises the component layer before any script command runs and passes on the code from
// run(). A wrong argument count, a failed start or an unreadable script gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: comcli <script> (or - for standard input)\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        std::fprintf(stderr, "comcli: cannot initialise the component layer\n");
        return 2;
    }
    int rc = 0;
    {
        // The interpreter lives in an inner block so that the objects it still holds are released
        // before the final CoUninitialize, after which no component may be called.
        Interpreter interpreter;
        if (std::string(argv[1]) == "-") {
            rc = interpreter.run(std::cin);
        } else {
            std::ifstream in(argv[1]);
            if (!in) {
                std::fprintf(stderr, "comcli: cannot read %s\n", argv[1]);
                CoUninitialize();
                return 2;
            }
            rc = interpreter.run(in);
        }
    }
    CoUninitialize();
    return rc;
}

// comidl: an interface description (a subset of standard IDL) -> the C++
// interface classes and the type-library tables of an automation server.
//
//   comidl <description.idl> <out.h> <out.cpp> [namespace]
//
// The subset: import and importlib lines (skipped), one library block with
// typedef'd enums (constants with helpstring), interfaces (object, uuid, dual, oleautomation,
// nonextensible, hidden; members with id, propget, propput, propputref,
// helpstring; parameters with in, out, retval, optional, defaultvalue),
// dispinterfaces (methods only) and coclasses (default, source,
// noncreatable). Types: long, short, int, unsigned long/short/char, byte,
// BYTE, hyper, double, float, BSTR, VARIANT, VARIANT_BOOL, DATE, CY, SCODE,
// IUnknown, IDispatch, the library's enums and interfaces, SAFEARRAY(type).
//
// The header gives the ids (LIBID_, IID_, DIID_, CLSID_), the enums, one
// abstract class per interface with its members in slot order (properties
// as get_/put_/putref_), and `kTypeLib_<library>`. The source gives the
// tables, one call function per member, and announces the library when the
// module that holds it loads. Errors name the file and line and end with
// exit code 1, leaving no output files.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token {
    enum Kind { Ident, Number, String, Punct, End } kind = End;
    std::string text;
    int line = 0;
};

struct Failure {
    int line;
    std::string message;
};

class Lexer {
  public:
    explicit Lexer(std::string text) : text_(std::move(text)) {}
    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            skip();
            Token t;
            t.line = line_;
            if (pos_ >= text_.size()) {
                out.push_back(t);
                return out;
            }
            const char c = text_[pos_];
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.kind = Token::Ident;
                while (
                    pos_ < text_.size() &&
                    (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
                    t.text += text_[pos_++];
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '-' && pos_ + 1 < text_.size() &&
                        std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
                t.kind = Token::Number;
                t.text += text_[pos_++];
                while (pos_ < text_.size() &&
                       (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                        text_[pos_] == '.' || text_[pos_] == '-'))
                    t.text += text_[pos_++];
            } else if (c == '"') {
                t.kind = Token::String;
                ++pos_;
                while (pos_ < text_.size() && text_[pos_] != '"') {
                    if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
                    if (text_[pos_] == '\n') ++line_;
                    t.text += text_[pos_++];
                }
                if (pos_ >= text_.size())
                    throw Failure{t.line, "a string without its closing quote"};
                ++pos_;
            } else {
                t.kind = Token::Punct;
                t.text = c;
                ++pos_;
            }
            out.push_back(t);
        }
    }

  private:
    void skip() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (text_.compare(pos_, 2, "//") == 0) {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (text_.compare(pos_, 2, "/*") == 0) {
                const std::size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string::npos) throw Failure{line_, "a comment without its end"};
                for (std::size_t i = pos_; i < end; ++i)
                    if (text_[i] == '\n') ++line_;
                pos_ = end + 2;
            } else {
                break;
            }
        }
    }
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

using Attrs = std::map<std::string, std::string>;  // name -> argument text ("" when none)

struct TypeRef {
    std::string name;  // IDL name (after "unsigned " folding), or the element type of a SAFEARRAY
    bool safearray = false;
    int pointers = 0;
};

struct Param {
    Attrs attrs;
    TypeRef type;
    std::string name;
};

struct Member {
    Attrs attrs;
    std::string name;
    std::vector<Param> params;
    int line = 0;
};

struct Constant {
    std::string name;
    long long value;
    std::string doc;  // its helpstring, "" when none
};

struct Type {
    enum Kind { Enum, Interface, Dispinterface, Coclass } kind;
    Attrs attrs;
    std::string name;
    std::string base;  // interfaces
    std::vector<Member> members;
    std::vector<Constant> values;                       // enums
    std::vector<std::pair<Attrs, std::string>> impls;  // coclasses
    int line = 0;
};

struct Library {
    Attrs attrs;
    std::string name;
    std::vector<Type> types;
};

class Parser {
  public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    Library run() {
        Library lib;
        bool found = false;
        while (peek().kind != Token::End) {
            if (isIdent("import")) {
                next();
                expectKind(Token::String, "a file name");
                expect(";");
                continue;
            }
            Attrs attrs = attributes();
            if (!isIdent("library")) fail("\"library\" expected");
            if (found) fail("a second library");
            next();
            found = true;
            lib.attrs = std::move(attrs);
            lib.name = ident("the library's name");
            expect("{");
            while (!isPunct("}")) libraryItem(lib);
            expect("}");
            if (isPunct(";")) next();
        }
        if (!found) throw Failure{1, "no library block"};
        return lib;
    }

  private:
    const Token& peek() const { return t_[i_]; }
    Token next() {
        Token t = t_[i_];
        if (t.kind != Token::End) ++i_;
        return t;
    }
    [[noreturn]] void fail(const std::string& what) const { throw Failure{peek().line, what}; }
    bool isIdent(const char* s) const { return peek().kind == Token::Ident && peek().text == s; }
    bool isPunct(const char* s) const { return peek().kind == Token::Punct && peek().text == s; }
    void expect(const char* s) {
        if (!isPunct(s)) fail(std::string("'") + s + "' expected");
        next();
    }
    Token expectKind(Token::Kind k, const char* what) {
        if (peek().kind != k) fail(std::string(what) + " expected");
        return next();
    }
    std::string ident(const char* what) { return expectKind(Token::Ident, what).text; }

    // [name, name(args), ...]; uuid arguments are read as they stand.
    Attrs attributes() {
        Attrs attrs;
        if (!isPunct("[")) return attrs;
        next();
        for (;;) {
            std::string name = ident("an attribute");
            std::string arg;
            if (isPunct("(")) {
                next();
                int depth = 1;
                while (depth > 0) {
                    if (peek().kind == Token::End) fail("')' expected");
                    if (isPunct("(")) ++depth;
                    if (isPunct(")") && --depth == 0) break;
                    const Token t = next();
                    arg += t.text;
                }
                next();
            }
            attrs[name] = arg;
            if (isPunct(",")) {
                next();
                continue;
            }
            expect("]");
            return attrs;
        }
    }

    TypeRef typeRef() {
        TypeRef r;
        if (isIdent("const")) next();
        if (isIdent("SAFEARRAY")) {
            next();
            expect("(");
            r.safearray = true;
            r.name = typeRef().name;
            expect(")");
        } else if (isIdent("unsigned")) {
            next();
            r.name = "unsigned " + ident("a type");
        } else if (isIdent("enum")) {
            next();
            r.name = ident("an enum's name");
        } else {
            r.name = ident("a type");
        }
        while (isPunct("*")) {
            next();
            ++r.pointers;
        }
        return r;
    }

    Member member(bool dispatchOnly) {
        Member m;
        m.line = peek().line;
        m.attrs = attributes();
        const TypeRef ret = typeRef();
        if (!dispatchOnly && ret.name != "HRESULT") fail("members return HRESULT");
        if (dispatchOnly && ret.name != "void" && ret.name != "HRESULT")
            fail("event members return void");
        m.name = ident("a member's name");
        expect("(");
        if (isIdent("void") && t_[i_ + 1].kind == Token::Punct && t_[i_ + 1].text == ")") next();
        while (!isPunct(")")) {
            Param p;
            p.attrs = attributes();
            p.type = typeRef();
            p.name = ident("a parameter's name");
            m.params.push_back(std::move(p));
            if (isPunct(","))
                next();
            else if (!isPunct(")"))
                fail("',' or ')' expected");
        }
        expect(")");
        expect(";");
        return m;
    }

    void libraryItem(Library& lib) {
        if (isIdent("importlib")) {
            next();
            expect("(");
            expectKind(Token::String, "a file name");
            expect(")");
            expect(";");
            return;
        }
        if (isIdent("typedef")) {
            next();
            Type t{Type::Enum, attributes(), "", "", {}, {}, {}, peek().line};
            if (!isIdent("enum")) fail("only enums may be typedef'd");
            next();
            if (peek().kind == Token::Ident) next();  // the tag
            expect("{");
            long long value = 0;
            while (!isPunct("}")) {
                const Attrs constAttrs = attributes();
                std::string name = ident("an enum constant");
                if (isPunct("=")) {
                    next();
                    const Token n = expectKind(Token::Number, "a number");
                    value = std::stoll(n.text, nullptr, 0);
                }
                const auto help = constAttrs.find("helpstring");
                t.values.push_back({name, value++, help == constAttrs.end() ? "" : help->second});
                if (isPunct(",")) next();
            }
            expect("}");
            t.name = ident("the enum's name");
            expect(";");
            lib.types.push_back(std::move(t));
            return;
        }
        Attrs attrs = attributes();
        const int line = peek().line;
        if (isIdent("interface")) {
            next();
            Type t{Type::Interface,
                   std::move(attrs),
                   ident("an interface's name"),
                   "",
                   {},
                   {},
                   {},
                   line};
            if (isPunct(";")) {  // a forward declaration
                next();
                return;
            }
            expect(":");
            t.base = ident("the base interface");
            expect("{");
            while (!isPunct("}")) t.members.push_back(member(false));
            expect("}");
            if (isPunct(";")) next();
            lib.types.push_back(std::move(t));
        } else if (isIdent("dispinterface")) {
            next();
            Type t{Type::Dispinterface,
                   std::move(attrs),
                   ident("a dispinterface's name"),
                   "",
                   {},
                   {},
                   {},
                   line};
            expect("{");
            if (isIdent("properties")) {
                next();
                expect(":");
            }
            if (isIdent("methods")) {
                next();
                expect(":");
            }
            while (!isPunct("}")) t.members.push_back(member(true));
            expect("}");
            if (isPunct(";")) next();
            lib.types.push_back(std::move(t));
        } else if (isIdent("coclass")) {
            next();
            Type t{Type::Coclass, std::move(attrs), ident("a coclass's name"), "", {}, {}, {},
                   line};
            expect("{");
            while (!isPunct("}")) {
                Attrs a = attributes();
                if (!isIdent("interface") && !isIdent("dispinterface"))
                    fail("\"interface\" expected");
                next();
                t.impls.emplace_back(std::move(a), ident("an interface's name"));
                expect(";");
            }
            expect("}");
            if (isPunct(";")) next();
            lib.types.push_back(std::move(t));
        } else {
            fail("an interface, dispinterface, coclass or typedef expected");
        }
    }

    std::vector<Token> t_;
    std::size_t i_ = 0;
};

// ---- Output ----

struct Scalar {
    const char* idl;
    const char* cpp;
    const char* vt;
    const char* field;
};
const Scalar kScalars[] = {
    {"long", "plat::LONG", "plat::VT_I4", "lVal"},
    {"int", "plat::INT", "plat::VT_INT", "intVal"},
    {"short", "plat::SHORT", "plat::VT_I2", "iVal"},
    {"unsigned long", "plat::ULONG", "plat::VT_UI4", "ulVal"},
    {"unsigned int", "plat::UINT", "plat::VT_UINT", "uintVal"},
    {"unsigned short", "plat::USHORT", "plat::VT_UI2", "uiVal"},
    {"unsigned char", "plat::BYTE", "plat::VT_UI1", "bVal"},
    {"byte", "plat::BYTE", "plat::VT_UI1", "bVal"},
    {"BYTE", "plat::BYTE", "plat::VT_UI1", "bVal"},
    {"hyper", "plat::LONGLONG", "plat::VT_I8", "llVal"},
    {"double", "double", "plat::VT_R8", "dblVal"},
    {"float", "float", "plat::VT_R4", "fltVal"},
    {"BSTR", "plat::BSTR", "plat::VT_BSTR", "bstrVal"},
    {"VARIANT", "plat::VARIANT", "plat::VT_VARIANT", nullptr},
    {"VARIANT_BOOL", "plat::VARIANT_BOOL", "plat::VT_BOOL", "boolVal"},
    {"DATE", "plat::DATE", "plat::VT_DATE", "date"},
    {"CY", "plat::CY", "plat::VT_CY", "cyVal"},
    {"SCODE", "plat::SCODE", "plat::VT_ERROR", "scode"},
    {"IUnknown", "plat::IUnknown", "plat::VT_UNKNOWN", "punkVal"},
    {"IDispatch", "plat::IDispatch", "plat::VT_DISPATCH", "pdispVal"},
};

struct Resolved {
    std::string cpp;      // the C++ type of the value (without the reference pointer)
    std::string vt;       // its variant type (with VT_ARRAY)
    std::string field;    // the VARIANT field of a value, "" for a VARIANT
    bool object = false;  // an interface pointer
    std::string iid;      // the IID asked of object arguments, "" for IUnknown/IDispatch
    bool isEnum = false;
    bool byref = false;  // a pointer to the value
};

struct Generator {
    const Library& lib;
    std::string ns;
    std::map<std::string, const Type*> byName;

    const Type* find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }

    bool reachesDispatch(const Type& t) const {
        for (const Type* p = &t; p;) {
            if (p->base == "IDispatch") return true;
            if (p->base == "IUnknown") return false;
            p = find(p->base);
        }
        return false;
    }

    Resolved resolve(const TypeRef& ref, int line) const {
        Resolved r;
        int intrinsic = 0;
        if (const Type* t = find(ref.name)) {
            if (t->kind == Type::Enum) {
                r.cpp = t->name;
                r.vt = "plat::VT_I4";
                r.field = "lVal";
                r.isEnum = true;
            } else if (t->kind == Type::Interface || t->kind == Type::Dispinterface) {
                const bool disp = t->kind == Type::Dispinterface || reachesDispatch(*t);
                r.cpp = t->kind == Type::Dispinterface ? "plat::IDispatch" : t->name;
                r.vt = disp ? "plat::VT_DISPATCH" : "plat::VT_UNKNOWN";
                r.field = "punkVal";
                r.object = true;
                r.iid = t->kind == Type::Dispinterface ? "" : "IID_" + t->name;
                intrinsic = 1;
            } else {
                throw Failure{line, "a coclass cannot be a parameter's type"};
            }
        } else {
            const Scalar* s = nullptr;
            for (const auto& k : kScalars)
                if (ref.name == k.idl) s = &k;
            if (s == nullptr) throw Failure{line, "unknown type \"" + ref.name + "\""};
            r.cpp = s->cpp;
            r.vt = s->vt;
            r.field = s->field ? s->field : "";
            if (ref.name == "IUnknown" || ref.name == "IDispatch") {
                r.object = true;
                intrinsic = 1;
            }
        }
        if (ref.safearray) {
            if (r.object && !r.iid.empty())
                throw Failure{line, "arrays of interfaces other than IUnknown or IDispatch"};
            r.cpp = "plat::SAFEARRAY";
            r.vt = "(plat::VT_ARRAY | " + r.vt + ")";
            r.field = "parray";
            r.object = false;
            r.iid.clear();
            r.isEnum = false;
            intrinsic = 0;  // SAFEARRAY(T) stands for the array pointer itself
            r.cpp += "*";
        }
        const int extra = ref.pointers - intrinsic;
        if (extra < 0) throw Failure{line, "an interface is passed by pointer"};
        if (extra > 1) throw Failure{line, "a pointer to a pointer is not an automation type"};
        if (intrinsic) r.cpp += "*";
        r.byref = extra == 1;
        return r;
    }

    static std::string guidInit(const std::string& text, int line) {
        static const std::regex form(
            R"(^\{?([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})-([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})\}?$)");
        std::smatch m;
        if (!std::regex_match(text, m, form))
            throw Failure{line, "a malformed uuid \"" + text + "\""};
        std::string out = "{0x" + m[1].str() + ", 0x" + m[2].str() + ", 0x" + m[3].str() + ", {";
        for (int i = 4; i <= 11; ++i) out += (i > 4 ? ", 0x" : "0x") + m[i].str();
        return out + "}}";
    }

    static std::string u16(const std::string& s) {
        std::string out = "u\"";
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }

    std::string uuidOf(const Type& t) const {
        auto it = t.attrs.find("uuid");
        if (it == t.attrs.end()) throw Failure{t.line, t.name + " has no uuid"};
        return guidInit(it->second, t.line);
    }

    static std::string methodName(const Member& m) {
        if (m.attrs.count("propget")) return "get_" + m.name;
        if (m.attrs.count("propput")) return "put_" + m.name;
        if (m.attrs.count("propputref")) return "putref_" + m.name;
        return m.name;
    }

    std::string header() const {
        std::ostringstream h;
        h << "// Generated by comidl from the interface description of " << lib.name
          << "; do not edit.\n#pragma once\n\n#include \"platform/com/automation.h\"\n\n";
        if (!ns.empty()) h << "namespace " << ns << " {\n\n";
        // Interfaces may name each other before they are defined.
        for (const Type& t : lib.types)
            if (t.kind == Type::Interface) h << "struct " << t.name << ";\n";
        h << "\n";
        h << "inline constexpr plat::GUID LIBID_" << lib.name << " = "
          << guidInit(lib.attrs.at("uuid"), 1) << ";\n\n";
        for (const Type& t : lib.types) {
            if (t.kind == Type::Enum) {
                h << "enum " << t.name << " : plat::LONG {\n";
                for (const Constant& k : t.values) h << "    " << k.name << " = " << k.value << ",\n";
                h << "};\n\n";
            } else if (t.kind == Type::Interface) {
                h << "inline constexpr plat::IID IID_" << t.name << " = " << uuidOf(t) << ";\n";
                const std::string base =
                    t.base == "IDispatch" || t.base == "IUnknown" ? "plat::" + t.base : t.base;
                h << "struct " << t.name << " : " << base << " {\n";
                for (const Member& m : t.members) {
                    h << "    virtual plat::HRESULT " << methodName(m) << "(";
                    for (std::size_t i = 0; i < m.params.size(); ++i) {
                        const Resolved r = resolve(m.params[i].type, m.line);
                        h << (i ? ", " : "") << r.cpp << (r.byref ? "* " : " ") << m.params[i].name;
                    }
                    h << ") = 0;\n";
                }
                h << "};\n\n";
            } else if (t.kind == Type::Dispinterface) {
                h << "inline constexpr plat::IID DIID_" << t.name << " = " << uuidOf(t) << ";\n\n";
            } else {
                h << "inline constexpr plat::CLSID CLSID_" << t.name << " = " << uuidOf(t)
                  << ";\n\n";
            }
        }
        h << "extern const plat::TypeLibDesc kTypeLib_" << lib.name << ";\n";
        if (!ns.empty()) h << "\n}  // namespace " << ns << "\n";
        return h.str();
    }

    std::string source(const std::string& headerName) const {
        std::ostringstream c;
        c << "// Generated by comidl from the interface description of " << lib.name
          << "; do not edit.\n#include \"" << headerName
          << "\"\n\n#include \"platform/module.h\"\n\n";
        if (!ns.empty()) c << "namespace " << ns << " {\n\n";
        c << "namespace typelib_detail {\n\n";
        for (const Type& t : lib.types) c << "extern const plat::TypeDesc type_" << t.name << ";\n";
        c << "\n";
        for (const Type& t : lib.types) {
            std::string funcs = "nullptr", consts = "nullptr", impls = "nullptr";
            if (t.kind == Type::Interface || t.kind == Type::Dispinterface) {
                std::size_t index = 0;
                for (const Member& m : t.members) {
                    const std::string tag = t.name + "_" + std::to_string(index++);
                    // Parameters.
                    c << "const plat::ParamDesc params_" << tag << "[] = {\n";
                    for (const Param& p : m.params) {
                        const Resolved r = resolve(p.type, m.line);
                        std::string flags;
                        auto add = [&](const char* f) {
                            flags += (flags.empty() ? "" : " | ") + std::string(f);
                        };
                        if (p.attrs.count("in")) add("plat::PARAMFLAG_FIN");
                        if (p.attrs.count("out")) add("plat::PARAMFLAG_FOUT");
                        if (p.attrs.count("retval")) add("plat::PARAMFLAG_FRETVAL");
                        if (p.attrs.count("optional")) add("plat::PARAMFLAG_FOPT");
                        std::string defInt = "0", defText = "nullptr";
                        if (auto d = p.attrs.find("defaultvalue"); d != p.attrs.end()) {
                            add("plat::PARAMFLAG_FOPT");
                            add("plat::PARAMFLAG_FHASDEFAULT");
                            if (!d->second.empty() &&
                                (std::isdigit(static_cast<unsigned char>(d->second[0])) ||
                                 d->second[0] == '-'))
                                defInt = d->second + "LL";
                            else
                                defText = u16(d->second);
                        }
                        if (p.attrs.count("out") && !r.byref)
                            throw Failure{m.line, "an [out] parameter must be a pointer"};
                        if (flags.empty()) flags = "plat::PARAMFLAG_FIN";
                        const std::string vt = r.byref ? "(plat::VT_BYREF | " + r.vt + ")" : r.vt;
                        c << "    {" << u16(p.name) << ", static_cast<plat::VARTYPE>(" << vt
                          << "), static_cast<plat::USHORT>(" << flags << "), "
                          << (r.iid.empty() || r.byref ? "nullptr" : "&" + r.iid) << ", " << defInt
                          << ", " << defText << "},\n";
                    }
                    if (m.params.empty()) c << "    {nullptr, 0, 0, nullptr, 0, nullptr},\n";
                    c << "};\n";
                    if (t.kind == Type::Interface) {
                        c << "plat::HRESULT call_" << tag
                          << "(void* self, plat::VARIANT* a, plat::VARIANT* r) {\n"
                          << "    (void)a;\n    (void)r;\n";
                        std::string args;
                        std::size_t k = 0;
                        for (const Param& p : m.params) {
                            const Resolved rr = resolve(p.type, m.line);
                            std::string expr;
                            if (p.attrs.count("retval")) {
                                const std::string base = rr.vt;
                                if (rr.field.empty()) {
                                    expr = "r";
                                } else {
                                    c << "    r->vt = static_cast<plat::VARTYPE>(" << base
                                      << ");\n";
                                    expr = "static_cast<" + rr.cpp +
                                           "*>(static_cast<void*>(&r->llVal))";
                                }
                            } else if (rr.byref) {
                                expr = "static_cast<" + rr.cpp + "*>(a[" + std::to_string(k) +
                                       "].byref)";
                                ++k;
                            } else if (rr.field.empty()) {
                                expr = "a[" + std::to_string(k++) + "]";
                            } else if (rr.object) {
                                expr = "reinterpret_cast<" + rr.cpp + ">(a[" + std::to_string(k++) +
                                       "].punkVal)";
                            } else if (rr.isEnum) {
                                expr = "static_cast<" + rr.cpp + ">(a[" + std::to_string(k++) +
                                       "].lVal)";
                            } else {
                                expr = "a[" + std::to_string(k++) + "]." + rr.field;
                            }
                            args += (args.empty() ? "" : ", ") + expr;
                        }
                        c << "    return static_cast<" << t.name << "*>(self)->" << methodName(m)
                          << "(" << args << ");\n}\n";
                    }
                }
                c << "const plat::FuncDesc funcs_" << t.name << "[] = {\n";
                index = 0;
                int autoId = 0x60020000;
                for (const Member& m : t.members) {
                    const std::string tag = t.name + "_" + std::to_string(index++);
                    std::string id = std::to_string(autoId++);
                    if (auto it = m.attrs.find("id"); it != m.attrs.end()) {
                        id = it->second;
                        // The named DISPIDs (DISPID_VALUE, DISPID_NEWENUM, ...) are the layer's.
                        if (id.rfind("DISPID_", 0) == 0) id = "plat::" + id;
                    }
                    const char* kind = m.attrs.count("propget")      ? "plat::INVOKE_PROPERTYGET"
                                       : m.attrs.count("propput")    ? "plat::INVOKE_PROPERTYPUT"
                                       : m.attrs.count("propputref") ? "plat::INVOKE_PROPERTYPUTREF"
                                                                     : "plat::INVOKE_FUNC";
                    std::string doc = "nullptr";
                    if (auto it = m.attrs.find("helpstring"); it != m.attrs.end())
                        doc = u16(it->second);
                    c << "    {" << u16(m.name) << ", static_cast<plat::DISPID>(" << id << "), "
                      << kind << ", params_" << tag << ", " << m.params.size() << ", "
                      << (t.kind == Type::Interface ? "call_" + tag : "nullptr") << ", " << doc
                      << "},\n";
                }
                if (t.members.empty())
                    c << "    {nullptr, 0, plat::INVOKE_FUNC, nullptr, 0, nullptr, nullptr},\n";
                c << "};\n";
                funcs = "funcs_" + t.name;
            } else if (t.kind == Type::Enum) {
                c << "const plat::ConstDesc consts_" << t.name << "[] = {\n";
                for (const Constant& k : t.values)
                    c << "    {" << u16(k.name) << ", " << k.value << ", "
                      << (k.doc.empty() ? std::string("nullptr") : u16(k.doc)) << "},\n";
                c << "};\n";
                consts = "consts_" + t.name;
            } else {
                c << "const plat::ImplTypeDesc impls_" << t.name << "[] = {\n";
                for (const auto& [a, n] : t.impls) {
                    if (!find(n)) throw Failure{t.line, "unknown interface \"" + n + "\""};
                    std::string flags = "0";
                    if (a.count("default")) flags += " | plat::IMPLTYPEFLAG_FDEFAULT";
                    if (a.count("source")) flags += " | plat::IMPLTYPEFLAG_FSOURCE";
                    c << "    {&type_" << n << ", " << flags << "},\n";
                }
                c << "};\n";
                impls = "impls_" + t.name;
            }
            const char* kind = t.kind == Type::Enum            ? "plat::TKIND_ENUM"
                               : t.kind == Type::Interface     ? "plat::TKIND_INTERFACE"
                               : t.kind == Type::Dispinterface ? "plat::TKIND_DISPATCH"
                                                               : "plat::TKIND_COCLASS";
            std::string flags = "0";
            if (t.attrs.count("dual"))
                flags +=
                    " | plat::TYPEFLAG_FDUAL | plat::TYPEFLAG_FOLEAUTOMATION | "
                    "plat::TYPEFLAG_FDISPATCHABLE";
            if (t.attrs.count("oleautomation") && !t.attrs.count("dual"))
                flags += " | plat::TYPEFLAG_FOLEAUTOMATION";
            if (t.attrs.count("nonextensible")) flags += " | plat::TYPEFLAG_FNONEXTENSIBLE";
            if (t.attrs.count("hidden")) flags += " | plat::TYPEFLAG_FHIDDEN";
            if (t.kind == Type::Dispinterface) flags += " | plat::TYPEFLAG_FDISPATCHABLE";
            if (t.kind == Type::Coclass && !t.attrs.count("noncreatable"))
                flags += " | plat::TYPEFLAG_FCANCREATE";
            std::string base = "nullptr";
            if (t.kind == Type::Interface && t.base != "IDispatch" && t.base != "IUnknown") {
                const Type* b = find(t.base);
                if (!b || b->kind != Type::Interface)
                    throw Failure{t.line, "unknown base interface \"" + t.base + "\""};
                base = "&type_" + t.base;
            }
            std::string doc = "nullptr";
            if (auto it = t.attrs.find("helpstring"); it != t.attrs.end()) doc = u16(it->second);
            const std::string guid =
                t.kind == Type::Enum && !t.attrs.count("uuid") ? "{}" : uuidOf(t);
            c << "const plat::TypeDesc type_" << t.name << " = {" << kind << ", " << u16(t.name)
              << ", " << guid << ", static_cast<plat::WORD>(" << flags << "), " << doc << ", "
              << base << ", "
              << ((t.kind == Type::Interface && reachesDispatch(t)) || t.kind == Type::Dispinterface
                      ? "true"
                      : "false")
              << ", " << funcs << ", " << (funcs == "nullptr" ? 0 : t.members.size()) << ", "
              << consts << ", " << t.values.size() << ", " << impls << ", " << t.impls.size()
              << "};\n\n";
        }
        c << "const plat::TypeDesc* const types[] = {\n";
        for (const Type& t : lib.types) c << "    &type_" << t.name << ",\n";
        c << "};\n\n}  // namespace typelib_detail\n\n";
        std::string major = "1", minor = "0";
        if (auto it = lib.attrs.find("version"); it != lib.attrs.end()) {
            const std::size_t dot = it->second.find('.');
            major = it->second.substr(0, dot);
            minor = dot == std::string::npos ? "0" : it->second.substr(dot + 1);
        }
        std::string lcid = "0";
        if (auto it = lib.attrs.find("lcid"); it != lib.attrs.end()) lcid = it->second;
        std::string doc = "nullptr";
        if (auto it = lib.attrs.find("helpstring"); it != lib.attrs.end()) doc = u16(it->second);
        c << "const plat::TypeLibDesc kTypeLib_" << lib.name << " = {" << u16(lib.name)
          << ", LIBID_" << lib.name << ", " << major << ", " << minor << ", " << lcid << ", " << doc
          << ", typelib_detail::types, " << lib.types.size() << "};\n\n";
        c << "namespace {\n\n// Announces the library when the module that holds it loads.\nstruct "
             "Announce {\n"
          << "    Announce() { plat::AnnounceTypeLib(&kTypeLib_" << lib.name
          << ", plat::module_path_of(&kTypeLib_" << lib.name
          << ")); }\n} announce;\n\n}  // namespace\n";
        if (!ns.empty()) c << "\n}  // namespace " << ns << "\n";
        return c.str();
    }
};

bool writeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out.good()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: comidl <description.idl> <out.h> <out.cpp> [namespace]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "comidl: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // uuid arguments are read as raw text: quote them so they lex as one token.
    text = std::regex_replace(text, std::regex(R"(uuid\(\s*([0-9A-Fa-f-]+)\s*\))"), "uuid(\"$1\")");
    try {
        Parser parser(Lexer(text).run());
        const Library lib = parser.run();
        if (!lib.attrs.count("uuid")) throw Failure{1, "the library has no uuid"};
        Generator gen{lib, argc == 5 ? argv[4] : "", {}};
        for (const Type& t : lib.types) {
            if (gen.byName.count(t.name))
                throw Failure{t.line, "\"" + t.name + "\" is declared twice"};
            gen.byName[t.name] = &t;
        }
        std::string headerName = argv[2];
        if (const std::size_t slash = headerName.find_last_of('/'); slash != std::string::npos)
            headerName = headerName.substr(slash + 1);
        const std::string h = gen.header();
        const std::string c = gen.source(headerName);
        if (!writeFile(argv[2], h) || !writeFile(argv[3], c)) {
            std::remove(argv[2]);
            std::cerr << "comidl: cannot write the output files\n";
            return 1;
        }
    } catch (const Failure& f) {
        std::cerr << argv[1] << ":" << f.line << ": " << f.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// The declaration parser and the layout of the C-structure analyzer.
#include "cstructscan/cstructscan.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"

// The handle AnalyzeC gives out. It holds no results: the Get calls compare its address with the
// current one and then read the parser kept in State.
struct _tagANALYZEINFO {
    int32_t pass = 0;
};

namespace {

// ---- tokens ----

enum class Tok { kIdent, kNumber, kString, kPunct, kEnd };

struct Token {
    Tok kind;
    std::string text;
    int line;
};

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Lexed {
    std::vector<Token> tokens;
    // Lex fills this before parsing starts, so a name has one value for the whole header, that of
    // its last #define.
    std::map<std::string, std::string> defines;  // #define NAME value (one token)
    bool packPragma = false;
};

Lexed Lex(const std::string& src) {
    Lexed out;
    int line = 1;
    bool lineStart = true;
    for (size_t i = 0; i < src.size();) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
            continue;
        }
        if (src.compare(i, 2, "/*") == 0) {
            const size_t e = src.find("*/", i + 2);
            if (e == std::string::npos) throw ParseError("comment not closed");
            for (size_t k = i; k < e; ++k)
                if (src[k] == '\n') ++line;
            i = e + 2;
            continue;
        }
        if (c == '#' && lineStart) {
            std::string directive;
            while (i < src.size() && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < src.size() && src[i + 1] == '\n') {
                    i += 2;
                    ++line;
                    directive += ' ';
                    continue;
                }
                directive += src[i++];
            }
            char word[64] = {}, name[256] = {}, value[256] = {};
            // The widths leave room for the terminating zero. A macro with parameters, such as
            // "#define F(x) x", has a "(" in its name and is left out. For pack only four
            // characters are compared, since the word read can be "pack(1)" as well as "pack".
            if (std::sscanf(directive.c_str(), "# %63s %255s %255s", word, name, value) >= 1) {
                if (std::strcmp(word, "define") == 0 && name[0] && value[0] &&
                    !std::strchr(name, '('))
                    out.defines[name] = value;
                if (std::strcmp(word, "pragma") == 0 && std::strncmp(name, "pack", 4) == 0)
                    out.packPragma = true;
            }
            continue;
        }
        lineStart = false;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < src.size() &&
                   (std::isalnum(static_cast<unsigned char>(src[j])) || src[j] == '_'))
                ++j;
            out.tokens.push_back({Tok::kIdent, src.substr(i, j - i), line});
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < src.size() && (std::isalnum(static_cast<unsigned char>(src[j])))) ++j;
            out.tokens.push_back({Tok::kNumber, src.substr(i, j - i), line});
            i = j;
        } else if (c == '"' || c == '\'') {
            // An escape counts as two characters, so a quote after a backslash does not end the
            // literal. That can carry j past the end, hence the size test before src[j].
            size_t j = i + 1;
            while (j < src.size() && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            if (j >= src.size() || src[j] != c) throw ParseError("literal not closed");
            out.tokens.push_back({Tok::kString, src.substr(i, j + 1 - i), line});
            i = j + 1;
        } else {
            out.tokens.push_back({Tok::kPunct, std::string(1, c), line});
            ++i;
        }
    }
    // The parser relies on this last token: Peek stops at it however far ahead it looks, and Next
    // does not move past it.
    out.tokens.push_back({Tok::kEnd, "", line});
    return out;
}

// ---- types ----

enum class Base { kChar, kShort, kInt, kLong, kLongLong, kFloat, kDouble, kEnum, kVoid, kStruct };

struct StructDef;

struct Type {
    Base base = Base::kInt;
    bool isUnsigned = false;
    StructDef* def = nullptr;
    int pointers = 0;           // from a typedef
    std::vector<int32_t> dims;  // from a typedef
};

struct Field {
    std::string name;
    Type type;  // pointers and dims: the typedef's and the declarator's together
    int line = 0;
};

// Made at the first mention of a tag and filled when its body is parsed; until complete is true, a
// member may only point to it. offsets runs parallel to fields and stays empty until LayOut has
// run.
struct StructDef {
    std::string name;
    std::vector<Field> fields;
    bool complete = false;
    // Laid out per options.
    std::vector<int32_t> offsets;
    int32_t size = 0, align = 1;
};

struct Options {
    int intSize = 4;
    int pack = 8;
};

// A recursive-descent parser that looks at most one token past the current one. TypeSpecifier
// reads the part that several names share, Declarator the part of one name, and StructSpecifier
// uses both for its members. Struct definitions and typedefs are kept; variables and functions are
// read over. Bad input throws, so once Run returns the definitions in order are complete.
class Parser {
  public:
    explicit Parser(Lexed lexed) : lx_(std::move(lexed)) {}

    void Run() {
        while (Peek().kind != Tok::kEnd) Declaration();
    }

    // The structs are held by pointer, so the raw pointers in order, tags_ and Type stay valid
    // while this vector grows.
    std::vector<std::unique_ptr<StructDef>> owned;
    std::vector<StructDef*> order;  // definitions in the order they begin

  private:
    const Token& Peek(size_t ahead = 0) const {
        const size_t k = pos_ + ahead < lx_.tokens.size() ? pos_ + ahead : lx_.tokens.size() - 1;
        return lx_.tokens[k];
    }
    Token Next() {
        Token t = Peek();
        if (pos_ < lx_.tokens.size() - 1) ++pos_;
        return t;
    }
    bool Is(const char* text) const { return Peek().kind != Tok::kString && Peek().text == text; }
    bool Accept(const char* text) {
        if (!Is(text)) return false;
        Next();
        return true;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw ParseError(
            "line " + std::to_string(Peek().line) + ": " + what +
            (Peek().kind == Tok::kEnd ? " at the end" : " at \"" + Peek().text + "\""));
    }
    void Expect(const char* text) {
        if (!Accept(text)) Fail(std::string("\"") + text + "\" expected");
    }

    // Call it with the opening token current: the loop body runs once before depth is tested,
    // which consumes that token. Only this one kind of bracket is counted; others inside are read
    // over.
    void SkipBalanced(const char* open, const char* close) {
        int depth = 0;
        do {
            if (Peek().kind == Tok::kEnd) Fail(std::string("\"") + close + "\" missing");
            if (Is(open)) ++depth;
            if (Is(close)) --depth;
            Next();
        } while (depth > 0);
    }

    void Declaration() {
        if (Accept(";")) return;
        if (Is("}")) {  // the end of an extern "C" block
            Next();
            return;
        }
        if (Is("extern") && Peek(1).kind == Tok::kString) {
            Next();
            Next();
            Accept("{");
            return;
        }
        const bool isTypedef = Accept("typedef");
        StructDef* defined = nullptr;
        Type base = TypeSpecifier(&defined);
        if (Accept(";")) return;
        for (;;) {
            std::string name;
            // A fresh copy for each name, since Declarator adds to it: in "char *a, b;" only a is
            // a pointer.
            Type t = base;
            if (!Declarator(&t, &name)) {
                // A function: its parameters, and a body if it has one.
                SkipBalanced("(", ")");
                if (Is("{")) {
                    SkipBalanced("{", "}");
                    return;
                }
            } else if (isTypedef) {
                typedefs_[name] = t;
                // A plain typedef name replaces the tag, while a pointer or array name only fills
                // in for a missing one: "typedef struct T {...} A, *PA;" is listed as A, and
                // "typedef struct {...} *P;" as P. defined is null when the declaration has no
                // body, so "typedef struct T B;" renames nothing.
                if (defined && defined->name.empty()) defined->name = name;
                if (defined && t.pointers == 0 && t.dims.empty()) defined->name = name;
            }
            if (Accept("=")) {
                while (!Is(",") && !Is(";") && Peek().kind != Tok::kEnd) {
                    if (Is("{"))
                        SkipBalanced("{", "}");
                    else if (Is("("))
                        SkipBalanced("(", ")");
                    else
                        Next();
                }
            }
            if (Accept(",")) continue;
            Expect(";");
            return;
        }
    }

    // The type part of a declaration; *defined is the struct it defines.
    Type TypeSpecifier(StructDef** defined) {
        // Basic type words may come in any order, so the loop collects flags and the type is
        // decided at the end: "long unsigned int" and "unsigned long" both give kLong. A struct,
        // enum or typedef name settles the type at once. An identifier that is none of these, such
        // as the declared name, ends the loop.
        Type t;
        bool any = false, sawUnsigned = false, sawSigned = false;
        int longs = 0, shorts = 0;
        bool sawChar = false, sawInt = false, sawFloat = false, sawDouble = false, sawVoid = false;
        for (;;) {
            const Token& k = Peek();
            if (k.kind != Tok::kIdent) break;
            const std::string& w = k.text;
            if (w == "const" || w == "volatile" || w == "static" || w == "extern" ||
                w == "register" || w == "auto" || w == "inline") {
                Next();
            } else if (w == "unsigned") {
                sawUnsigned = true;
                any = true;
                Next();
            } else if (w == "signed") {
                sawSigned = true;
                any = true;
                Next();
            } else if (w == "long") {
                ++longs;
                any = true;
                Next();
            } else if (w == "short") {
                ++shorts;
                any = true;
                Next();
            } else if (w == "char") {
                sawChar = true;
                any = true;
                Next();
            } else if (w == "int") {
                sawInt = true;
                any = true;
                Next();
            } else if (w == "float") {
                sawFloat = true;
                any = true;
                Next();
            } else if (w == "double") {
                sawDouble = true;
                any = true;
                Next();
            } else if (w == "void") {
                sawVoid = true;
                any = true;
                Next();
            } else if (w == "struct" || w == "union") {
                if (any) Fail("a struct after a basic type");
                if (w == "union") Fail("unions are not supported");
                Next();
                t.base = Base::kStruct;
                t.def = StructSpecifier(defined);
                any = true;
                return Qualifiers(t);
            } else if (w == "enum") {
                Next();
                if (Peek().kind == Tok::kIdent) Next();
                if (Is("{")) SkipBalanced("{", "}");
                t.base = Base::kEnum;
                return Qualifiers(t);
            } else if (!any && typedefs_.count(w)) {
                // A typedef name counts as a type only before any basic type word; after one, as
                // in "unsigned LEN", it is the declared name. The copy brings the typedef's
                // pointers and dimensions along.
                Next();
                t = typedefs_[w];
                return Qualifiers(t);
            } else {
                break;
            }
        }
        if (!any) Fail("a type expected");
        (void)sawSigned;
        (void)sawInt;
        t.isUnsigned = sawUnsigned;
        if (sawChar)
            t.base = Base::kChar;
        else if (sawFloat)
            t.base = Base::kFloat;
        else if (sawDouble)
            t.base = Base::kDouble;  // long double: as double
        else if (sawVoid)
            t.base = Base::kVoid;
        else if (shorts)
            t.base = Base::kShort;
        else if (longs >= 2)
            t.base = Base::kLongLong;
        else if (longs == 1)
            t.base = Base::kLong;
        else
            t.base = Base::kInt;
        return t;
    }

    Type Qualifiers(Type t) {
        while (Is("const") || Is("volatile")) Next();
        return t;
    }

    // Handles both "struct T" and "struct T {...}". The first mention of a tag enters an
    // incomplete StructDef and a later body fills that same object, so a "struct Node *next" read
    // before or inside the definition of Node points at the finished struct in the end. A struct
    // without a tag gets a new object each time.
    StructDef* StructSpecifier(StructDef** defined) {
        std::string tag;
        if (Peek().kind == Tok::kIdent) tag = Next().text;
        StructDef* def = nullptr;
        if (!tag.empty() && tags_.count(tag)) def = tags_[tag];
        if (!def) {
            owned.push_back(std::make_unique<StructDef>());
            def = owned.back().get();
            def->name = tag;
            if (!tag.empty()) tags_[tag] = def;
        }
        if (!Accept("{")) return def;
        if (def->complete) Fail("struct " + tag + " defined twice");
        Nesting guard(this);
        // Entered before the members are read, so an outer struct comes before the ones defined
        // inside it. The position here becomes the group's Index.
        order.push_back(def);
        if (defined) *defined = def;
        while (!Accept("}")) {
            if (Peek().kind == Tok::kEnd) Fail("\"}\" missing");
            // A separate variable, so that a struct defined inside does not overwrite *defined: a
            // typedef name after the closing brace belongs to the outer struct.
            StructDef* inner = nullptr;
            Type base = TypeSpecifier(&inner);
            if (Accept(";")) continue;  // a nested definition without a member
            for (;;) {
                Field f;
                f.type = base;
                f.line = Peek().line;
                if (!Declarator(&f.type, &f.name)) Fail("a member name expected");
                if (Is(":")) Fail("bit-fields are not supported");
                if (f.type.base == Base::kVoid && f.type.pointers == 0) Fail("a void member");
                // complete is still false while a struct's own members are read, so "struct T {
                // struct T x; };" fails here. A pointer needs no size of its target and passes.
                if (f.type.base == Base::kStruct && f.type.pointers == 0 && !f.type.def->complete)
                    Fail("struct " + f.type.def->name + " is not defined");
                // GetMemberInfo copies the dimensions into Dims, which has CSTRUCT_MAX_DIMS
                // places, without checking again.
                if (f.type.dims.size() > CSTRUCT_MAX_DIMS) Fail("too many dimensions");
                def->fields.push_back(f);
                if (Accept(",")) continue;
                Expect(";");
                break;
            }
        }
        // LayOut knows a finished struct by its non-empty offsets, which works because a
        // definition has at least one member.
        if (def->fields.empty()) Fail("a struct without members");
        def->complete = true;
        return def;
    }

    // "*"... name "[" n "]"...; false for a function declarator (at its "(").
    bool Declarator(Type* t, std::string* name) {
        int pointers = 0;
        while (Accept("*")) {
            ++pointers;
            while (Is("const") || Is("volatile")) Next();
        }
        // A star after the parenthesis marks a function pointer. Any other parenthesis, here or
        // after the name, means a function, and the caller gets false with the "(" still to be
        // read.
        if (Is("(") && Peek(1).text == "*") return FunctionPointer(t, name);
        if (Is("(")) return false;
        if (Peek().kind != Tok::kIdent) Fail("a name expected");
        *name = Next().text;
        if (Is("(")) return false;
        std::vector<int32_t> dims = Dimensions();
        if (pointers) {
            // A pointer's own dimensions; the typedef's array becomes the pointee.
            t->pointers += pointers;
            if (!t->dims.empty()) t->dims.clear();
        }
        // The name's own dimensions come first, as the outer ones: after "typedef char NAME[9];",
        // "NAME list[3]" gives {3, 9}.
        dims.insert(dims.end(), t->dims.begin(), t->dims.end());
        t->dims = dims;
        return true;
    }

    // "[" n "]"...
    std::vector<int32_t> Dimensions() {
        std::vector<int32_t> dims;
        while (Accept("[")) {
            const long long n = Expression();
            if (n <= 0 || n > 0x7FFFFFFF) Fail("an array size must be positive");
            dims.push_back(static_cast<int32_t>(n));
            Expect("]");
        }
        return dims;
    }

    // "(" "*"... name dimensions ")" "(" parameters ")": a pointer to a
    // function, laid out as a pointer.
    bool FunctionPointer(Type* t, std::string* name) {
        Expect("(");
        int pointers = 0;
        while (Accept("*")) ++pointers;
        if (Peek().kind != Tok::kIdent) Fail("a name expected");
        *name = Next().text;
        std::vector<int32_t> dims = Dimensions();
        Expect(")");
        if (!Is("(")) Fail("a parameter list expected");
        SkipBalanced("(", ")");
        t->base = Base::kVoid;
        t->def = nullptr;
        t->isUnsigned = false;
        // Assigned, not added: stars before the parenthesis belong to the return type, which is
        // dropped. "char *(*cb[3])(int)" becomes an array of three level-1 pointers to void.
        t->pointers = pointers;
        t->dims = dims;
        return true;
    }

    // Integer constant expressions of array sizes: numbers, #define names,
    // + - * / and parentheses.
    long long Expression() {
        // Works from left to right, with Term binding tighter: 10 - 2 - 3 is 5, and 2 + 3 * 4 is
        // 14.
        long long v = Term();
        while (Is("+") || Is("-")) {
            const bool plus = Next().text == "+";
            const long long r = Term();
            v = plus ? v + r : v - r;
        }
        return v;
    }
    long long Term() {
        long long v = Factor();
        while (Is("*") || Is("/")) {
            const bool times = Next().text == "*";
            const long long r = Factor();
            if (!times && r == 0) Fail("division by zero");
            v = times ? v * r : v / r;
            if (v > 0x7FFFFFFF || v < -0x7FFFFFFF) Fail("an array size out of range");
        }
        return v;
    }
    long long Factor() {
        if (Accept("(")) {
            Nesting guard(this);
            const long long v = Expression();
            Expect(")");
            return v;
        }
        Token t = Next();
        std::string text = t.text;
        // A #define may name another one, so the replacement is repeated, at most 16 times, which
        // ends the loop for two names defined as each other. What is left must begin with a digit.
        for (int guard = 0; t.kind == Tok::kIdent && lx_.defines.count(text) && guard < 16; ++guard)
            text = lx_.defines[text];
        // Next has already moved on, so Fail would report the following token; the line of the
        // saved token is used instead.
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
            throw ParseError("line " + std::to_string(t.line) +
                             ": an array size must be a constant");
        char* end = nullptr;
        // Base 0 reads the C prefixes: 0x10 is 16 and 010 is 8. Suffix letters u and l are then
        // passed over, and anything left makes the number bad.
        const long long v = std::strtoll(text.c_str(), &end, 0);
        while (*end == 'u' || *end == 'U' || *end == 'l' || *end == 'L') ++end;
        if (*end) throw ParseError("line " + std::to_string(t.line) + ": bad number " + text);
        return v;
    }

    // Nested definitions and parentheses, bounded so that no header can
    // exhaust the stack.
    struct Nesting {
        // Struct bodies and parentheses in array sizes share depth_, so 64 levels of the two
        // together pass and the 65th fails. The guard gives its level back when its scope ends.
        explicit Nesting(Parser* p) : parser(p) {
            if (++parser->depth_ > kMaxNesting) parser->Fail("nesting deeper than 64 levels");
        }
        ~Nesting() { --parser->depth_; }
        Parser* parser;
    };
    static constexpr int kMaxNesting = 64;

    Lexed lx_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::map<std::string, Type> typedefs_;
    std::map<std::string, StructDef*> tags_;
};

// ---- layout ----

int32_t BaseSize(Base b, const Options& o) {
    switch (b) {
        case Base::kChar:
            return 1;
        case Base::kShort:
            return 2;
        case Base::kInt:
            return o.intSize;
        case Base::kLong:
        case Base::kFloat:
        case Base::kEnum:
            return 4;
        case Base::kLongLong:
        case Base::kDouble:
            return 8;
        case Base::kVoid:
            return 1;
        case Base::kStruct:
            return 0;
    }
    return 0;
}

void LayOut(StructDef* s, const Options& o);

// Element size and natural alignment of a member's type.
void ElementOf(const Type& t, const Options& o, int32_t* size, int32_t* align) {
    // Pointers are tested first, so a struct that is only pointed to is not laid out and may be
    // incomplete. A struct held by value is laid out on the spot, whether or not AnalyzeC has
    // reached it yet.
    if (t.pointers) {
        *size = *align = 4;
    } else if (t.base == Base::kStruct) {
        LayOut(t.def, o);
        *size = t.def->size;
        *align = t.def->align;
    } else {
        *size = *align = BaseSize(t.base, o);
    }
}

// Gives each member the next offset that is a multiple of its alignment, the natural one capped by
// pack, and rounds the total up to the largest alignment used. For char, double, short with pack 8
// the offsets are 0, 8 and 16, and 18 bytes round up to 24; with pack 2 they are 0, 2 and 10, and
// the size is 12.
void LayOut(StructDef* s, const Options& o) {
    // Results are kept, so a struct is laid out once for a parser; new options take effect only
    // with a new AnalyzeC.
    if (!s->offsets.empty()) return;
    int64_t cursor = 0;
    int32_t structAlign = 1;
    for (const Field& f : s->fields) {
        int32_t size = 0, align = 1;
        ElementOf(f.type, o, &size, &align);
        if (align > o.pack) align = o.pack;
        if (align > structAlign) structAlign = align;
        cursor = (cursor + align - 1) / align * align;
        s->offsets.push_back(static_cast<int32_t>(cursor));
        int64_t count = 1;
        for (int32_t d : f.type.dims) count *= d;
        cursor += count * size;
        if (cursor > 0x7FFFFFFF) throw ParseError("struct " + s->name + " is too large");
    }
    s->align = structAlign;
    s->size = static_cast<int32_t>((cursor + structAlign - 1) / structAlign * structAlign);
}

int32_t TypeCode(const Type& t, const Options& o) {
    switch (t.base) {
        case Base::kChar:
            return CSTRUCT_TYPE_CHAR;
        case Base::kShort:
            return CSTRUCT_TYPE_SHORT;
        case Base::kInt:
            return o.intSize == 2 ? CSTRUCT_TYPE_SHORT : CSTRUCT_TYPE_LONG;
        case Base::kLong:
        case Base::kEnum:
            return CSTRUCT_TYPE_LONG;
        case Base::kLongLong:
            return CSTRUCT_TYPE_LONGLONG;
        case Base::kFloat:
            return CSTRUCT_TYPE_FLOAT;
        case Base::kDouble:
            return CSTRUCT_TYPE_DOUBLE;
        case Base::kStruct:
            return CSTRUCT_TYPE_STRUCT;
        case Base::kVoid:
            return CSTRUCT_TYPE_VOID;
    }
    return CSTRUCT_TYPE_VOID;
}

void CopyName(char* field, const std::string& text) {
    std::snprintf(field, CSTRUCT_NAME_SIZE, "%s", text.c_str());
}

}  // namespace

// parser owns the structs of the last successful AnalyzeC and info is the handle to them; the two
// are cleared together.
struct CAnalyzeStructure::State {
    std::string file, text;
    int pass = 0;
    Options options;
    std::unique_ptr<Parser> parser;
    std::unique_ptr<_tagANALYZEINFO> info;
};

CAnalyzeStructure::CAnalyzeStructure(void* owner) : state_(new State), owner_(owner) {}

CAnalyzeStructure::~CAnalyzeStructure() {
    delete state_;
}

// Drops the results and options of an earlier pass, so SetOption has to come after it. SetOption
// also needs the pass number stored here.
int CAnalyzeStructure::InitializeAnalyzer(const char* headerFile, const char* text, int pass, int) {
    ErrorCode = WarningCode = 0;
    ErrorText[0] = '\0';
    state_->file = headerFile ? headerFile : "";
    state_->text = text ? text : "";
    state_->pass = pass;
    state_->options = Options{};
    state_->parser.reset();
    state_->info.reset();
    return 0;
}

int CAnalyzeStructure::SetOption(const _tagSTRUCTOPTION* option) {
    ErrorCode = 0;
    // Pass 0 takes the In record and any other number the Out record. A null block, a null record
    // and a value out of range fail alike and leave the options as they were.
    const _tagSTRUCTOPTIONREC* r =
        option ? (state_->pass == 0 ? option->In : option->Out) : nullptr;
    if (!r || r->IntegerSize < 0 || r->IntegerSize > 1 || r->AlignmentSize < 0 ||
        r->AlignmentSize > 4) {
        ErrorCode = 2;
        CopyName(ErrorText, "invalid analysis options");
        return -1;
    }
    state_->options.intSize = r->IntegerSize == 1 ? 2 : 4;
    state_->options.pack = 1 << r->AlignmentSize;
    return 0;
}

_tagANALYZEINFO* CAnalyzeStructure::AnalyzeC() {
    ErrorCode = WarningCode = 0;
    std::string source = state_->text;
    if (source.empty() && !plat::read_file(state_->file, &source)) {
        ErrorCode = 1;
        CopyName(ErrorText, "cannot read " + state_->file);
        return nullptr;
    }
    try {
        Lexed lexed = Lex(source);
        if (lexed.packPragma) WarningCode = 1;
        auto parser = std::make_unique<Parser>(std::move(lexed));
        parser->Run();
        for (StructDef* s : parser->order) LayOut(s, state_->options);
        // Stored only after parsing and layout have succeeded; after an error the results of an
        // earlier AnalyzeC, and the handle to them, stay in place.
        state_->parser = std::move(parser);
    } catch (const ParseError& e) {
        ErrorCode = 3;
        CopyName(ErrorText, e.what());
        return nullptr;
    }
    state_->info = std::make_unique<_tagANALYZEINFO>();
    state_->info->pass = state_->pass;
    return state_->info.get();
}

_tagGROUPLIST* CAnalyzeStructure::GetGroupList(_tagANALYZEINFO* info) {
    ErrorCode = 0;
    // A null result has two meanings that ErrorCode tells apart: 4 for a handle that is not the
    // current one, 0 for a header without structures.
    if (!info || info != state_->info.get() || !state_->parser) {
        ErrorCode = 4;
        return nullptr;
    }
    _tagGROUPLIST* head = nullptr;
    _tagGROUPLIST** tail = &head;
    int32_t index = 0;
    for (StructDef* s : state_->parser->order) {
        auto* g = new _tagGROUPLIST{};
        CopyName(g->Name, s->name);
        g->Index = index++;
        *tail = g;
        tail = &g->Next;
    }
    return head;
}

_tagMEMBERINFO* CAnalyzeStructure::GetMemberInfo(_tagANALYZEINFO* info,
                                                 const _tagGROUPLIST* group) {
    ErrorCode = 0;
    if (!info || info != state_->info.get() || !state_->parser || !group || group->Index < 0 ||
        static_cast<size_t>(group->Index) >= state_->parser->order.size()) {
        ErrorCode = 4;
        return nullptr;
    }
    // The index selects the structure, not the name, since names can be cut to fit, empty or the
    // same for two structures.
    const StructDef* s = state_->parser->order[group->Index];
    auto* head = new _tagMEMBERINFO{};
    CopyName(head->StructName, s->name);
    head->Size = s->size;
    _tagMEMBER** tail = &head->First;
    for (size_t i = 0; i < s->fields.size(); ++i) {
        const Field& f = s->fields[i];
        auto* m = new _tagMEMBER{};
        CopyName(m->Name, f.name);
        m->Type = TypeCode(f.type, state_->options);
        m->Sign = f.type.isUnsigned ? CSTRUCT_UNSIGNED : 0;
        m->PointerLevel = f.type.pointers;
        m->DimCount = static_cast<int32_t>(f.type.dims.size());
        for (size_t d = 0; d < f.type.dims.size(); ++d) m->Dims[d] = f.type.dims[d];
        // Type code and element size are worked out again here while the offsets were stored by
        // AnalyzeC, so the options must still be the ones it used.
        int32_t size = 0, align = 0;
        ElementOf(f.type, state_->options, &size, &align);
        m->ElementSize = size;
        m->Offset = s->offsets[i];
        *tail = m;
        tail = &m->Next;
    }
    return head;
}

// The nodes are copies with no tie to the parser, so a list may outlive TerminateAnalyzer. Null is
// accepted.
void CAnalyzeStructure::DeleteGroupList(_tagGROUPLIST* list) {
    while (list) {
        _tagGROUPLIST* next = list->Next;
        delete list;
        list = next;
    }
}

void CAnalyzeStructure::DeleteMemberInfo(_tagMEMBERINFO* info) {
    if (!info) return;
    for (_tagMEMBER* m = info->First; m;) {
        _tagMEMBER* next = m->Next;
        delete m;
        m = next;
    }
    delete info;
}

// Ends the handle from AnalyzeC: the Get calls then give ErrorCode 4, while lists already handed
// out remain the caller's to delete.
void CAnalyzeStructure::TerminateAnalyzer() {
    state_->parser.reset();
    state_->info.reset();
}

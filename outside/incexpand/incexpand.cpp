// incexpand: expands a TRZ include file into COBOL text.
//
//   TrzcobMain(mode, source, output, setup) -> 0 expanded, 4 an include
//   cannot be read, 8 the source cannot be read or the output written.
//
// An include file is COBOL text in which a line "%INCLUDE name" (the word
// in any column, the name ending at a blank, a final period dropped) stands for the
// lines of the file of that name, looked up beside the including file and
// expanded the same way, up to 16 levels deep. Every other line is copied.
// The setup file holds option lines; "/v" (verbose) and unknown lines are
// accepted and change nothing. The output is written to a temporary file
// and put in place only when complete.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

namespace {

constexpr int kMaxDepth = 16;

std::string Folder(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The included name of a "%INCLUDE name" line, or empty.
std::string IncludeName(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    static const char kWord[] = "%INCLUDE";
    for (size_t k = 0; k < sizeof kWord - 1; ++k, ++i)
        if (i >= line.size() || std::toupper(static_cast<unsigned char>(line[i])) != kWord[k])
            return {};
    if (i >= line.size() || (line[i] != ' ' && line[i] != '\t')) return {};
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return {};
    size_t end = line.find_first_of(" \t\r", i);
    std::string name = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

int Expand(const std::string& path, std::ostream& out, int depth) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return depth == 0 ? 8 : 4;
    std::string line;
    while (std::getline(in, line)) {
        std::string name = IncludeName(line);
        if (name.empty()) {
            out << line << "\n";
            continue;
        }
        if (depth + 1 >= kMaxDepth) return 4;
        std::string target = name[0] == '/' ? name : Folder(path) + name;
        if (int rc = Expand(target, out, depth + 1)) return rc == 8 ? 4 : rc;
    }
    return in.bad() ? (depth == 0 ? 8 : 4) : 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t TrzcobMain(int32_t, const char* source,
                                                                     const char* output,
                                                                     const char* setup) try {
    if (!source || !output) return 8;
    if (setup) {
        std::ifstream options(setup);
        if (!options) return 8;
    }
    std::ostringstream text;
    if (int rc = Expand(source, text, 0)) return rc;
    const std::string temp = std::string(output) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return 8;
        }
    }
    if (std::rename(temp.c_str(), output) != 0) {
        std::remove(temp.c_str());
        return 8;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return 8;
}

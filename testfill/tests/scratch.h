// A fresh folder under the temporary folder for one test, removed with
// everything in it; the registry store of the test lives in it too.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace testfill {

namespace fs = std::filesystem;

class Scratch {
  public:
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "tfillXXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int CountFiles() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(path_)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

  private:
    std::string path_;
};


inline std::int32_t word(const std::string& bytes, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

}  // namespace testfill

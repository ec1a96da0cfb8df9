// Fuzz target of the DOM load: the document is loaded (validating or not, by the first
// byte) through a file system of the target's own that holds nothing but the input, and
// saved again to a string when it loaded.
//
// Input: one byte of load options, then the document; after a separator line the text
// every external subset (a name ending in ".dtd") is read from, and after a second one the
// text every other external entity is read from (the subset's text when there is none).
// Any other name is not found; no file or network location is ever read.
//   options bit 0      validation on
//   options bits 1-2   the external-file option (0 to 3)
//   options bits 3-4   the entity-reference option (0 to 3)
//   options bit 5      namespaces off
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "markscan/bytestream.h"
#include "markscan/writers.h"
#include "xmlbase/bytearray.h"
#include "xmltree/dommanager.h"

using namespace RAVAZ;

namespace {

// The input's texts as files: read only, in blocks of the size asked for.
class InputFiles final : public CXmlFileSystem {
  public:
    InputFiles(std::u16string document, std::vector<std::string_view> texts)
        : m_document(std::move(document)), m_texts(std::move(texts)) {}

    CXmlFileSystemStream* OpenXmlFile(CVovidString path) override {
        const std::u16string name(path.getBuffer(), path.length());
        const std::string_view* text = nullptr;
        if (name == m_document) {
            text = &m_texts[0];
        } else if (m_texts.size() > 1) {
            const bool subset = name.size() >= 4 && name.compare(name.size() - 4, 4, u".dtd") == 0;
            text = &m_texts[!subset && m_texts.size() > 2 ? 2 : 1];
        }
        return text ? new Stream(*text) : nullptr;
    }
    CXmlFileSystemStream* CreateXmlFile(CVovidString) override { return nullptr; }
    void DeleteXmlFile(CVovidString) override {}

  private:
    class Stream final : public CXmlFileSystemStream {
      public:
        explicit Stream(std::string_view text) : m_rest(text) {}
        bool AtEndOfStream() override { return m_rest.empty(); }
        CVovidString GetCharset() override { return Empty(); }
        void SetCharset(CVovidString) override {}
        CVovidString GetContentType() override { return Empty(); }
        void SetContentType(CVovidString) override {}
        void Close() override { delete this; }
        tagSAFEARRAY* Read(unsigned long count) override {
            const std::size_t n = std::min<std::size_t>(count, m_rest.size());
            CXmlByteSafeArray block;
            block.Create(n);
            if (n > 0) {
                std::copy_n(m_rest.data(), n, block.AccessData());
                block.UnaccessData();
            }
            m_rest.remove_prefix(n);
            return block.Detach();
        }
        void Write(tagSAFEARRAY*) override {}

      private:
        static CVovidString Empty() { return CVovidString(g_pETC_MemMngMalloc, char16_t(0)); }
        std::string_view m_rest;
    };

    std::u16string m_document;
    std::vector<std::string_view> m_texts;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned options = data[0];
    try {
        CVovidString path = fuzzxml::Text("/fuzz/document.xml");
        const CVovidString uri = ResolveSystemIdPath(path);
        InputFiles files(std::u16string(uri.getBuffer(), uri.length()),
                         fuzzxml::Parts(data + 1, size - 1));
        auto doc = CWynDOMManager::CreateDocument();
        struct Release {
            CWynDOMManager::DocumentRef& doc;
            ~Release() { CWynDOMManager::ReleaseDocument(doc); }
        } release{doc};
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION, 1);
        CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_ERROR_NOTIFICATION, 1);
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, options & 1);
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION,
                                      (options >> 1) & 3);
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION,
                                      (options >> 3) & 3);
        CWynDOMManager::SetDisableNamespace(doc, (options & 0x20) != 0);
        if (CWynDOMManager::LoadFileEx(doc, path, &files)) {
            CStringBuffer saved(nullptr);
            Node node(doc);
            CWynDOMManager::SaveString(node, saved);
        }
    } catch (const CQnDOMException&) {
        // A failure the library reports as its own error.
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

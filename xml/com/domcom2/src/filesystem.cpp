// The client file system and stream bridge.
#include "filesystem.h"

namespace domcom2 {

using RAVAZ::CVovidString;

namespace {

// Runs f, turning COM failures into library errors. Version 1 also turns any
// other exception (a client's own fault) into the library's 0x1000; version 2
// lets it pass.
template <class F>
auto mapped(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const RAVAZ::CQnDOMException&) {
        // Caught first so that a library error keeps its own code; in version 1 the last handler
        // would otherwise turn it into 0x1000.
        throw;
    } catch (const ComError& e) {
        // Unsigned, because a failing HRESULT is negative and would miss the range test.
        // 0x80041300 gives 0x1100; E_POINTER (0x80004003) lies below the range and gives 0x1000.
        const auto hr = static_cast<std::uint32_t>(e.Error());
        if (hr >= 0x80040200u && hr <= 0x8004FFFFu)
            throw RAVAZ::CQnDOMException(static_cast<unsigned short>((hr - 0x200u) & 0xFFFFu));
        throw RAVAZ::CQnDOMException(0x1000);
    } catch (...) {
        if constexpr (kLevel1) throw RAVAZ::CQnDOMException(0x1000);
        throw;
    }
}

// Owns one BSTR and frees it on each way out, also when a failed call throws; SysFreeString
// accepts null.
struct BstrHolder {
    BSTR b = nullptr;
    ~BstrHolder() { SysFreeString(b); }
};

class StreamBridge final : public RAVAZ::CXmlFileSystemStream {
  public:
    // Takes over the reference the client handed out, without adding one, so open must not release
    // the stream once this object exists.
    explicit StreamBridge(IXmlStream* client) { client_.Attach(client); }
    ~StreamBridge() = default;

    bool AtEndOfStream() override {
        return mapped([&] {
            VARIANT_BOOL end = kFalse;
            ThrowIfFailed(client_->get_AtEndOfStream(&end));
            // Any nonzero value counts as the end, not only -1.
            return end != 0;
        });
    }
    CVovidString GetCharset() override {
        return mapped([&] {
            BstrHolder s;
            ThrowIfFailed(client_->get_Charset(&s.b));
            return FromBstr(s.b);
        });
    }
    void SetCharset(CVovidString value) override {
        mapped([&] {
            BstrHolder s;
            s.b = ToBstr(value);
            ThrowIfFailed(client_->put_Charset(s.b));
        });
    }
    CVovidString GetContentType() override {
        return mapped([&] {
            BstrHolder s;
            ThrowIfFailed(client_->get_ContentType(&s.b));
            return FromBstr(s.b);
        });
    }
    void SetContentType(CVovidString value) override {
        mapped([&] {
            BstrHolder s;
            s.b = ToBstr(value);
            ThrowIfFailed(client_->put_ContentType(s.b));
        });
    }
    void Close() override {
        // The bridge ends here even when the client's Close fails, so the object must come from
        // new and not be used afterwards. The result is kept in a local because the error is
        // thrown after the members are gone.
        const HRESULT hr = client_->Close();
        client_.Reset();
        delete this;
        mapped([&] { ThrowIfFailed(hr); });
    }
    tagSAFEARRAY* Read(unsigned long count) override {
        return mapped([&]() -> tagSAFEARRAY* {
            VARIANT v;
            VariantInit(&v);
            ThrowIfFailed(client_->Read(static_cast<LONG>(count), &v));
            if (v.vt == (VT_ARRAY | VT_UI1)) return v.parray;  // handed over with the answer
            // An array the answer only refers to stays the client's: the library
            // reads (and later frees) a copy of it.
            const VARIANT* p = &v;
            // One level of reference is followed, so p may now point at a VARIANT the client still
            // owns.
            if (p->vt == (VT_BYREF | VT_VARIANT) && p->pvarVal != nullptr) p = p->pvarVal;
            const SAFEARRAY* lent = nullptr;
            if (p->vt == (VT_ARRAY | VT_UI1)) {
                lent = p->parray;
            } else if (p->vt == (VT_BYREF | VT_ARRAY | VT_UI1)) {
                lent = p->pparray ? *p->pparray : nullptr;
            } else {
                // Frees whatever the unexpected answer owns, such as a string, before the throw;
                // the mismatch reaches the library as 0x1000.
                VariantClear(&v);
                throw ComError(DISP_E_TYPEMISMATCH);
            }
            // A reference to no array is answered with null, not with an error.
            if (lent == nullptr) return nullptr;
            SAFEARRAY* copy = nullptr;
            ThrowIfFailed(SafeArrayCopy(lent, &copy));
            return copy;
        });
    }
    void Write(tagSAFEARRAY* bytes) override {
        mapped([&] {
            // Never cleared: VariantClear would destroy the array, which still belongs to the
            // caller.
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_ARRAY | VT_UI1;
            v.parray = bytes;  // lent for the call
            ThrowIfFailed(client_->Write(v));
        });
    }

  private:
    ComPtr<IXmlStream> client_;
};

RAVAZ::CXmlFileSystemStream* open(IXmlFileSystem* client, const CVovidString& path, bool create) {
    return mapped([&]() -> RAVAZ::CXmlFileSystemStream* {
        if (client == nullptr) throw ComError(E_POINTER);
        BstrHolder id;
        id.b = ToBstr(path);
        IXmlStream* stream = nullptr;
        ThrowIfFailed(create ? client->CreateXmlFile(id.b, &stream)
                             : client->OpenXmlFile(id.b, &stream));
        // Success without a stream is passed on as null.
        if (stream == nullptr) return nullptr;
        // The nothrow form keeps control here on low memory, so the client's stream can be
        // released; the code thrown then passes through mapped unchanged.
        auto* bridge = new (std::nothrow) StreamBridge(stream);
        if (bridge == nullptr) {
            stream->Release();
            throw RAVAZ::CQnDOMException(create ? 0x1102 : 0x1000);
        }
        return bridge;
    });
}

}  // namespace

RAVAZ::CXmlFileSystemStream* FileSystemBridge::OpenXmlFile(CVovidString path) {
    return open(client_.Get(), path, false);
}

RAVAZ::CXmlFileSystemStream* FileSystemBridge::CreateXmlFile(CVovidString path) {
    return open(client_.Get(), path, true);
}

void FileSystemBridge::DeleteXmlFile(CVovidString path) {
    mapped([&] {
        // No stream is involved, so open and its null check are not used; a missing client ends as
        // 0x1000 here too.
        if (!client_) throw ComError(E_POINTER);
        BstrHolder id;
        id.b = ToBstr(path);
        ThrowIfFailed(client_->DeleteXmlFile(id.b));
    });
}

}  // namespace domcom2

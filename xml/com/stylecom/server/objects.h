// The XSLT automation server's objects: the factory, the processor, the exception and the
// input source, with what they share: the error record of a member and its two ways of
// being reported, the turning of a document argument into an input source, and the
// message texts of the server's own numbers.
#pragma once

#include <atomic>
#include <new>
#include <optional>
#include <string>

#include "platform/com/automation.h"
#include "platform/com/errorinfo.h"
#include "platform/com/events.h"
#include "platform/com/threads.h"
#include "stylecom.h"
#include "styleproc/qxslt.h"

namespace stylecom {

using namespace plat;
using RAVAZ::CVovidString;
using RAVAZ::ModifiedInputSource;
using RAVAZ::ModifiedSAXParseException;
using RAVAZ::ModifiedSAXParser;
using RAVAZ::QXSLT;
using RAVAZ::XSLTException;

ComModule& Module();

// A VARIANT cleared when it goes.
struct Var {
    VARIANT v;
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

// The server's own numbers (code 0x80040200 + number).
enum : int {
    kUntrustedCaller = 4400,
    kParseError = 8705,
    kStreamRead = 8707,
    kNoDocument = 8961,
    kNoInputSource = 8964,
    kBadLoadOption = 8965,
};

// The text of a number from the message library of the thread's locale beside this module;
// "failed in loading resource dll." when the library cannot be loaded, "failed in loading
// message string." when it has no text for the number.
CVovidString loadComMessageText(int number);

// The text of a BSTR up to its first zero character; E_FAIL (a ComError) for null.
CVovidString TextOf(BSTR b);

// The error record of one member: code 0x80040200 + number, the position and entity of a
// parse error, the message.
struct MyException {
    MyException(int number, const CVovidString& text);
    MyException(int number, const CVovidString& text, int line, int column,
                const CVovidString& uri);
    HRESULT code;
    LONG line = 0;
    LONG column = 0;
    std::optional<std::u16string> uri;
    std::optional<std::u16string> description;
};

// Runs work; an XSLTException, a parse exception or a MyException becomes a record handed
// to report (whose result the member returns), a COM error gives its HRESULT, memory
// running out in the server itself (its strings, the record and its report) E_OUTOFMEMORY and
// anything else E_FAIL. Memory running out in the processor library, or in a parse of a
// document it reads, is its 8704.
template <class Work, class Report>
HRESULT RunMember(Work work, Report report) {
    try {
        try {
            work();
            return S_OK;
        } catch (const MyException& e) {
            return report(e);
        } catch (const XSLTException& e) {
            return report(MyException(e.getNumber(), e.getMessage()));
        } catch (const ModifiedSAXParseException& e) {
            // A parse that ran out of memory is the processor's running out.
            if (e.getException().WCode() == RAVAZ::kXmlErrNoMemory) {
                const XSLTException memory(RAVAZ::kXsltNoMemory);
                return report(MyException(memory.getNumber(), memory.getMessage()));
            }
            return report(MyException(kParseError, e.getMessage(), e.getLineNumber(),
                                      e.getColumnNumber(), e.getSystemId()));
        }
    } catch (const ComError& e) {
        return e.Error();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const RAVAZ::CQnDOMException& e) {
        // The XML library's strings run out so.
        return e.WCode() == RAVAZ::kXmlErrNoMemory ? E_OUTOFMEMORY : E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
}

// Sets the record as the thread's error information (source: the ProgID registered for
// the class, none when it has none) and answers its code.
HRESULT ReportAsErrorInfo(const MyException& e, const CLSID& source, const IID& iid);

// A document argument as an input source. The text of a document given as data is kept
// in the source; with restricted set, a document named by path or URL is refused (4400).
class DocumentInput {
  public:
    DocumentInput(const VARIANT& argument, bool restricted);
    DocumentInput(const DocumentInput&) = delete;
    DocumentInput& operator=(const DocumentInput&) = delete;
    ModifiedInputSource* source() { return &m_source; }
    // The document text, when it was given as data.
    const CVovidString* text() const { return m_hasText ? &m_text : nullptr; }

  private:
    void fromObject(IUnknown* object, bool restricted);
    void fromSystemId(BSTR id, bool restricted);
    void fromData(const VARIANT& data);
    CVovidString m_text;
    bool m_hasText = false;
    ModifiedInputSource m_source;
};

// The facade's policy for what a stylesheet reads: with restricted, every module named by
// xsl:include or xsl:import and every document named by document() is refused (4400).
RAVAZ::ResourceCheck ResourcePolicy(bool restricted);

// The untrusted-caller option: once set it cannot be cleared by a client.
template <class T>
class StickySafety : public ObjectSafetyImpl<T, true> {
  public:
    HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override {
        if ((this->SafetyOptions() & mask & ~enabled & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0) {
            IUnknown* p = nullptr;
            if (FAILED(this->QueryInterface(riid, reinterpret_cast<void**>(&p))))
                return E_NOINTERFACE;
            p->Release();
            return E_FAIL;
        }
        return ObjectSafetyImpl<T, true>::SetInterfaceSafetyOptions(riid, mask, enabled);
    }
};

// The free-threaded marshaler every object aggregates.
class Marshaled : public ObjectRoot {
  protected:
    HRESULT makeMarshaler() {
        return CoCreateFreeThreadedMarshaler(ControllingUnknown(), m_marshaler.Put());
    }
    void dropMarshaler() { m_marshaler.Reset(); }
    template <class T>
    static HRESULT marshaler(void* self, REFIID riid, void** ppv) {
        return static_cast<T*>(self)->m_marshaler->QueryInterface(riid, ppv);
    }

  private:
    ComPtr<IUnknown> m_marshaler;
};

class QnXSLTException
    : public Marshaled,
      public DispatchImpl<IQnXSLTException, &kTypeLib_VantrelXSLT, &IID_IQnXSLTException>,
      public SupportErrorInfoTable<QnXSLTException, E_FAIL> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct() { return makeMarshaler(); }
    void FinalRelease() { dropMarshaler(); }

    void Fill(const MyException& e);

    HRESULT get_Number(LONG* pVal) override;
    HRESULT get_Description(BSTR* pVal) override;
    HRESULT get_Line(LONG* pVal) override;
    HRESULT get_Column(LONG* pVal) override;
    HRESULT get_URI(BSTR* pVal) override;

  private:
    HRESULT text(BSTR* pVal, const std::optional<std::u16string>& value);
    LONG m_number = 0;
    LONG m_line = 0;
    LONG m_column = 0;
    std::optional<std::u16string> m_uri;
    std::optional<std::u16string> m_description;
};

class QnXSLTInputSource
    : public Marshaled,
      public DispatchImpl<IQnXSLTInputSource, &kTypeLib_VantrelXSLT, &IID_IQnXSLTInputSource>,
      public SupportErrorInfoTable<QnXSLTInputSource, E_FAIL>,
      public StickySafety<QnXSLTInputSource> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_data(VARIANT* pVal) override;
    HRESULT put_data(VARIANT newVal) override;
    HRESULT get_encoding(BSTR* pVal) override;
    HRESULT put_encoding(BSTR newVal) override;
    HRESULT get_publicId(BSTR* pVal) override;
    HRESULT put_publicId(BSTR newVal) override;
    HRESULT get_systemId(BSTR* pVal) override;
    HRESULT put_systemId(BSTR newVal) override;

  private:
    HRESULT get(BSTR* pVal, const std::optional<std::u16string>& value);
    HRESULT put(BSTR value, std::optional<std::u16string>& into);
    VARIANT m_data{};
    std::optional<std::u16string> m_encoding, m_publicId, m_systemId;
};

class QnXSLTProcessor
    : public Marshaled,
      public DispatchImpl<IQnXSLTProcessor, &kTypeLib_VantrelXSLT, &IID_IQnXSLTProcessor>,
      public SupportErrorInfoTable<QnXSLTProcessor, E_FAIL> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct() { return makeMarshaler(); }
    void FinalRelease();

    // Compiles the stylesheet (called by the factory before anyone else holds the object).
    void Compile(const VARIANT& xsl, bool restricted);

    HRESULT transform(VARIANT xml, VARIANT output, VARIANT_BOOL* result) override;
    HRESULT transformEx(VARIANT xml, SHORT varType, VARIANT* output) override;
    HRESULT SetLoadOption(EnumXmlLoadOption type, LONG value, VARIANT_BOOL* isSuccessful) override;
    HRESULT addParameter(BSTR baseName, VARIANT parameter, BSTR namespaceURI) override;
    HRESULT get_internalSubset(BSTR* pVal) override;
    HRESULT put_internalSubset(BSTR newVal) override;
    HRESULT put_EntityResolver(VARIANT) override { return E_NOTIMPL; }
    HRESULT get_XSLTException(IQnXSLTException** pVal) override;
    HRESULT set_dwParentSafety(ULONG CurrentSafety) override;

  private:
    // The error report of the mode in force.
    HRESULT report(const MyException& e);
    bool restricted() const {
        return (m_parentSafety.load() & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0;
    }

    ModifiedSAXParser m_sourceParser;
    ModifiedSAXParser m_stylesheetParser;
    std::unique_ptr<QXSLT> m_facade;
    std::atomic<ULONG> m_parentSafety{0};
    LONG m_notificationMode = ENUM_ERROR_NOTIFICATION_BY_EXCEPTION;
    bool m_validation = false;
    ComPtr<IQnXSLTException> m_lastError;
};

class QnXSLTFactory
    : public Marshaled,
      public DispatchImpl<IQnXSLTFactory, &kTypeLib_VantrelXSLT, &IID_IQnXSLTFactory>,
      public SupportErrorInfoTable<QnXSLTFactory, E_FAIL>,
      public StickySafety<QnXSLTFactory> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct() { return makeMarshaler(); }
    void FinalRelease() { dropMarshaler(); }

    HRESULT createProcessor(VARIANT xsl, IQnXSLTProcessor** processor) override;
    HRESULT put_EntityResolver(VARIANT) override { return E_NOTIMPL; }
};

}  // namespace stylecom

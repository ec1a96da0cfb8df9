// The SAX automation server's COM objects besides the reader: the input source, the
// attributes and locator objects each reader owns one of, and the exception object of one
// reported error; with the member frame they share (argument and result strings, locking,
// exceptions turned into HRESULTs with error information).
#pragma once

#include <mutex>
#include <string>

#include "eventcom.h"
#include "eventcom/readercore.h"
#include "platform/com/automation.h"
#include "platform/com/errorinfo.h"
#include "platform/com/events.h"

namespace eventcom {

using namespace plat;
using RAVAZ::CAdminObject;
using RAVAZ::CQnDOMException;
using RAVAZ::CSAXAttributeList;
using RAVAZ::CSAXDefaultLocator;
using RAVAZ::CSAXLocator;
using RAVAZ::CVovidString;
using RAVAZ::InputSource;
using RAVAZ::SAXException;
using RAVAZ::SAXParseException;

ComModule& Module();

// The text of a BSTR up to its first zero character ("" for null).
CVovidString FromBstr(BSTR b);
// The BSTR of a VT_BSTR, or the one a VT_BSTR|VT_BYREF refers to (null for a null
// reference, which reads as the empty string).
inline BSTR BstrOf(const VARIANT& v) {
    if (v.vt & VT_BYREF) return v.pbstrVal ? *v.pbstrVal : nullptr;
    return v.bstrVal;
}
// A new BSTR of exactly the string's characters (empty, never null); E_OUTOFMEMORY is
// thrown as a ComError.
BSTR ToBstr(const CVovidString& s);
BSTR ToBstr(const char16_t* p, size_t n);
// The ProgID registered for a class, "" when none is.
std::u16string RegisteredProgId(const CLSID& clsid);

// Runs work and turns what it throws into the member's HRESULT: a SAXException with an
// HRESULT gives it unchanged, a library error 0x80040200 plus its code with error
// information (source: the ProgID of sourceClass, none for a null one), a COM error its
// HRESULT, anything else code 0x1000.
template <class F>
HRESULT MemberFrame(const IID& iid, const CLSID* sourceClass, F work);

// An object locked by its owner reader's lock while the reader lives, else its own.
class OwnedObject : public ObjectRoot {
  public:
    void SetOwner(ObjectRoot* owner) {
        std::lock_guard guard(m_ownerGuard);
        m_owner = owner;
    }
    // Holds the lock the members take.
    class Guard {
      public:
        explicit Guard(OwnedObject* o);
        ~Guard() { m_lock->unlock(); }

      private:
        std::unique_lock<std::mutex> m_hold;
        std::recursive_mutex* m_lock = nullptr;
    };

  private:
    std::mutex m_ownerGuard;
    ObjectRoot* m_owner = nullptr;
};

class QnAttributes : public OwnedObject,
                     public DispatchImpl<IQnAttributes, &kTypeLib_VantrelSAX, &IID_IQnAttributes>,
                     public SupportErrorInfoTable<QnAttributes> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();

    // The list the members answer from (null: the object's own, empty one).
    void Bind(const CSAXAttributeList* list) { m_current = list ? list : &m_own; }

    HRESULT get_length(LONG* pVal) override;
    HRESULT getURI(LONG index, BSTR* pVal) override;
    HRESULT getLocalName(LONG index, BSTR* pVal) override;
    HRESULT getQName(LONG index, BSTR* pVal) override;
    HRESULT getType(LONG index, BSTR* pVal) override;
    HRESULT getValue(LONG index, BSTR* pVal) override;
    HRESULT getIndexFromName(BSTR uri, BSTR localName, LONG* pVal) override;
    HRESULT getIndexFromQName(BSTR qName, LONG* pVal) override;
    HRESULT getTypeFromName(BSTR uri, BSTR localName, BSTR* pVal) override;
    HRESULT getTypeFromQName(BSTR qName, BSTR* pVal) override;
    HRESULT getValueFromName(BSTR uri, BSTR localName, BSTR* pVal) override;
    HRESULT getValueFromQName(BSTR qName, BSTR* pVal) override;

  private:
    template <class F>
    HRESULT text(BSTR* pVal, F read);
    template <class F>
    HRESULT number(LONG* pVal, F read);

    CSAXAttributeList m_own;
    const CSAXAttributeList* m_current = &m_own;
};

class QnLocator : public OwnedObject,
                  public DispatchImpl<IQnLocator, &kTypeLib_VantrelSAX, &IID_IQnLocator>,
                  public SupportErrorInfoTable<QnLocator> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();

    // The position source the members answer from (null: the object's own record).
    void Bind(const CSAXLocator* source) { m_current = source ? source : &m_own; }

    HRESULT get_publicId(BSTR* pVal) override;
    HRESULT get_systemId(BSTR* pVal) override;
    HRESULT get_lineNumber(LONG* pVal) override;
    HRESULT get_columnNumber(LONG* pVal) override;

  private:
    CSAXDefaultLocator m_own;
    const CSAXLocator* m_current = &m_own;
};

class QnSAXParseException
    : public ObjectRoot,
      public DispatchImpl<IQnSAXParseException, &kTypeLib_VantrelSAX, &IID_IQnSAXParseException>,
      public SupportErrorInfoTable<QnSAXParseException> {
  public:
    QnSAXParseException() = default;
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();

    void Set(const SAXParseException& e) { m_value = e; }

    HRESULT WCode(SHORT* pVal) override;
    HRESULT Description(BSTR* pVal) override;
    HRESULT get_publicId(BSTR* pVal) override;
    HRESULT get_systemId(BSTR* pVal) override;
    HRESULT get_lineNumber(LONG* pVal) override;
    HRESULT get_columnNumber(LONG* pVal) override;

  private:
    template <class F>
    HRESULT text(BSTR* pVal, F read);

    SAXParseException m_value{
        CVovidString(), CQnDOMException(), CVovidString(), CVovidString(), -1, -1};
};

class QnInputSource
    : public ObjectRoot,
      public DispatchImpl<IQnInputSource, &kTypeLib_VantrelSAX, &IID_IQnInputSource>,
      public SupportErrorInfoTable<QnInputSource>,
      public ObjectSafetyImpl<QnInputSource, true> {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_data(VARIANT* pVal) override;
    HRESULT put_data(VARIANT newVal) override;
    HRESULT put_publicId(BSTR newVal) override;
    HRESULT get_publicId(BSTR* pVal) override;
    HRESULT put_systemId(BSTR newVal) override;
    HRESULT get_systemId(BSTR* pVal) override;
    HRESULT put_encoding(BSTR newVal) override;
    HRESULT get_encoding(BSTR* pVal) override;

  private:
    static HRESULT marshaler(void* self, REFIID riid, void** ppv);
    template <class Set>
    HRESULT put(BSTR value, Set set);
    template <class Get>
    HRESULT get(BSTR* pVal, Get read);

    CAdminObject<InputSource> m_record{new InputSource()};
    VARIANT m_data{};
    ComPtr<IUnknown> m_marshaler;
};

// The input record of a parse read from any object that answers IQnInputSource: its data
// (text, or a stream object), encoding, public id and system id. Failures are thrown as
// ComError.
CAdminObject<InputSource> ReadInputSource(IQnInputSource* source);

// An input source object of a VARIANT (VT_DISPATCH or VT_UNKNOWN, by reference too), asked
// for IQnInputSource; null for a null object. Failures are thrown as ComError.
ComPtr<IQnInputSource> InputSourceOf(const VARIANT& v);

}  // namespace eventcom

#include "frame.inl"

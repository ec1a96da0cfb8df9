// The factory and processor objects: compiling a stylesheet into a processor, and the
// processor's transformations to a file, a client's stream or a string, its load options,
// parameters, internal subset and last recorded error.
#include <vector>

#include "markscan/bytestream.h"
#include "markscan/writers.h"
#include "objects.h"
#include "platform/codepage.h"

namespace stylecom {

namespace {

[[noreturn]] void refuseUntrusted() {
    // RunMember catches this as an XSLTException and turns it into a record whose code is
    // 0x80040200 + 4400 = 0x80041330.
    throw XSLTException(loadComMessageText(kUntrustedCaller), kUntrustedCaller);
}

// The VARIANT a by-reference VARIANT refers to, else the argument itself.
const VARIANT& referenced(const VARIANT& v) {
    // Follows one level and returns a reference into the caller's own VARIANT, so the result must
    // not outlive the argument. Other by-reference types, such as VT_BYREF | VT_BSTR, come back as
    // they are and are left to the caller to tell apart.
    if (v.vt != (VT_BYREF | VT_VARIANT)) return v;
    if (v.pvarVal == nullptr) throw ComError(E_INVALIDARG);
    return *v.pvarVal;
}

// The client's stream of an output argument (null when the object is null).
ComPtr<ISequentialStream> outputStream(const VARIANT& output) {
    // Works on a copy, so the conversion to VT_UNKNOWN leaves the client's argument alone; Var
    // releases the copy's reference on every way out, while the returned pointer holds its own.
    Var copy;
    ThrowIfFailed(VariantCopy(&copy.v, &referenced(output)));
    if (copy.v.vt != VT_UNKNOWN) ThrowIfFailed(VariantChangeType(&copy.v, &copy.v, 0, VT_UNKNOWN));
    ComPtr<ISequentialStream> stream;
    if (copy.v.punkVal == nullptr) return stream;
    // IStream derives from ISequentialStream, so either answer fits the pointer. An object that
    // has neither ends as a ComError with the HRESULT of the second query.
    if (FAILED(copy.v.punkVal->QueryInterface(IID_IStream, stream.PutVoid())))
        ThrowIfFailed(copy.v.punkVal->QueryInterface(IID_ISequentialStream, stream.PutVoid()));
    return stream;
}

}  // namespace

// For an untrusted caller: the modules xsl:include and xsl:import name and the documents
// document() names are refused (4400) before they are read.
RAVAZ::ResourceCheck ResourcePolicy(bool restricted) {
    if (!restricted) return {};
    // The name is ignored: whatever the stylesheet asks for, the check throws.
    return [](const CVovidString&) { refuseUntrusted(); };
}

// ---------------------------------------------------------------- processor

const InterfaceEntry* QnXSLTProcessor::Interfaces() {
    // A query for IDispatch is answered with the IQnXSLTProcessor pointer. IMarshal is passed on
    // to the aggregated marshaler, which FinalConstruct must have made by then.
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnXSLTProcessor, IQnXSLTProcessor),
        PLAT_INTERFACE_IID(QnXSLTProcessor, IID_IDispatch, IQnXSLTProcessor),
        PLAT_INTERFACE(QnXSLTProcessor, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &Marshaled::marshaler<QnXSLTProcessor>),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnXSLTProcessor::ErrorInfoInterfaces() {
    static const IID* const list[] = {&IID_IQnXSLTProcessor, nullptr};
    return list;
}

// The facade was built on pointers to the two parser members, so it goes here, while they still
// exist.
void QnXSLTProcessor::FinalRelease() {
    m_lastError.Reset();
    m_facade.reset();
    dropMarshaler();
}

// Lets its exceptions out, so it must run inside a RunMember, as createProcessor does. The
// resource check has to be set before parseXSL, or included modules would be read unchecked. The
// input owns the text of a stylesheet given as data and stays alive until the parse returns.
void QnXSLTProcessor::Compile(const VARIANT& xsl, bool restricted) {
    m_facade = std::make_unique<QXSLT>(&m_sourceParser, &m_stylesheetParser);
    DocumentInput input(xsl, restricted);
    m_facade->setResourceCheck(ResourcePolicy(restricted));
    m_facade->parseXSL(input.source());
}

// In return-value mode the member answers S_OK even though its work failed: the client learns of
// it from the member's own result and from get_XSLTException. A ComError does not pass through
// here, so it stays a failed HRESULT in both modes.
HRESULT QnXSLTProcessor::report(const MyException& e) {
    if (m_notificationMode != ENUM_ERROR_NOTIFICATION_BY_RET_VALUE)
        return ReportAsErrorInfo(e, CLSID_QnXSLTProcessor, IID_IQnXSLTProcessor);
    HRESULT hr = S_OK;
    auto* record = ComObject<QnXSLTException>::Make(Module(), &hr);
    if (record == nullptr) return hr;
    record->Fill(e);
    // Replaced only once the new record is filled; if making or filling it fails, the previous
    // error remains.
    m_lastError = ComPtr<IQnXSLTException>(record);
    return S_OK;
}

HRESULT QnXSLTProcessor::transform(VARIANT xml, VARIANT output, VARIANT_BOOL* result) {
    if (result == nullptr) return E_POINTER;
    *result = VARIANT_FALSE;
    // The free-threaded marshaler lets clients call from several threads directly, so the lock
    // keeps one call at a time on the facade, its parsers and the options.
    ObjectLock lock(this);
    return RunMember(
        [&] {
            // An untrusted caller may not use this member at all, since it writes to a file or
            // stream; transformEx, which returns a string, stays open to it. Past this point the
            // caller is unrestricted, hence the false given to DocumentInput.
            if (restricted()) refuseUntrusted();
            DocumentInput input(xml, false);
            m_facade->setXMLParserValidataOrNot(m_validation);
            const VARIANT& target = referenced(output);
            // Dropping VT_BYREF lets an object and a reference to one take the same branch;
            // outputStream sorts out the difference.
            const VARTYPE t = static_cast<VARTYPE>(target.vt & ~VT_BYREF);
            if (t == VT_UNKNOWN || t == VT_DISPATCH) {
                ComPtr<ISequentialStream> stream = outputStream(output);
                if (!stream) throw ComError(E_INVALIDARG);
                RAVAZ::CXmlSequentialStreamImpl wrapper(stream.Get(), false);
                wrapper.Open();  // the facade writes to the stream as it is
                m_facade->transformWithPreviousStylesheet(input.source(), &wrapper);
            } else if (target.vt == VT_BSTR || target.vt == (VT_BYREF | VT_BSTR)) {
                BSTR name = target.vt == VT_BSTR ? target.bstrVal
                                                 : (target.pbstrVal ? *target.pbstrVal : nullptr);
                // A null name, direct or by reference, makes TextOf throw E_FAIL before the
                // transformation starts.
                CVovidString file = TextOf(name);
                m_facade->transformWithPreviousStylesheet(input.source(), file);
            } else {
                throw ComError(DISP_E_TYPEMISMATCH);
            }
            *result = VARIANT_TRUE;
        },
        [&](const MyException& e) { return report(e); });
}

HRESULT QnXSLTProcessor::transformEx(VARIANT xml, SHORT varType, VARIANT* output) {
    if (output == nullptr) return E_POINTER;
    if (varType == (VT_ARRAY | VT_UI1)) return E_NOTIMPL;
    ObjectLock lock(this);
    return RunMember(
        [&] {
            RAVAZ::CStringBuffer buffer(RAVAZ::g_pMemMngMalloc);
            DocumentInput input(xml, restricted());
            // Set anew on each call because set_dwParentSafety may have added the untrusted-caller
            // bit since the stylesheet was compiled.
            m_facade->setResourceCheck(ResourcePolicy(restricted()));
            m_facade->setXMLParserValidataOrNot(m_validation);
            m_facade->transformWithPreviousStylesheet(input.source(), &buffer);
            if (varType != VT_BSTR) throw ComError(DISP_E_TYPEMISMATCH);
            const CVovidString text = buffer.mergeStringBuffer();
            // The length is passed explicitly, so an empty result gives a BSTR of length 0, and
            // null can only mean that the allocation failed.
            BSTR b = SysAllocStringLen(text.length() ? text.getBuffer() : u"",
                                       static_cast<UINT>(text.length()));
            if (b == nullptr) throw ComError(E_OUTOFMEMORY);
            // The output is first written here, after everything that can throw, so a failure
            // leaves it untouched. VariantInit frees nothing: what the client's VARIANT held
            // before is overwritten, not cleared.
            VariantInit(output);
            output->vt = VT_BSTR;
            output->bstrVal = b;
        },
        [&](const MyException& e) { return report(e); });
}

HRESULT QnXSLTProcessor::SetLoadOption(EnumXmlLoadOption type, LONG value,
                                       VARIANT_BOOL* isSuccessful) {
    if (isSuccessful == nullptr) return E_POINTER;
    *isSuccessful = 1;
    ObjectLock lock(this);
    return RunMember(
        [&] {
            const bool known = type == ENUM_LOAD_VALIDATION || type == ENUM_LOAD_ERROR_NOTIFICATION;
            if (!known || (value != 0 && value != 1)) {
                *isSuccessful = 0;
                // In exception mode the client gets 0x80040200 + 8965 = 0x80042505; in
                // return-value mode it gets S_OK with isSuccessful at 0. The options keep their
                // former values.
                throw MyException(kBadLoadOption, loadComMessageText(kBadLoadOption));
            }
            if (type == ENUM_LOAD_VALIDATION)
                m_validation = value != 0;
            else
                m_notificationMode = value;
        },
        [&](const MyException& e) { return report(e); });
}

HRESULT QnXSLTProcessor::addParameter(BSTR baseName, VARIANT parameter, BSTR namespaceURI) {
    ObjectLock lock(this);
    return RunMember(
        [&] {
            const VARIANT& value = referenced(parameter);
            BSTR text = nullptr;
            if (value.vt == VT_BSTR)
                text = value.bstrVal;
            else if (value.vt == (VT_BYREF | VT_BSTR))
                text = value.pbstrVal ? *value.pbstrVal : nullptr;
            else
                return;
            // A null namespace means none and becomes the empty string, while a null name or value
            // makes TextOf throw E_FAIL. Values that are not strings returned above with S_OK and
            // set nothing.
            m_facade->setParameter(TextOf(baseName), TextOf(text),
                                   namespaceURI ? TextOf(namespaceURI)
                                                : CVovidString(RAVAZ::g_pETC_MemMngMalloc, u""));
        },
        [&](const MyException& e) {
            // Goes straight to the error information, whatever notification mode is in force.
            return ReportAsErrorInfo(e, CLSID_QnXSLTProcessor, IID_IQnXSLTProcessor);
        });
}

HRESULT QnXSLTProcessor::get_internalSubset(BSTR* pVal) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    ObjectLock lock(this);
    // Errors of the library are answered with a plain E_FAIL here and in put_internalSubset, with
    // neither error information nor a new last error.
    return RunMember(
        [&] {
            const CVovidString subset = m_facade->getInternalSubset();
            // Through the system code page and back: what it cannot hold does not survive.
            const std::u16string text =
                to_utf16(from_utf16(std::u16string_view(subset.getBuffer(), subset.length())));
            *pVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
            if (*pVal == nullptr) throw ComError(E_OUTOFMEMORY);
        },
        [](const MyException&) { return E_FAIL; });
}

HRESULT QnXSLTProcessor::put_internalSubset(BSTR newVal) {
    ObjectLock lock(this);
    return RunMember([&] { m_facade->setInternalSubset(TextOf(newVal)); },
                     [](const MyException&) { return E_FAIL; });
}

HRESULT QnXSLTProcessor::get_XSLTException(IQnXSLTException** pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = m_lastError.Get();
    // The client receives its own reference and must release it. With no error recorded it gets
    // null and S_OK; a later success does not clear the record.
    if (*pVal) (*pVal)->AddRef();
    return S_OK;
}

// The untrusted-caller bit, once set, stays: a client can add options, not clear them.
HRESULT QnXSLTProcessor::set_dwParentSafety(ULONG safety) {
    // The atomic OR needs no ObjectLock: with 1 stored, passing 0 leaves 1.
    m_parentSafety.fetch_or(safety);
    return S_OK;
}

// ---------------------------------------------------------------- factory

const InterfaceEntry* QnXSLTFactory::Interfaces() {
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnXSLTFactory, IQnXSLTFactory),
        PLAT_INTERFACE_IID(QnXSLTFactory, IID_IDispatch, IQnXSLTFactory),
        PLAT_INTERFACE(QnXSLTFactory, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &Marshaled::marshaler<QnXSLTFactory>),
        PLAT_INTERFACE(QnXSLTFactory, IObjectSafety),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnXSLTFactory::ErrorInfoInterfaces() {
    static const IID* const list[] = {&IID_IQnXSLTFactory, nullptr};
    return list;
}

HRESULT QnXSLTFactory::createProcessor(VARIANT xsl, IQnXSLTProcessor** processor) {
    if (processor == nullptr) return E_POINTER;
    ObjectLock lock(this);
    // Read once, so the compilation and the processor's later calls go by the same options even if
    // the factory's change meanwhile.
    const DWORD safety = SafetyOptions();
    HRESULT hr = S_OK;
    ComPtr<IQnXSLTProcessor> made;
    ComObject<QnXSLTProcessor>* object = nullptr;
    try {
        object = ComObject<QnXSLTProcessor>::Make(Module(), &hr);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;  // its parsers could not be made
    }
    if (object == nullptr) return hr;
    // From here the pointer owns the object, so the early return after a failed compilation
    // releases it.
    made = ComPtr<IQnXSLTProcessor>(object);
    hr =
        RunMember([&] { object->Compile(xsl, (safety & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0); },
                  [](const MyException& e) {
                      // Reported under the factory's class, because the client called the factory
                      // and has no processor yet.
                      return ReportAsErrorInfo(e, CLSID_QnXSLTFactory, IID_IQnXSLTFactory);
                  });
    if (FAILED(hr)) return hr;
    // Must come before Detach hands the processor out, so that no client can call it without the
    // factory's restrictions.
    made->set_dwParentSafety(safety);
    *processor = made.Detach();
    return S_OK;
}

}  // namespace stylecom

// Handing interfaces between threads, and memory streams.
//
// There are no apartments: every object is free-threaded, so a marshalled
// pointer is handed over as it is. The free-threaded marshaler stand-in is
// an aggregatable object answering IMarshal that objects aggregate as their
// IMarshal; marshalling through it writes the pointer itself into the stream.
// Cross-apartment proxies are not made.
#pragma once

#include "platform/com/object.h"

namespace plat {

// A growable stream in memory (position 0, empty).
PLAT_COM_API HRESULT CreateMemoryStream(IStream** stream);

// The marshaler to aggregate (its inner unknown in *marshaler).
PLAT_COM_API HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler);

// Writes an interface reference into a stream, and reads it back (once).
PLAT_COM_API HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object,
                                        DWORD destContext, void* reserved, DWORD flags);
PLAT_COM_API HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** ppv);
// Releases a reference written to the stream and not read.
PLAT_COM_API HRESULT CoReleaseMarshalData(IStream* stream);

// Single-use hand-over of an interface to another thread: the stream holds
// the reference until CoGetInterfaceAndReleaseStream takes it (and releases
// the stream); a stream released unused releases the reference.
PLAT_COM_API HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object,
                                                           IStream** stream);
PLAT_COM_API HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** ppv);

// Test hook: the next marshalling of an interface fails with hr.
PLAT_COM_API void ComFailNextMarshal(HRESULT hr);

}  // namespace plat

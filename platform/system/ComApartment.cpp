/*
 * Remembers whether CoInitializeEx succeeded, so that CoUninitialize is called only to balance a
 * successful call.
 */
#include "platform/system/ComApartment.h"

#include <objbase.h>

namespace ss {

ComApartment::ComApartment()
    : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

ComApartment::~ComApartment() {
    if (initialized_) CoUninitialize();
}

} // namespace ss
